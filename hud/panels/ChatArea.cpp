#include "hud/panels/ChatArea.h"

#include "core/services/UISettingsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "hud/panels/CornerChild.h"
#include "hud/panels/UINoticeController.h"
#include "hud/settings/SettingsWindow.h"
#include "social/chat/ChatBubbleOverlay.h"
#include "social/chat/ChatLayouts.h"
#include "social/chat/UIChatBarController.h"
#include "social/chat/UIChatInfoVisibleController.h"
#include "social/chat/UIInfoBarController.h"
#include "social/clan/ClanWindows.h"
#include "social/clan/UIClanNTSController.h"
#include "social/clan/UITessarKnightControllers.h"
#include "social/friends/UIFriendsController.h"
#include "social/party/UIPartyController.h"
#include "social/party/UISeekingPartyController.h"
#include "social/pm/UIPrivateMessageController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

}  // namespace

// The lower corners belong to the movement and camera sticks; the chat area sits between them.
constexpr float kCornerClear = 400.f;

void BuildChatArea(GameObject& root) {
    // Under everything else, so the panels stay readable over a crowd.
    BuildChatBubbleOverlay(*engine::ui::MakeStretchedChild(root, "ChatBubbles"));
    GameObject* chat = MakeCornerChild(root, "UIChatBar", {0.f, 0.f}, {700.f, 320.f}, {kCornerClear, 20.f});
    BuildChatBar(*chat);
    GameObject* lines = chat->Find("LinesArea");
    BuildNoticeBar(*chat, lines != nullptr ? RectTransform::Of(*lines) : nullptr);

    GameObject* info = MakeCornerChild(root, "UIInfoBar", {1.f, 0.f}, {400.f, 190.f}, {-kCornerClear, 20.f});
    BuildInfoBar(*info);

    GameObject* messenger = engine::ui::MakeStretchedChild(root, "UIPrivateMessages");
    RectTransform::Of(*messenger)->SetOffsetMax({-kCornerClear + 20.f, 0.f});
    BuildMessenger(*messenger);

    GameObject* knightsObject = engine::ui::MakeStretchedChild(root, "UITessarKnights");
    auto* knights = knightsObject->AddComponent<UITessarKnightControllers>();
    if (GameObject* clanTab = chat->Find("Tabs/TabClan/Label")) {
        knights->_txtClan = clanTab->GetComponent<engine::ui::Text>();
    }
    // The party's rows stand in the upper left, below the corner the task bar will take.
    BuildPartyPanel(*MakeCornerChild(root, "UIParty", {0.f, 1.f}, {300.f, 600.f}, {20.f, -120.f}));

    // The bars' show and hide buttons sit outside the bars, so a hidden bar can come back.
    GameObject* toggles =
        MakeCornerChild(root, "UIChatInfoVisible", {0.f, 0.f}, {700.f, 34.f}, {kCornerClear, 346.f});
    auto* visible = toggles->AddComponent<UIChatInfoVisibleController>();
    const engine::ui::ButtonStyle style = chatlayout::SmallButton();
    visible->_btnHideChat =
        engine::ui::MakeButton(*toggles, "btnHideChat", "Hide Chat", {130.f, 30.f}, {-285.f, 0.f}, style);
    visible->_btnShowChat =
        engine::ui::MakeButton(*toggles, "btnShowChat", "Show Chat", {130.f, 30.f}, {-285.f, 0.f}, style);
    visible->_btnHideInfo =
        engine::ui::MakeButton(*toggles, "btnHideInfo", "Hide Info", {130.f, 30.f}, {-145.f, 0.f}, style);
    visible->_btnShowInfo =
        engine::ui::MakeButton(*toggles, "btnShowInfo", "Show Info", {130.f, 30.f}, {-145.f, 0.f}, style);
    visible->_chatBar = chat;
    visible->_infoBar = info;

    // The people windows and the settings open from the task bar's row of windows.
    BuildFriendsPanel(*MakeCornerChild(root, "UIFriends", {0.f, 0.5f}, {380.f, 400.f}, {340.f, 130.f}));
    BuildSeekingPartyPanel(
        *MakeCornerChild(root, "UISeekingParty", {0.f, 0.5f}, {360.f, 420.f}, {730.f, 130.f}));
    // The clan's nation transfer list opens when the server sends it.
    BuildClanNTSPanel(*MakeCornerChild(root, "UIClanNTS", {0.5f, 0.5f}, {360.f, 440.f}, {0.f, 60.f}));
    BuildClanWindows(root);

    // The settings window sits over the whole screen; it is set up (hidden) with the interface.
    BuildSettingsWindow(*engine::ui::MakeChild(root, "UISettings", {}));
}

void HideSettingsWindow(GameObject& root) {
    if (GameObject* settings = root.Find("UISettings")) {
        settings->SetActive(false);
    }
}

}  // namespace game
