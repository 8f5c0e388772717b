/*
 * Writes server notices and kill lines into the chat and runs the banner above the chat's lines. A
 * notice packet goes through WriteNotice, which calls ShowNotice if a banner is wanted; that fades
 * the hidden bar in, and the end of the fade sets the text and starts the first pass. Update moves
 * the text until the passes are used up, and a fade-out then ends in HideNotice. _isScrolling
 * decides whether Update moves anything, and the bar's active flag tells ShowNotice whether a
 * banner is already up.
 */
#include "hud/panels/UINoticeController.h"

#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/chat/ChatLayouts.h"
#include "social/chat/ChatText.h"
#include "social/chat/UIChatBarController.h"

namespace game {

namespace {

constexpr float kFadeInSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kBlinkStepSeconds = 0.25f;
// Counts single colour steps, not round trips: 8 steps of 0.25 s are four trips to red and back in
// 2 s, and the even number ends the blink on the colour it began with.
constexpr int kBlinkSteps = 8;

UIChatBarLineElement* WriteChatLine(const std::string& text) {
    UIChatBarController* chat = UIChatBarController::instance();
    return chat != nullptr ? chat->WriteText(vnet::ChatNormalOpcodes::AllChat, text, "", -1, true) : nullptr;
}

}  // namespace

void UINoticeController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    KillNotices::Install(*this);
    receivers_.AddForInstance(ReceiveTarget::UINoticeController_ReceivedNoticePackets,
                              &UINoticeController::ReceivedNoticePackets);
}

void UINoticeController::OnDestroy() {
    KillNotices::Remove(*this);
    receivers_.Clear();
}

void UINoticeController::ReceivedNoticePackets(vnet::PacketReader& reader) {
    const bool showBanner = reader.ReadBool();
    WriteNotice(ChatText::ServerMarkup(reader.ReadString()), showBanner);
}

void UINoticeController::WriteNotice(const std::string& text, bool showBanner) {
    if (showBanner) {
        ShowNotice(text);
    }
    if (UIChatBarLineElement* line = WriteChatLine(UIExtensions::Colorize(text, kNoticeYellow))) {
        if (engine::ui::Text* body = line->Text()) {
            engine::Tweens::KillTweensOf(engine::TweenTarget(*body));
        }
    }
}

bool UINoticeController::BarShown() const {
    return _canvasGroup && _canvasGroup->gameObject().activeSelf();
}

// Paddings count inwards from the parent's edges, while offsetMax grows to the right and up, so
// right and top change sign.
void UINoticeController::SetPadding(engine::ui::RectTransform* rect, float left, float top, float right,
                                    float bottom) {
    if (rect == nullptr) {
        return;
    }
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({-right, -top});
}

float UINoticeController::TextWidth() const {
    engine::ui::Text* text = _txtNotice.get();
    return text != nullptr ? text->preferredWidth() : 0.f;
}

void UINoticeController::SetNoticeText(const std::string& text) {
    engine::ui::Text* label = _txtNotice.get();
    if (label == nullptr) {
        return;
    }
    // The text is set before its width is measured, since TextWidth asks for the width of what the
    // label holds now.
    label->SetText(text);
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(label->gameObject())) {
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, TextWidth());
    }
}

// The tween can outlive the bar or the controller, so it holds handles and tests them. `done` must
// not be empty, as it is called without a test; with no bar it is not called at all. Naming the
// group as target lets ShowNotice stop a running fade.
void UINoticeController::FadeTo(float alpha, float seconds, std::function<void(UINoticeController&)> done) {
    engine::ui::CanvasGroup* group = _canvasGroup.get();
    if (group == nullptr) {
        return;
    }
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    engine::Handle<UINoticeController> self(this);
    engine::Tweens::To([handle] { return handle ? handle->alpha() : 0.f; },
                       [handle](float a) {
                           if (handle) {
                               handle->SetAlpha(a);
                           }
                       },
                       alpha, seconds)
        .SetTarget(engine::TweenTarget(*group))
        .OnComplete([self, done = std::move(done)] {
            if (self) {
                done(*self);
            }
        });
}

void UINoticeController::ShowNotice(const std::string& text) {
    engine::ui::CanvasGroup* group = _canvasGroup.get();
    if (group == nullptr) {
        return;
    }
    if (BarShown()) {
        _isScrolling = true;
        // A fade may still be running on the bar; it has to stop first, or it would go on changing
        // the alpha set next. The text keeps its position, so the new notice goes on from where
        // the old one was.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*group));
        group->SetAlpha(1.f);
        _passCount = 0;
        SetNoticeText(text);
    } else {
        // Holds Update back while the bar fades in; StartPass turns it on again.
        _isScrolling = false;
        group->SetAlpha(0.f);
        group->gameObject().SetActive(true);
        _passCount = 0;
        engine::Tweens::KillTweensOf(engine::TweenTarget(*group));
        FadeTo(1.f, kFadeInSeconds, [text](UINoticeController& notices) {
            notices.SetNoticeText(text);
            notices.StartPass();
        });
    }
    SetPadding(_scrollViewRectTransform.get(), _noticeRect.Left, _noticeRect.Top, _noticeRect.Right,
               _noticeRect.Bottom);
}

// Puts the text's centre half its width beyond the right edge, where the area's mask hides it. The
// label is anchored to that edge, so x is 0 there and falls as the text moves left.
void UINoticeController::StartPass() {
    engine::ui::Text* label = _txtNotice.get();
    if (label == nullptr) {
        return;
    }
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(label->gameObject())) {
        rect->SetAnchoredPosition({TextWidth() / 2.f, 0.f});
    }
    _isScrolling = true;
}

void UINoticeController::HideNotice() {
    if (engine::ui::CanvasGroup* group = _canvasGroup.get()) {
        group->gameObject().SetActive(false);
    }
    SetPadding(_scrollViewRectTransform.get(), _withoutNoticeRect.Left, _withoutNoticeRect.Top,
               _withoutNoticeRect.Right, _withoutNoticeRect.Bottom);
}

void UINoticeController::Update() {
    if (!_isScrolling || !_txtNotice || !_messageAreaTransform) {
        return;
    }
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(_txtNotice->gameObject());
    if (rect == nullptr) {
        return;
    }
    // The pass ends when the text's right edge reaches the area's left edge. With an area 688 wide
    // and a text 200 wide it runs from 100 to -788, and 888 units at 140 a second take about 6.3
    // s.
    const engine::Vector2 end{-(_messageAreaTransform->rect().width + TextWidth() / 2.f), 0.f};
    const engine::Vector2 now = rect->anchoredPosition();
    const engine::Vector2 toEnd = end - now;
    const float step = _moveSpeed * engine::Time::deltaTime();
    const float distance = toEnd.magnitude();
    // The last step lands exactly on the end; this also covers a distance of 0, which would
    // otherwise be divided by.
    rect->SetAnchoredPosition(distance <= step ? end : now + toEnd * (step / distance));
    if ((end - rect->anchoredPosition()).magnitude() >= 1.f) {
        return;
    }
    ++_passCount;
    if (_passCount < kCrossings) {
        StartPass();
        return;
    }
    // Has to be off before the fade: the text still stands at its end, so Update would start
    // another fade each frame.
    _isScrolling = false;
    FadeTo(0.f, kFadeOutSeconds, [](UINoticeController& notices) { notices.HideNotice(); });
}

void UINoticeController::WriteKillNotice(const std::string& text, bool ownKill, bool partyKill) {
    const engine::Color color = ownKill ? kOwnKill : (partyKill ? kPartyKill : kNoticeYellow);
    UIChatBarLineElement* line = WriteChatLine(UIExtensions::Colorize(text, color));
    engine::ui::Text* body = line != nullptr ? line->Text() : nullptr;
    if (body == nullptr) {
        return;
    }
    engine::Tweens::KillTweensOf(engine::TweenTarget(*body));
    if (!ownKill) {
        return;
    }
    // The blink changes the component's colour, so the line is written again without the colour
    // put in by Colorize.
    body->SetText(text);
    body->SetColor(kOwnKill);
    engine::Handle<engine::ui::Text> handle(body);
    engine::Tweens::To([handle] { return handle ? handle->color() : engine::Color{}; },
                       [handle](engine::Color c) {
                           if (handle) {
                               handle->SetColor(c);
                           }
                       },
                       kBlinkRed, kBlinkStepSeconds)
        .SetLoops(kBlinkSteps, engine::LoopType::Yoyo)
        .SetTarget(engine::TweenTarget(*body));
}

void BuildNoticeBar(engine::GameObject& chatBar, engine::ui::RectTransform* chatLines) {
    // The controller sits on the holder and not on the bar, so it goes on working while the bar is
    // switched off.
    engine::GameObject* holder = engine::ui::MakeStretchedChild(chatBar, "NoticeController");
    auto* controller = holder->AddComponent<UINoticeController>();

    constexpr float kTop = 42.f;
    constexpr float kHeight = 34.f;
    engine::GameObject* bar = engine::ui::MakeChild(*holder, "NoticeBar", {0.f, kHeight});
    auto* barRect = engine::ui::RectTransform::Of(*bar);
    barRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    barRect->SetPivot({0.5f, 1.f});
    barRect->SetSizeDelta({-12.f, kHeight});
    barRect->SetAnchoredPosition({0.f, -kTop});
    engine::ui::AddImage(*bar, chatlayout::kStrip)->SetRaycastTarget(false);
    controller->_canvasGroup = bar->AddComponent<engine::ui::CanvasGroup>();

    engine::GameObject* area = engine::ui::MakeStretchedChild(*bar, "MessageArea");
    area->AddComponent<engine::ui::RectMask2D>();
    controller->_messageAreaTransform = engine::ui::RectTransform::Of(*area);
    engine::GameObject* textObject = engine::ui::MakeChild(*area, "txtNotice", {10.f, kHeight});
    auto* textRect = engine::ui::RectTransform::Of(*textObject);
    textRect->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    engine::ui::TextStyle style = chatlayout::LineStyle().Colored(UINoticeController::kNoticeYellow);
    style.alignment = engine::ui::TextAnchor::MiddleLeft;
    style.raycastTarget = false;
    engine::ui::Text* text = engine::ui::AddText(*textObject, 20.f, style);
    text->SetHorizontalOverflow(engine::ui::Text::HorizontalOverflow::Overflow);
    controller->_txtNotice = text;

    controller->_moveSpeed = 140.f;
    controller->_scrollViewRectTransform = chatLines;
    if (chatLines != nullptr) {
        const engine::Vector2 low = chatLines->offsetMin();
        const engine::Vector2 high = chatLines->offsetMax();
        // NRect runs Left, Right, Top, Bottom, unlike SetPadding's arguments. Top grows by the
        // bar's height for the banner: an offsetMax.y of -42 gives 42 without it and 76 with it.
        controller->_withoutNoticeRect = {low.x, -high.x, -high.y, low.y};
        controller->_noticeRect = {low.x, -high.x, -high.y + kHeight, low.y};
    }
    bar->SetActive(false);
}

}  // namespace game
