/*
 * Builds the game screen's frame in code: for each part it creates the objects, adds the
 * controller component and hands it the buttons, texts and panels it works with. The local
 * builders each take the root and add their own part below it, and BuildHudFrame runs them in
 * turn. Several builders use a table that pairs a button's name and caption with the controller
 * field that receives it. HideHudFrame later finds the openable parts by the names given here, so
 * those names must agree in both places.
 */
#include "hud/frame/HudFrame.h"

#include <string>
#include <vector>

#include "combat/genie/UIGenieDetail.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "hud/character/CharacterInfoLayout.h"
#include "hud/frame/UIExitPanel.h"
#include "hud/frame/UILeftTopButtonsController.h"
#include "hud/frame/UIMSController.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/frame/UITaskbarExtraController.h"
#include "hud/frame/UIVariousController.h"
#include "hud/panels/CornerChild.h"
#include "hud/target/TargetLayouts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// Both rows of the task bar are measured from this size and gap, so a change here moves the second
// row and the bar's height as well.
constexpr Vector2 kBarButton{100.f, 44.f};
constexpr float kBarGap = 6.f;
constexpr float kCaption = 18.f;

engine::ui::ButtonStyle BarStyle(theme::Action action = theme::Action::Normal) {
    return theme::Button(action, kCaption);
}

// The bar's buttons from right to left, so the last one stands nearest the middle.
class BarRow {
public:
    explicit BarRow(GameObject& bar) : bar_(bar) {}
    // Gives the centre of the next button, counted from the bar's upper right corner, and uses up
    // that slot. The first call gives x = -50, the second -156 and the third -262, with y = -22
    // each time.
    Vector2 Next() {
        const float x = -kBarButton.x * 0.5f - static_cast<float>(index_++) * (kBarButton.x + kBarGap);
        return {x, -kBarButton.y * 0.5f};
    }
    engine::ui::Button* Button(const char* name, const char* caption,
                               theme::Action action = theme::Action::Normal) {
        auto* button = engine::ui::MakeButton(bar_, name, caption, kBarButton, Next(), BarStyle(action));
        auto* rect = RectTransform::Of(button->gameObject());
        // The offset from Next is measured from the upper right corner, so the anchors have to
        // stand there too; otherwise the button would be placed relative to another point.
        rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        return button;
    }
    // Draws from the same counter as Button, so toggles and buttons can be mixed in one row
    // without overlapping.
    engine::ui::Toggle* Toggle(const char* name, const char* caption) {
        auto* toggle = engine::ui::MakeToggle(bar_, name, caption, kBarButton, Next(), theme::Tab(kCaption));
        RectTransform::Of(toggle->gameObject())->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        return toggle;
    }

private:
    GameObject& bar_;
    int index_ = 0;
};

// The second row: the windows, from the right; those not built are hidden and the rest close up.
GameObject* BuildWindowRow(GameObject& bar, float width) {
    // The offset is one button height plus one gap, 44 + 6 = 50, which puts this row directly
    // below the first.
    GameObject* row =
        MakeCornerChild(bar, "WindowRow", {1.f, 1.f}, {width, kBarButton.y}, {0.f, -kBarButton.y - kBarGap});
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(kBarGap);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperRight);
    // The group only positions the buttons and leaves their size alone, so they keep the
    // kBarButton size they are made with.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return row;
}

// Fills the first row by counted slots and the second by a layout group, then gives all the
// buttons to one UITaskBarController. The height holds two rows and the gap: 2 * 44 + 6 = 94.
void BuildTaskBar(GameObject& root) {
    constexpr float kWidth = 760.f;
    GameObject* object = MakeCornerChild(root, "UITaskBar", {1.f, 1.f},
                                         {kWidth, 2.f * kBarButton.y + kBarGap}, {-20.f, -12.f});
    BarRow row(*object);
    // The order of these calls is the order on screen, from the right. Exit takes x = -50 and
    // Character, the seventh, x = -686, so its left edge at -736 still fits the width of 760.
    auto* exit = row.Button("btnExit", "Exit", theme::Action::Refuse);
    auto* command = row.Button("btnCommand", "Menu");
    auto* disband = row.Button("btnDisband", "Leave");
    auto* sit = row.Toggle("toggleSitdown", "Sit");
    auto* trade = row.Button("btnTrade", "Trade");
    auto* town = row.Button("btnTown", "Town");
    auto* character = row.Button("btnCharacter", "Character", theme::Action::Main);
    auto* bar = object->AddComponent<UITaskBarController>();
    bar->_btnExit = exit;
    bar->_btnCommand = command;
    bar->_btnDisband = disband;
    bar->_toggleSitdown = sit;
    bar->_btnTrade = trade;
    bar->_btnTown = town;
    bar->_btnCharacter = character;

    GameObject* windows = BuildWindowRow(*object, kWidth);
    struct Entry {
        const char* name;
        const char* caption;
        // A pointer to member lets each table row name the controller field its button goes to, so
        // adding a window takes one row and one field.
        engine::Handle<engine::ui::Button> UITaskBarController::*field;
    };
    // In the layout's order, left to right.
    static constexpr Entry kWindows[] = {
        {"btnInventory", "Bag", &UITaskBarController::_btnInventory},
        {"btnSkill", "Skills", &UITaskBarController::_btnSkill},
        {"btnClan", "Clan", &UITaskBarController::_btnClan},
        {"btnFriends", "Friends", &UITaskBarController::_btnFriends},
        {"btnSeekingParty", "Party Finder", &UITaskBarController::_btnSeekingParty},
        {"btnSettings", "Settings", &UITaskBarController::_btnSettings},
    };
    for (const Entry& entry : kWindows) {
        // The position is left at zero because the row's layout group places the button.
        bar->*entry.field =
            engine::ui::MakeButton(*windows, entry.name, entry.caption, kBarButton, {}, BarStyle());
    }
}

void BuildCommandMenu(GameObject& root) {
    constexpr Vector2 kSize{240.f, 420.f};
    // The controller sits on this stretched object and the sliding panel is its child, so moving
    // or animating the panel leaves the controller's object in place.
    GameObject* object = engine::ui::MakeStretchedChild(root, "UITaskbarExtra");
    GameObject* panelObject = MakeCornerChild(*object, "Panel", {1.f, 1.f}, kSize, {-20.f, -66.f});
    engine::ui::AddPanel(*panelObject, theme::Panel(), std::string("Menu"));
    auto* panel = panelObject->AddComponent<UIAnimatedPanel>();
    panel->_openPosition = {-20.f, -66.f};
    // The closed position is x = 240 + 40 = 280 from the right edge, so the panel rests wholly
    // outside the screen. The height is the same in both positions, which makes the movement
    // purely sideways.
    panel->_closePosition = {kSize.x + 40.f, -66.f};
    panel->_rectTransform = RectTransform::Of(*panelObject);
    panel->_closeOnAwake = false;

    struct Entry {
        const char* name;
        const char* caption;
        engine::Handle<engine::ui::Button> UITaskbarExtraController::*field;
    };
    static constexpr Entry kEntries[] = {
        {"btnSeekingParty", "Party Finder", &UITaskbarExtraController::_btnSeekingParty},
        {"btnSettings", "Settings", &UITaskbarExtraController::_btnSettings},
        {"btnForum", "Forum", &UITaskbarExtraController::_btnForum},
        {"btnDiscord", "Discord", &UITaskbarExtraController::_btnDiscord},
        {"btnFacebook", "Facebook", &UITaskbarExtraController::_btnFacebook},
        {"btnInstagram", "Instagram", &UITaskbarExtraController::_btnInstagram},
        {"btnExit", "Exit", &UITaskbarExtraController::_btnExit},
    };
    auto* menu = object->AddComponent<UITaskbarExtraController>();
    menu->_animatedPanel = panel;
    // The first button's centre is at 210 - 80 = 130 and each step of 48 is a 40 high button plus
    // a gap of 8. The seventh lands at -158 with its lower edge at -178, inside the panel's bottom
    // at -210; one more would end at -226 and stick out.
    float y = kSize.y * 0.5f - 80.f;
    for (const Entry& entry : kEntries) {
        menu->*entry.field = engine::ui::MakeButton(*panelObject, entry.name, entry.caption, {200.f, 40.f},
                                                    {0.f, y}, BarStyle());
        y -= 48.f;
    }
}

void BuildExitPanel(GameObject& root) {
    // The button centres below are 56 apart, from 70 down to -98, which is the height of 48 plus a
    // gap of 8. A further button needs a taller panel or new offsets.
    GameObject* object = engine::ui::MakeChild(root, "UIExitPanel", {420.f, 330.f}, {0.f, 60.f});
    engine::ui::AddPanel(*object, theme::Panel(), std::string("Exit"));
    auto* exit = object->AddComponent<UIExitPanel>();
    exit->_selectServer = engine::ui::MakeButton(*object, "btnSelectServer", "Server Select", {300.f, 48.f},
                                                 {0.f, 70.f}, theme::Button(theme::Action::Main, 20.f));
    exit->_option = engine::ui::MakeButton(*object, "btnOption", "Settings", {300.f, 48.f}, {0.f, 14.f},
                                           theme::Button(theme::Action::Normal, 20.f));
    exit->_exit = engine::ui::MakeButton(*object, "btnExitGame", "Exit Game", {300.f, 48.f}, {0.f, -42.f},
                                         theme::Button(theme::Action::Refuse, 20.f));
    exit->_cancel = engine::ui::MakeButton(*object, "btnCancel", "Cancel", {300.f, 48.f}, {0.f, -98.f},
                                           theme::Button(theme::Action::Normal, 20.f));
}

// The frame slides in from the left edge to the middle; its tabs run along its top.
void BuildVariousFrame(GameObject& root) {
    constexpr Vector2 kSize{720.f, 560.f};
    constexpr Vector2 kOpen{0.f, -10.f};
    GameObject* object = engine::ui::MakeStretchedChild(root, "UIVarious");
    // The controller is put on the stretched parent and not on the frame, so hiding the frame in
    // HideHudFrame leaves the controller's own object active.
    auto* various = object->AddComponent<UIVariousController>();
    GameObject* frame = MakeCornerChild(*object, "Frame", {0.5f, 0.5f}, kSize, kOpen);
    engine::ui::AddPanel(*frame, theme::Panel(), std::string(""));
    auto* panel = frame->AddComponent<UIAnimatedPanel>();
    panel->_openPosition = kOpen;
    // Both positions are counted from the middle of the screen. Closed, x is -960 - 720 = -1680,
    // and y stays at -10 so the frame moves only sideways.
    panel->_closePosition = {-960.f - kSize.x, kOpen.y};
    panel->_rectTransform = RectTransform::Of(*frame);
    panel->_closeOnAwake = false;
    various->_animatedPanel = panel;
    // The companion's detail panel closes the frame when it shows.
    UIGenieDetail::CloseVariousWindow = [] {
        if (UIVariousController* shown = UIVariousController::instanceSafely()) {
            shown->Close();
        }
    };

    struct Tab {
        const char* name;
        const char* caption;
    };
    // The position in this table is the tab's index: _btnPanels[i] and _panels[i] belong together,
    // and the content below is filled through indices 0 and 1. Reordering the rows means changing
    // those indices too.
    static constexpr Tab kTabs[] = {{"CharacterTab", "Character"}, {"QuestTab", "Quests"}};
    // Leaves 20 free on either side and 110 of the height for the tab buttons and margins, which
    // gives 680 by 450.
    const Vector2 content{kSize.x - 40.f, kSize.y - 110.f};
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        // The button centres fall at -260 and -90. The step of 170 is the button's width of 160
        // plus a gap of 10.
        const float x = -kSize.x * 0.5f + 100.f + static_cast<float>(i) * 170.f;
        various->_btnPanels.emplace_back(engine::ui::MakeButton(*frame, std::string("btn") + kTabs[i].name,
                                                                kTabs[i].caption, {160.f, 40.f},
                                                                {x, kSize.y * 0.5f - 26.f}, BarStyle()));
        // Shifted down by 30, the content reaches from 195 to -255, below the tab buttons, whose
        // lower edge is at 234, and above the frame's bottom at -280.
        GameObject* tab = engine::ui::MakeChild(*frame, kTabs[i].name, content, {0.f, -30.f});
        various->_panels.emplace_back(tab);
    }
    // Needs the panels made in the loop above, so it has to stay after it.
    BuildCharacterInfoPanel(*various->_panels[0]);
    // The quest list fills its tab once quests are kept; until then the tab says there are none.
    engine::ui::MakeLabel(*various->_panels[1], "txtNoQuests", {content.x, 40.f}, {}, 20.f,
                          theme::MutedText(), "No quests yet.");
    // Stands on the same line as the tab buttons. Its centre at 326 puts its right edge at 348, 12
    // inside the frame.
    various->_btnClose = engine::ui::MakeButton(*frame, "btnClose", "X", {44.f, 40.f},
                                                {kSize.x * 0.5f - 34.f, kSize.y * 0.5f - 26.f},
                                                theme::Button(theme::Action::Refuse, 20.f));
}

// Between the state bar and the target bar: the fan's toggle with the latency beside it, and the
// fan's buttons in two columns under them.
void BuildLeftTopButtons(GameObject& root) {
    // Shared by the fan and the latency text, which are separate children of the root and stay
    // side by side only through this value.
    constexpr float kLeft = 452.f;
    constexpr Vector2 kButton{100.f, 38.f};
    GameObject* object =
        MakeCornerChild(root, "UILeftTopButtons", {0.f, 1.f}, {210.f, 280.f}, {kLeft, -12.f});
    auto* fan = object->AddComponent<UILeftTopButtonsController>();
    // Moves both anchors and pivot to the upper left, so the offsets given to the buttons below
    // are those of their upper left corners.
    const auto place = [](engine::ui::Button* button) {
        auto* rect = RectTransform::Of(button->gameObject());
        rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rect->SetPivot({0.f, 1.f});
        return button;
    };
    fan->_btnToggleOpenClose =
        place(engine::ui::MakeButton(*object, "btnToggleOpenClose", "≡", {44.f, 44.f}, {0.f, 0.f},
                                     theme::Button(theme::Action::Main, 24.f)));
    struct Entry {
        const char* name;
        const char* caption;
        engine::Handle<engine::ui::Button> UILeftTopButtonsController::*field;
    };
    static constexpr Entry kEntries[] = {
        {"btnQuests", "Quests", &UILeftTopButtonsController::_btnQuests},
        {"btnDailyGifts", "Daily Gifts", &UILeftTopButtonsController::_btnDailyGiftsOpen},
        {"btnPus", "Store", &UILeftTopButtonsController::_btnPus},
        {"btnRank", "Zone Rank", &UILeftTopButtonsController::_btnRank},
        {"btnDrops", "Drops", &UILeftTopButtonsController::_btnDrops},
        {"btnSpecialGift", "Gifts", &UILeftTopButtonsController::_btnSpecialGift},
        {"btnGamble", "Gamble", &UILeftTopButtonsController::_btnGamble},
        {"btnLastWinners", "Winners", &UILeftTopButtonsController::_btnLastWinners},
        {"btnTicket", "Support", &UILeftTopButtonsController::_btnTicket},
        {"btnWiki", "Wiki", &UILeftTopButtonsController::_btnWiki},
    };
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        // Even entries go to the left column and odd ones to the right, two to a row. Entry 0
        // stands at (0, -50), entry 1 at (106, -50), entry 2 at (0, -94) and entry 9 at (106,
        // -226), whose lower edge at -264 still fits the height of 280.
        const float x = static_cast<float>(i % 2) * (kButton.x + 6.f);
        const float y = -50.f - static_cast<float>(i / 2) * (kButton.y + 6.f);
        auto* button = place(engine::ui::MakeButton(*object, kEntries[i].name, kEntries[i].caption, kButton,
                                                    {x, y}, theme::Button(theme::Action::Normal, 16.f)));
        fan->*kEntries[i].field = button;
        // The same button is recorded twice: in its own field and in the list of the fan's
        // buttons. The opening toggle is left out of that list.
        fan->_otherButtons.emplace_back(RectTransform::Of(button->gameObject()));
    }
    // The marks that blink on the quest and level gift buttons.
    const auto mark = [](engine::ui::Button& button, const char* name) {
        GameObject* dot = engine::ui::MakeChild(button.gameObject(), name, {10.f, 10.f});
        auto* rect = RectTransform::Of(*dot);
        rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        rect->SetAnchoredPosition({-8.f, -8.f});
        return engine::ui::AddImage(*dot, engine::Color::white());
    };
    // Reads the button fields that the loop above fills, so it must come after it; before that the
    // handles are empty.
    fan->_imgQuest = mark(*fan->_btnQuests, "imgQuest");
    fan->_imgLevelGift = mark(*fan->_btnDailyGiftsOpen, "imgLevelGift");

    // Starts 52 to the right of the fan, which is the toggle's width of 44 plus a gap of 8, and
    // shares its top offset and height.
    GameObject* latency = MakeCornerChild(root, "UIMS", {0.f, 1.f}, {100.f, 44.f}, {kLeft + 52.f, -12.f});
    auto* ms = latency->AddComponent<UIMSController>();
    ms->_txtMS = engine::ui::AddText(*latency, 18.f,
                                     theme::Text().Aligned(engine::ui::TextAnchor::MiddleLeft), "MS: -");
}

}  // namespace

void BuildHudFrame(GameObject& root) {
    BuildTaskBar(root);
    BuildCommandMenu(root);
    BuildExitPanel(root);
    BuildVariousFrame(root);
    BuildLeftTopButtons(root);
    BuildTargetDetail(root);
    BuildOtherCharacterInfo(root);
}

// Switches off the parts the player opens and leaves the task bar, the left top buttons and the
// latency text showing. For the various window only the inner Frame is hidden. A name that is not
// found is skipped.
void HideHudFrame(GameObject& root) {
    for (const char* name :
         {"UITaskbarExtra", "UIExitPanel", "UIVarious/Frame", "UITargetDetail", "UIOtherCharacterInfo"}) {
        if (GameObject* object = root.Find(name)) {
            object->SetActive(false);
        }
    }
}

}  // namespace game
