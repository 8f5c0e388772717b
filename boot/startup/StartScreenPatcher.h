// What the start screen needs of the content patcher: its events, the two
// steps that start a patch run with the manifest of the version reply, and
// the progress figures the screen shows. The patcher (or an adapter over it)
// implements this; tests use a scripted one.
#pragma once

#include <cstdint>
#include <string>

#include "core/data/ObservableEvent.h"

namespace game {

class StartScreenPatcher {
public:
    virtual ~StartScreenPatcher() = default;

    // The version reply has been read (manifest and cipher pairs are in
    // UICheckAPKUpdate's statics); then CheckUpdates runs the comparison.
    virtual void OnFetchCompleted() = 0;
    virtual void CheckUpdates() = 0;

    virtual int DownloadType() const = 0;
    virtual std::string CurrentDownloadingFileName() const = 0;
    virtual std::int64_t TotalDownloadableBytes() const = 0;
    virtual std::int64_t TotalDownloadedBytes() const = 0;
    virtual int TotalDownloadedFilesCount() const = 0;
    virtual int TotalDownloadableFilesCount() const = 0;

    ObservableEvent<int> OnLocalVersionSettet;
    ObservableEvent<> NoNeedUpdate;
    ObservableEvent<> OnDownloadingComplete;
    ObservableEvent<float> OnProgressChanged;
};

}  // namespace game
