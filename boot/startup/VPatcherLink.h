// Connects the start screen to the content patcher: hands the version reply's
// manifest and cipher pairs over, forwards the patcher's events and figures,
// and runs the screen's progress and background steps when the patcher asks.
#pragma once

#include <cstdint>

#include "boot/startup/StartScreenPatcher.h"
#include "engine/Handle.h"

namespace game {

class VPatcherController;

class VPatcherLink final : public StartScreenPatcher {
public:
    explicit VPatcherLink(VPatcherController& patcher);
    ~VPatcherLink() override;
    VPatcherLink(const VPatcherLink&) = delete;
    VPatcherLink& operator=(const VPatcherLink&) = delete;

    void OnFetchCompleted() override;
    void CheckUpdates() override;
    int DownloadType() const override;
    std::string CurrentDownloadingFileName() const override;
    std::int64_t TotalDownloadableBytes() const override;
    std::int64_t TotalDownloadedBytes() const override;
    int TotalDownloadedFilesCount() const override;
    int TotalDownloadableFilesCount() const override;

private:
    engine::Handle<VPatcherController> patcher_;
    std::uint64_t progress_ = 0;
    std::uint64_t complete_ = 0;
    std::uint64_t noNeed_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t showProgress_ = 0;
    std::uint64_t animatedBg_ = 0;
};

}  // namespace game
