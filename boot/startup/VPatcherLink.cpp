/*
 * Relays between the start screen and the patcher in both directions. The constructor subscribes
 * to six patcher events: four are raised again as the link's own, and two call the screen that is
 * current when the event arrives. Calls from the screen go through patcher_ and are dropped once
 * the patcher is gone, while the byte and file totals are read from the controller's static
 * members.
 */
#include "boot/startup/VPatcherLink.h"

#include "boot/patcher/VPatcherController.h"
#include "boot/startup/UICheckAPKUpdate.h"

namespace game {

VPatcherLink::VPatcherLink(VPatcherController& patcher) : patcher_(&patcher) {
    // The forwarding lambdas capture this, so they must be removed before the link is destroyed;
    // the tokens are kept for that.
    progress_ = patcher.OnProgressChanged.Add([this](float p) { OnProgressChanged.Raise(p); });
    complete_ = patcher.OnDownloadingComplete.Add([this] { OnDownloadingComplete.Raise(); });
    noNeed_ = patcher.NoNeedUpdate.Add([this] { NoNeedUpdate.Raise(); });
    version_ = patcher.OnLocalVersionSettet.Add([this](std::int32_t n) { OnLocalVersionSettet.Raise(n); });
    showProgress_ = patcher.OnShowProgress.Add([] {
        if (UICheckAPKUpdate* screen = UICheckAPKUpdate::Instance()) {
            screen->ShowProgress();
        }
    });
    animatedBg_ = patcher.OnLoadAnimatedBG.Add([] {
        if (UICheckAPKUpdate* screen = UICheckAPKUpdate::Instance()) {
            screen->LoadAnimatedBG();
        }
    });
}

VPatcherLink::~VPatcherLink() {
    // The handle is checked because the patcher may be destroyed before the link, and then there
    // is no event left to unsubscribe from.
    if (VPatcherController* patcher = patcher_.get()) {
        patcher->OnProgressChanged.Remove(progress_);
        patcher->OnDownloadingComplete.Remove(complete_);
        patcher->NoNeedUpdate.Remove(noNeed_);
        patcher->OnLocalVersionSettet.Remove(version_);
        patcher->OnShowProgress.Remove(showProgress_);
        patcher->OnLoadAnimatedBG.Remove(animatedBg_);
    }
}

void VPatcherLink::OnFetchCompleted() {
    // Must be filled before the call below, which takes no arguments. Input is static, so it is
    // written even if the patcher is gone.
    VPatcherController::Input = {UICheckAPKUpdate::VersionJsonData, UICheckAPKUpdate::XCdcb};
    if (VPatcherController* patcher = patcher_.get()) {
        patcher->OnFetchCompleted();
    }
}

void VPatcherLink::CheckUpdates() {
    if (VPatcherController* patcher = patcher_.get()) {
        patcher->CheckUpdates();
    }
}

int VPatcherLink::DownloadType() const {
    return VPatcherController::DownloadType;
}

std::string VPatcherLink::CurrentDownloadingFileName() const {
    VPatcherController* patcher = patcher_.get();
    return patcher ? patcher->CurrentDownloadingFileName : std::string();
}

std::int64_t VPatcherLink::TotalDownloadableBytes() const {
    return VPatcherController::TotalDownloadableBytes;
}

std::int64_t VPatcherLink::TotalDownloadedBytes() const {
    return VPatcherController::TotalDownloadedBytes;
}

int VPatcherLink::TotalDownloadedFilesCount() const {
    return VPatcherController::TotalDownloadedFilesCount;
}

int VPatcherLink::TotalDownloadableFilesCount() const {
    return VPatcherController::TotalDownloadableFilesCount;
}

}  // namespace game
