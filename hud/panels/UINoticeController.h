// Server notices: always a yellow line in the chat, and on request a banner
// that crosses the notice bar from right to left twice and fades out, while
// the chat's lines make room for it. The chat's kill lines get their colours
// here too, the local player's own kills blinking.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "social/chat/KillNotices.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

struct NRect {
    float Left = 0.f;
    float Right = 0.f;
    float Top = 0.f;
    float Bottom = 0.f;
};

class UINoticeController : public Singleton<UINoticeController>, public KillNoticeWriter {
public:
    static constexpr int kCrossings = 2;
    static constexpr engine::Color kNoticeYellow{1.f, 0.92156863f, 0.015686275f, 1.f};
    static constexpr engine::Color kOwnKill{0.09019608f, 0.9294118f, 1.f, 1.f};
    static constexpr engine::Color kPartyKill{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color kBlinkRed{1.f, 0.f, 0.f, 1.f};

    // Set by the layout builder. The bar is `_canvasGroup`'s object; it is hidden while no banner runs.
    engine::Handle<engine::ui::Text> _txtNotice;
    engine::Handle<engine::ui::RectTransform> _messageAreaTransform;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    float _moveSpeed = 10.f;
    engine::Handle<engine::ui::RectTransform> _scrollViewRectTransform;
    NRect _noticeRect;
    NRect _withoutNoticeRect;

    bool _isScrolling = false;
    int32_t _passCount = 0;

    // CHAT_NOTICE from the server. Throws the reader's errors.
    void ReceivedNoticePackets(vnet::PacketReader& reader);
    void WriteNotice(const std::string& text, bool showBanner);
    void ShowNotice(const std::string& text);
    void WriteKillNotice(const std::string& text, bool ownKill, bool partyKill) override;
    static void SetPadding(engine::ui::RectTransform* rect, float left, float top, float right, float bottom);
    bool BarShown() const;

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    void SetNoticeText(const std::string& text);
    void StartPass();
    void HideNotice();
    void FadeTo(float alpha, float seconds, std::function<void(UINoticeController&)> done);
    float TextWidth() const;
};

// The notice bar inside the chat panel `chatBar`, over the top of its lines `chatLines`.
void BuildNoticeBar(engine::GameObject& chatBar, engine::ui::RectTransform* chatLines);

}  // namespace game
