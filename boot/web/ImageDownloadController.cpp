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

SpritePtr ImageDownloadController::CachedSprite(const std::string& url) const {
    auto it = spriteCache.find(url);
    return it == spriteCache.end() ? nullptr : it->second;
}

void ImageDownloadController::LoadImageMain(Image* img, const std::string& url,
                                            std::function<void()> onCompleted) {
    if (img == nullptr)
        return;
    if (auto cached = CachedSprite(url)) {
        img->SetSprite(cached);
        RunGuarded(onCompleted);
        return;
    }
    DownloadImage(engine::Handle<Image>(img), url, std::move(onCompleted));
}

void ImageDownloadController::DownloadImage(engine::Handle<Image> img, const std::string& url,
                                            std::function<void()> onCompleted) {
    if (auto pending = pendingDownloads.find(url); pending != pendingDownloads.end()) {
        pending->second->AddListener([img, onCompleted](const SpritePtr& sprite) {
            Image* target = img.get();
            if (target == nullptr)
                return;
            target->SetSprite(sprite);
            RunGuarded(onCompleted);
        });
        return;
    }
    pendingDownloads[url] = std::make_shared<SpriteListeners>();
    engine::Handle<ImageDownloadController> self(this);
    try {
        HttpRequestBuilder builder(url);
        builder.SendForTextAsync(
            [self, url, img, onCompleted](const std::string& bytes) {
                ImageDownloadController* controller = self.get();
                if (controller == nullptr)
                    return;
                SpritePtr sprite =
                    Sprite::FromPng(url, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
                controller->Finished(url, sprite, sprite ? "" : "reply from " + url + " is not a PNG picture",
                                     img, onCompleted);
            },
            [self, url, img, onCompleted](const std::string& error) {
                if (ImageDownloadController* controller = self.get())
                    controller->Finished(url, nullptr, error, img, onCompleted);
            });
    } catch (const std::exception& e) {
        Finished(url, nullptr, e.what(), img, onCompleted);
    }
}

void ImageDownloadController::Finished(const std::string& url, SpritePtr sprite, const std::string& error,
                                       engine::Handle<Image> img, const std::function<void()>& onCompleted) {
    std::shared_ptr<SpriteListeners> listeners;
    if (auto it = pendingDownloads.find(url); it != pendingDownloads.end())
        listeners = it->second;
    if (!sprite) {
        engine::Log::Error("Image download failed: " + error);
        pendingDownloads.erase(url);
        return;
    }
    Image* target = img.get();
    if (target != nullptr)
        target->SetSprite(sprite);
    if (listeners)
        listeners->Raise(sprite);
    pendingDownloads.erase(url);
    spriteCache[url] = sprite;
    if (target != nullptr)
        RunGuarded(onCompleted);
}

}  // namespace game
