/*
 * Lists the required bundles that are missing on disk and downloads them one at a time. FetchStep
 * starts the download at index_; on success the callback advances index_ and calls FetchStep
 * again, on failure RetryLater waits and repeats the same index. Once the index reaches the end of
 * the list, Finished hides this object and shows the intro if there is one.
 */
#include "boot/startup/UIRequireFilesChecker.h"

#include <fmt/format.h>

#include <filesystem>

#include "boot/config/DeploymentSettings.h"
#include "boot/content/BundleName.h"
#include "boot/content/ContentFolder.h"
#include "boot/startup/UIIntroController.h"
#include "boot/web/WebApiController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game {

void UIRequireFilesChecker::Start() {
    if (UIIntroController* intro = UIIntroController::instance()) {
        intro->PlayIntro();
    }
}

void UIRequireFilesChecker::ConfigManager_FetchCompleted(const platform::ConfigResponse& /*response*/) {
    downloadUrl_ = DeploymentSettings::Current().DownloadBaseURL + "StandaloneWindows/";
    downloadType_ = platform::RemoteConfigService::Instance().GetInt("DownloadType", 4);
    fileNames_.clear();
    for (const std::string& key : RequireFiles) {
        const std::string name = BundleFileName(key);
        const auto path = ContentFolder::Resolve(name);
        std::error_code ec;
        // The error-code overload returns false instead of throwing, so a file that cannot be
        // examined counts as missing and is fetched. A key without a resolvable path is left out.
        if (path && !std::filesystem::exists(*path, ec)) {
            fileNames_.push_back(name);
        }
    }
    index_ = 0;
    FetchStep();
}

void UIRequireFilesChecker::FetchStep() {
    // With nothing missing, index 0 already equals size 0 and the routine ends without a download.
    if (index_ >= fileNames_.size()) {
        Finished();
        return;
    }
    const std::string name = fileNames_[index_];
    const auto target = ContentFolder::Resolve(name);
    if (!target) {
        ++index_;
        FetchStep();
        return;
    }
    engine::Handle<UIRequireFilesChecker> self(this);
    // Copied for the progress label: index 2 of 5 files at fraction 0.5 reads "3/5 - %50.0".
    const std::size_t count = fileNames_.size();
    const std::size_t at = index_;
    WebApiController::DownloadFile(
        downloadUrl_ + name, target->string(),
        [self, at, count](float fraction, std::int64_t) {
            if (self && self->_txtRequireFiles) {
                self->_txtRequireFiles->SetText(
                    fmt::format("{0}/{1} - %{2:.1f}", at + 1, count, fraction * 100.0f));
            }
        },
        [self] {
            if (!self) {
                return;
            }
            engine::Log::Info("New Download System Completed.1");
            ++self->index_;
            engine::Log::Info("New Download System Completed.2");
            self->FetchStep();
        },
        [self](const std::string& failure) {
            if (!self) {
                return;
            }
            engine::Log::Warning("Required file download failed, trying again: " + failure);
            self->StartCoroutine(self->RetryLater());
        });
}

engine::Coroutine UIRequireFilesChecker::RetryLater() {
    // Waits in real time, so a changed game time scale does not affect the delay. index_ is
    // untouched, which makes FetchStep ask for the same file.
    co_await engine::WaitForSecondsRealtime{kRetryDelaySeconds};
    FetchStep();
}

void UIRequireFilesChecker::Finished() {
    if (UIIntroController* intro = UIIntroController::instance()) {
        intro->gameObject().SetActive(true);
        gameObject().SetActive(false);
        intro->PlayIntro();
        return;
    }
    gameObject().SetActive(false);
}

}  // namespace game
