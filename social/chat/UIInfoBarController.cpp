/*
 * Writes one-line messages into a fixed ring of text objects and keeps the newest at the bottom of
 * the scrolled content. Messages arrive through the InfoBar service or as server packets, and both
 * end in WriteText. Initialization hooks the bar to its scroll helper, the service, the packet
 * receiver and the world-left event, and OnDestroy undoes all four.
 */
#include "social/chat/UIInfoBarController.h"

#include <algorithm>

#include "core/services/WorldEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "social/chat/ChatLayouts.h"
#include "social/chat/ChatText.h"

namespace game {

void UIInfoBarController::InitializeInstance() {
    // A second instance stops here, so it does not take over the service or receive packets twice.
    if (instanceSafely() != this) {
        return;
    }
    scroll_.Bind(*this, _scrollBar.get(), _contentRectTransform.get(), kBottomOffset);
    InfoBar::Install(*this);
    receivers_.AddForInstance(ReceiveTarget::UIInfoBarController_ReceivedPacket,
                              &UIInfoBarController::ReceivedPacket);
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] { ClearAllText(); });
}

void UIInfoBarController::OnEnable() {
    ScrollToBottom();
}

void UIInfoBarController::OnDestroy() {
    InfoBar::Remove(*this);
    receivers_.Clear();
    leftWorld_.Reset();
    scroll_.Unbind();
}

void UIInfoBarController::WriteText(const std::string& text) {
    if (_txtLines.empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(_txtLines.size());
    // With 8 lines, index 7 fills the last text and the next index is 0. The remainder keeps the
    // access in range even if the public index was set too high.
    engine::ui::Text* line = _txtLines[static_cast<std::size_t>(nextLineIndex % count)].get();
    // The index moves on before the null test, so a missing line loses one message but does not
    // stall the ring.
    nextLineIndex = nextLineIndex + 1 >= count ? 0 : nextLineIndex + 1;
    if (line == nullptr) {
        return;
    }
    line->SetText(text);
    engine::GameObject& object = line->gameObject();
    // A reused line has to move behind its siblings, or the newest message would appear in the
    // place of the oldest.
    object.SetAsLastSibling();
    object.SetActive(true);
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(object)) {
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
    scroll_.LineWritten(engine::ui::RectTransform::Of(gameObject()));
}

// Lines are blanked but stay active, and nextLineIndex is kept, so writing goes on from the same
// place in the ring.
void UIInfoBarController::ClearAllText() {
    for (const auto& line : _txtLines) {
        if (engine::ui::Text* text = line.get()) {
            text->SetText("");
        }
    }
}

void UIInfoBarController::ReceivedPacket(vnet::PacketReader& reader) {
    WriteText(ChatText::ServerMarkup(reader.ReadString()));
}

void BuildInfoBar(engine::GameObject& root, int lines) {
    // A root that already has a rectangle keeps its own size and place.
    if (root.GetComponent<engine::ui::RectTransform>() == nullptr) {
        engine::ui::PlaceRect(root, {560.f, 190.f});
    }
    engine::ui::AddImage(root, chatlayout::kPanel);
    chatlayout::ScrollView view = chatlayout::MakeScrollView(root, "Scroll View", 6.f);
    std::vector<engine::Handle<engine::ui::Text>> texts;
    // At least one line is built even for a count of zero or less, since WriteText drops messages
    // when there are none.
    for (int i = 0; i < std::max(lines, 1); ++i) {
        engine::ui::Text* text = chatlayout::MakeLine(view.content->gameObject(), "Line" + std::to_string(i));
        text->gameObject().SetActive(false);
        texts.emplace_back(text);
    }
    auto* bar = root.AddComponent<UIInfoBarController>();
    bar->_txtLines = std::move(texts);
    bar->_contentRectTransform = view.content;
    bar->_scrollBar = view.scroll;
}

}  // namespace game
