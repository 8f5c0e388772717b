#pragma once
// Puts pictures from web addresses into UI images. Each address is fetched
// once per run while its download succeeds: finished pictures stay cached,
// and callers asking for an address still in flight wait on that download.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/web/SpriteListeners.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace game {

class ImageDownloadController : public Singleton<ImageDownloadController> {
public:
    // Downloaded sprites cover the whole picture, pivot in the middle.
    static constexpr float kPixelsPerUnit = 100.0f;

    using FailedAction = std::function<void(const std::string& error)>;

    // Gives `img` the picture of `url`: at once when cached (and `onCompleted`
    // runs before this returns), otherwise when the download ends. A failed
    // download leaves `img` as it was, never calls `onCompleted`, and tells
    // every waiting caller through its `onFailed`; the next call tries again.
    // An image destroyed meanwhile is skipped, its actions included.
    void LoadImageMain(engine::ui::Image* img, const std::string& url, std::function<void()> onCompleted,
                       FailedAction onFailed = nullptr);
    // The download road of LoadImageMain: joins a running download of `url`
    // or starts one.
    void DownloadImage(engine::Handle<engine::ui::Image> img, const std::string& url,
                       std::function<void()> onCompleted, FailedAction onFailed = nullptr);

    engine::ui::SpritePtr CachedSprite(const std::string& url) const;
    bool IsPending(const std::string& url) const { return pendingDownloads.count(url) != 0; }

    // The size of a downloaded sprite in world units.
    static engine::Vector2 WorldSize(const engine::ui::Sprite& sprite) {
        return {static_cast<float>(sprite.width()) / kPixelsPerUnit,
                static_cast<float>(sprite.height()) / kPixelsPerUnit};
    }
    static engine::Vector2 Pivot() { return {0.5f, 0.5f}; }

protected:
    void InitializeInstance() override {}

private:
    // The callers waiting on one address besides the one that started it.
    struct PendingDownload {
        SpriteListeners listeners;
        std::vector<std::function<void(const std::string&)>> failureListeners;
    };

    void Finished(const std::string& url, engine::ui::SpritePtr sprite, const std::string& error,
                  engine::Handle<engine::ui::Image> img, const std::function<void()>& onCompleted,
                  const FailedAction& onFailed);

    std::map<std::string, std::shared_ptr<PendingDownload>> pendingDownloads;
    std::map<std::string, engine::ui::SpritePtr> spriteCache;
};

}  // namespace game
