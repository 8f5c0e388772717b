/*
 * Builds the drop search window in code: a mode switch and a search field on top, monster lines on
 * the left, a grid of drop slots on the right and a pager below each. The controls are stored in
 * the fields of the controller, its pagers, lines and slots, which work through them later; no
 * listener is added here. Positions are offsets from the parent's centre, so inside the window x
 * runs from -490 to 490 and y from -300 to 300. Lines, slots and the window itself are left
 * inactive.
 */
#include "items/drops/DropSearchLayout.h"

#include <string>
#include <vector>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "items/drops/UIDropItemBase.h"
#include "items/drops/UIDropMonsterLine.h"
#include "items/drops/UIDropSearchController.h"

namespace game {

namespace {

constexpr float kWidth = 980.f;
constexpr float kHeight = 600.f;
// The number of lines and of slots built is also the page size handed to the pagers, so keep them
// tied: a larger page would have more entries than widgets.
constexpr int kMonsterLines = 8;
constexpr int kDropColumns = 4;
constexpr int kDropSlots = 12;
constexpr float kSlot = 80.f;

// A drop group's mark: a gold chest lid over a dark box.
engine::ui::SpritePtr GroupIcon() {
    // 16 by 16 pixels of four bytes each make 1024 bytes. Rows 0 to 5 are gold throughout; from
    // row 6 on only the border is, around a brown inside.
    constexpr int kSide = 16;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool lid = y < 6;
            const bool edge = x == 0 || x == kSide - 1 || y == kSide - 1;
            rgba.insert(rgba.end(), lid || edge ? std::initializer_list<std::uint8_t>{222, 176, 64, 255}
                                                : std::initializer_list<std::uint8_t>{92, 60, 34, 255});
        }
    }
    return engine::ui::Sprite::FromPixels("drop_group", kSide, kSide, std::move(rgba));
}

engine::ui::Button* Small(engine::GameObject& parent, const char* name, const char* caption,
                          engine::Vector2 at) {
    return engine::ui::MakeButton(parent, name, caption, {50.f, 40.f}, at,
                                  theme::Button(theme::Action::Normal, 18.f));
}

// Serves both lists, whatever their entry type. The label sits at x with a button 70 to either
// side: for the drops x = 140 puts them at 70 and 210.
template <class T>
void Pager(engine::GameObject& window, PageViewer<T>& pager, const std::string& name, int perPage, float x,
           float y) {
    pager._pageItemsCount = perPage;
    pager._btnPageDown = Small(window, (name + "Down").c_str(), "<", {x - 70.f, y});
    pager._txtPage =
        engine::ui::MakeLabel(window, name + "Text", {90.f, 40.f}, {x, y}, 18.f,
                              theme::Text().Aligned(engine::ui::TextAnchor::MiddleCenter), "1/0");
    pager._btnPageUp = Small(window, (name + "Up").c_str(), ">", {x + 70.f, y});
}

}  // namespace

UIDropSearchController* BuildDropSearch(engine::GameObject& interfaceRoot) {
    engine::GameObject* window =
        engine::ui::MakePanel(interfaceRoot, "UIDropSearch", {kWidth, kHeight}, {0.f, 40.f}, theme::Panel(),
                              std::string("Drop Search"));
    window->AddComponent<UIWindow>();
    auto* search = window->AddComponent<UIDropSearchController>();
    // The button is 44 wide, so its right edge is at 462 + 22 = 484, six short of the window's
    // edge.
    search->_btnClose = engine::ui::MakeButton(*window, "btnClose", "X", {44.f, 40.f},
                                               {kWidth / 2.f - 28.f, kHeight / 2.f - 24.f},
                                               theme::Button(theme::Action::Refuse, 20.f));
    const float top = kHeight / 2.f - 72.f;
    engine::GameObject* modes = engine::ui::MakeChild(*window, "Modes", {340.f, 44.f}, {-300.f, top});
    auto* group = modes->AddComponent<engine::ui::ToggleGroup>();
    search->_toggleMonster = engine::ui::MakeToggle(*modes, "toggleMonster", "Monster", {160.f, 40.f},
                                                    {-85.f, 0.f}, theme::Tab(18.f), group);
    search->_toggleItemName = engine::ui::MakeToggle(*modes, "toggleItemName", "Item", {160.f, 40.f},
                                                     {85.f, 0.f}, theme::Tab(18.f), group);
    // One mode is on from the start. Setting it without notification keeps listeners from running
    // while the window is only half built.
    search->_toggleMonster->SetIsOnWithoutNotify(true);
    search->_inputSearch = engine::ui::MakeInputField(*window, "inputSearch", {360.f, 44.f}, {120.f, top},
                                                      theme::Field(18.f), "Search");

    // The monsters on the left, one toggle of a group each.
    constexpr float kLineHeight = 48.f;
    // Gives -280, so the list, 380 wide, reaches from -470 to -90 and ends left of the drop grid.
    const float listX = -kWidth / 2.f + 210.f;
    engine::GameObject* lines =
        engine::ui::MakeChild(*window, "MonsterLines", {380.f, kMonsterLines * kLineHeight}, {listX, -10.f});
    auto* lineGroup = lines->AddComponent<engine::ui::ToggleGroup>();
    // Lets the picked line be switched off again, leaving no monster picked.
    lineGroup->allowSwitchOff = true;
    for (int i = 0; i < kMonsterLines; ++i) {
        const float y = (kMonsterLines / 2.f - 0.5f - i) * kLineHeight;
        engine::GameObject* holder =
            engine::ui::MakeChild(*lines, "Line" + std::to_string(i), {380.f, kLineHeight - 6.f}, {0.f, y});
        auto* line = holder->AddComponent<UIDropMonsterLine>();
        engine::ui::Text* caption = nullptr;
        // MakeToggle hands its caption back through the last argument. It serves as the monster's
        // name, so the line needs no label of its own.
        line->_toggle = engine::ui::MakeToggle(*holder, "toggle", "", {380.f, kLineHeight - 6.f}, {},
                                               theme::Tab(18.f), lineGroup, &caption);
        line->_txtMonsterName = caption;
        holder->SetActive(false);
        search->_monsterLines.emplace_back(line);
    }
    Pager(*window, search->_monsterList, "monsterPage", kMonsterLines, listX, -kHeight / 2.f + 36.f);

    // The drops on the right.
    const float gridX = 140.f;
    for (int i = 0; i < kDropSlots; ++i) {
        // Columns are 96 apart around gridX, at x = -4, 92, 188 and 284. The integer division
        // below gives rows at y = 120, 0 and -120, so slot 5 lands at (92, 0).
        const float x = gridX + (i % kDropColumns - (kDropColumns - 1) / 2.f) * (kSlot + 16.f);
        const float y = 120.f - (i / kDropColumns) * (kSlot + 40.f);
        engine::GameObject* holder =
            engine::ui::MakeChild(*window, "Drop" + std::to_string(i), {kSlot, kSlot + 28.f}, {x, y});
        auto* slot = holder->AddComponent<UIDropItemBase>();
        engine::ui::AddImage(*holder, palette::kPanelDeep);
        slot->_button = holder->AddComponent<engine::ui::Button>();
        engine::GameObject* icon =
            engine::ui::MakeChild(*holder, "imgItemIcon", {kSlot - 12.f, kSlot - 12.f}, {0.f, 14.f});
        slot->_imgItemIcon = engine::ui::AddImage(*icon, engine::Color::white());
        // Icon and percent text let the pointer through, so a press on them reaches the holder,
        // which carries the button.
        slot->_imgItemIcon->SetRaycastTarget(false);
        slot->_txtPercent =
            engine::ui::MakeLabel(*holder, "txtPercent", {kSlot + 10.f, 24.f}, {0.f, -(kSlot / 2.f)}, 16.f,
                                  theme::Text().Aligned(engine::ui::TextAnchor::MiddleCenter), "");
        slot->_txtPercent->SetRaycastTarget(false);
        holder->SetActive(false);
        search->_dropItemBases.emplace_back(slot);
    }
    search->_spGroupIcon = GroupIcon();
    Pager(*window, search->_dropList, "dropPage", kDropSlots, gridX, -kHeight / 2.f + 36.f);
    window->SetActive(false);
    return search;
}

}  // namespace game
