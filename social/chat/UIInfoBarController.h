// The information bar: a small scrolling panel of one-line system messages,
// the server's information lines and the client's own notices from every
// screen. Its lines are a ring: once all are used the newest overwrites the
// oldest. It keeps no history and never fades a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/services/InfoBar.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "social/chat/LinePanelScroll.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class UIInfoBarController : public Singleton<UIInfoBarController>, public InfoBarWriter {
public:
    static constexpr float kBottomOffset = 10000.0f;

    // Set by the layout builder: the lines (at least one), the scrolled content and its view.
    std::vector<engine::Handle<engine::ui::Text>> _txtLines;
    engine::Handle<engine::ui::RectTransform> _contentRectTransform;
    engine::Handle<engine::ui::ScrollRect> _scrollBar;

    int32_t nextLineIndex = 0;

    void WriteText(const std::string& text) override;
    void ClearAllText() override;
    // CHAT_INFO: one line from the server. Throws the reader's errors.
    void ReceivedPacket(vnet::PacketReader& reader);
    void ScrollToBottom() { scroll_.ScrollToBottom(); }
    float ScrollValue() const { return scroll_.Value(); }
    const engine::TweenRef& scrollIdleTween() const { return scroll_.scrollIdleTween; }

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    Subscription leftWorld_;
    LinePanelScroll scroll_;
};

// The bar's layout: a dark strip with a scroll view of `lines` texts.
void BuildInfoBar(engine::GameObject& root, int lines = 8);

}  // namespace game
