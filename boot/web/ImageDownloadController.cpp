/*
 * Resolves a picture address through two maps keyed by the exact url string: finished sprites, and
 * downloads still running. A call is answered from the first, joins an entry of the second, or
 * starts a request whose reply, good or bad, ends in Finished. Finished serves the caller that
 * started the request and those that joined it. The maps have no lock, so calls and replies must
 * reach the controller on one thread.
 */
#include "boot/web/ImageDownloadController.h"

#include <exception>

#include "boot/web/HttpRequestBuilder.h"
#include "engine/Log.h"

namespace game {
namespace {

using engine::ui::Image;
using engine::ui::Sprite;
using engine::ui::SpritePtr;

// A caller's action must not stop the others waiting on the same picture.
void RunGuarded(const std::function<void()>& action) {
    if (!action)
        return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Image completion action failed: ") + e.what());
    }
}

}  // namespace

// Null means not cached: Finished stores only non-null sprites, so the two cases cannot be
// confused.
SpritePtr ImageDownloadController::CachedSprite(const std::string& url) const {
    auto it = spriteCache.find(url);
    return it == spriteCache.end() ? nullptr : it->second;
}

void ImageDownloadController::LoadImageMain(Image* img, const std::string& url,
                                            std::function<void()> onCompleted, FailedAction onFailed) {
    if (img == nullptr)
        return;
    if (auto cached = CachedSprite(url)) {
        img->SetSprite(cached);
        RunGuarded(onCompleted);
        return;
    }
    DownloadImage(engine::Handle<Image>(img), url, std::move(onCompleted), std::move(onFailed));
}

void ImageDownloadController::DownloadImage(engine::Handle<Image> img, const std::string& url,
                                            std::function<void()> onCompleted, FailedAction onFailed) {
    if (auto pending = pendingDownloads.find(url); pending != pendingDownloads.end()) {
        // A joining caller brings its own image and actions. The caller that started the download
        // is not in these lists; Finished serves it directly.
        pending->second->listeners.AddListener([img, onCompleted](const SpritePtr& sprite) {
            Image* target = img.get();
            if (target == nullptr)
                return;
            target->SetSprite(sprite);
            RunGuarded(onCompleted);
        });
        pending->second->failureListeners.push_back([img, onFailed](const std::string& error) {
            if (img && onFailed)
                RunGuarded([&] { onFailed(error); });
        });
        return;
    }
    // Entered before the request is built, so Finished finds and removes the entry even when
    // building or sending throws. An entry left behind would make later calls for this url join a
    // download that never ends.
    pendingDownloads[url] = std::make_shared<PendingDownload>();
    // The reply may come after the controller is gone; the handle then gives null and no action
    // runs.
    engine::Handle<ImageDownloadController> self(this);
    try {
        HttpRequestBuilder builder(url);
        builder.SendForTextAsync(
            [self, url, img, onCompleted, onFailed](const std::string& bytes) {
                ImageDownloadController* controller = self.get();
                if (controller == nullptr)
                    return;
                // Bytes that do not decode give a null sprite, which Finished treats as a failed
                // download.
                SpritePtr sprite =
                    Sprite::FromPng(url, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
                controller->Finished(url, sprite, sprite ? "" : "reply from " + url + " is not a PNG picture",
                                     img, onCompleted, onFailed);
            },
            [self, url, img, onCompleted, onFailed](const std::string& error) {
                if (ImageDownloadController* controller = self.get())
                    controller->Finished(url, nullptr, error, img, onCompleted, onFailed);
            });
    } catch (const std::exception& e) {
        Finished(url, nullptr, e.what(), img, onCompleted, onFailed);
    }
}

void ImageDownloadController::Finished(const std::string& url, SpritePtr sprite, const std::string& error,
                                       engine::Handle<Image> img, const std::function<void()>& onCompleted,
                                       const FailedAction& onFailed) {
    std::shared_ptr<PendingDownload> pending;
    // This copy keeps the listener lists alive after the map entry is erased below.
    if (auto it = pendingDownloads.find(url); it != pendingDownloads.end())
        pending = it->second;
    if (!sprite) {
        engine::Log::Error("Image download failed: " + error);
        // Removed first, so a caller that retries from its action starts a new download.
        pendingDownloads.erase(url);
        if (img && onFailed)
            RunGuarded([&] { onFailed(error); });
        if (pending) {
            for (const auto& notify : pending->failureListeners)
                notify(error);
        }
        return;
    }
    Image* target = img.get();
    if (target != nullptr)
        target->SetSprite(sprite);
    if (pending)
        pending->listeners.Raise(sprite);
    pendingDownloads.erase(url);
    spriteCache[url] = sprite;
    if (target != nullptr)
        RunGuarded(onCompleted);
}

}  // namespace game
