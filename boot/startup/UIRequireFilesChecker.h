// The intro scene's list of content bundles that must be present, with a
// routine that fetches the missing ones one by one before the intro shows.
// The start-up road leaves it idle: the patcher keeps the content current.
// UIInitializer is the scene's marker component; it does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace platform {
struct ConfigResponse;
}

namespace game {

class UIRequireFilesChecker : public engine::Component {
public:
    // Waited between two tries of a file whose download failed.
    static constexpr float kRetryDelaySeconds = 1.0f;

    std::vector<std::string> RequireFiles;
    engine::Handle<engine::ui::Text> _txtRequireFiles;

    // The required-files routine; subscribed by nobody on the start-up road.
    void ConfigManager_FetchCompleted(const platform::ConfigResponse& response);

    const std::vector<std::string>& FilesToFetch() const { return fileNames_; }
    std::size_t FetchIndex() const { return index_; }
    const std::string& DownloadURL() const { return downloadUrl_; }
    int DownloadType() const { return downloadType_; }

protected:
    void Start() override;

private:
    void FetchStep();
    void Finished();
    engine::Coroutine RetryLater();

    std::vector<std::string> fileNames_;
    std::size_t index_ = 0;
    std::string downloadUrl_;
    int downloadType_ = 4;
};

class UIInitializer : public engine::Component {};

}  // namespace game
