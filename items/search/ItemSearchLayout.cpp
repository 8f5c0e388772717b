/*
 * Builds the merchant search window in code and hands its widgets to the components that drive
 * them. BuildItemSearch makes the panel, adds UIWindow and UIItemSearchController, fills the
 * controller's handles and calls Row for each result line. Cell and Small wrap the label and
 * button makers with shared sizes and styles. Positions are offsets from the parent's centre, so
 * edges are written as plus or minus half of the width or height.
 */
#include "items/search/ItemSearchLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/search/UIItemSearchController.h"
#include "items/search/UIItemSearchLineElement.h"

namespace game {

namespace {

constexpr float kWidth = 900.f;
constexpr float kHeight = 560.f;
constexpr float kRowHeight = 64.f;
// Sets both the number of row widgets and the pager's page size, so a page has no more records
// than there are rows. The window height limits it: the fifth row ends at y -162 and the pager
// buttons begin at -224, while a sixth row would reach -232.
constexpr int kRows = 5;

// Makes one text column of a row; x is the column's middle, measured from the row's centre.
engine::ui::Text* Cell(engine::GameObject& row, const char* name, float width, float x, float font,
                       engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleLeft) {
    engine::ui::Text* text = engine::ui::MakeLabel(row, name, {width, kRowHeight - 8.f}, {x, 0.f}, font,
                                                   theme::Text().Aligned(anchor), "");
    // Text must not catch the pointer, or a press on it would miss the row's own image.
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Button* Small(engine::GameObject& parent, const char* name, const char* caption,
                          engine::Vector2 size, engine::Vector2 at,
                          theme::Action action = theme::Action::Normal) {
    return engine::ui::MakeButton(parent, name, caption, size, at, theme::Button(action, 18.f));
}

UIItemSearchLineElement* Row(engine::GameObject& window, int index) {
    // Rows step down by 70, the height plus a gap of 6: index 0 sits at y 150, index 1 at 80 and
    // index 4 at -130.
    const float y = kHeight / 2.f - 130.f - index * (kRowHeight + 6.f);
    engine::GameObject* row =
        engine::ui::MakeChild(window, "Line" + std::to_string(index), {kWidth - 40.f, kRowHeight}, {0.f, y});
    // The row's face takes the press that shows the tooltip.
    engine::ui::AddImage(*row, palette::kPanelDeep);
    auto* line = row->AddComponent<UIItemSearchLineElement>();
    // The row's left edge, -430 for a width of 860. Column middles are added to it, so the name
    // column lands at x -180.
    const float left = -(kWidth - 40.f) / 2.f;
    engine::GameObject* icon = engine::ui::MakeChild(*row, "imgItemIcon", {52.f, 52.f}, {left + 36.f, 0.f});
    line->_imgItemIcon = engine::ui::AddImage(*icon, engine::Color::white());
    line->_imgItemIcon->SetRaycastTarget(false);
    line->_txtItemGrade = Cell(*row, "txtItemGrade", 60.f, left + 100.f, 18.f);
    line->_txtItemName = Cell(*row, "txtItemName", 260.f, left + 250.f, 18.f);
    line->_txtUserName = Cell(*row, "txtUserName", 140.f, left + 460.f, 18.f);
    line->_txtItemCount =
        Cell(*row, "txtItemCount", 70.f, left + 570.f, 18.f, engine::ui::TextAnchor::MiddleRight);
    line->_txtItemPrice =
        Cell(*row, "txtItemPrice", 130.f, left + 680.f, 18.f, engine::ui::TextAnchor::MiddleRight);
    line->_btnPM = Small(*row, "btnPM", "PM", {56.f, 40.f}, {left + 790.f, 0.f});
    line->_btnTP = Small(*row, "btnTP", "Go", {56.f, 40.f}, {left + 830.f, 0.f}, theme::Action::Main);
    // Stays hidden until ShowPage has a record for this row.
    row->SetActive(false);
    return line;
}

}  // namespace

UIItemSearchController* BuildItemSearch(engine::GameObject& interfaceRoot) {
    engine::GameObject* window =
        engine::ui::MakePanel(interfaceRoot, "UIItemSearch", {kWidth, kHeight}, {0.f, 40.f}, theme::Panel(),
                              std::string("Merchant Item Search"));
    window->AddComponent<UIWindow>();
    auto* search = window->AddComponent<UIItemSearchController>();
    const float top = kHeight / 2.f - 70.f;
    search->_btnClose = Small(*window, "btnClose", "X", {44.f, 40.f},
                              {kWidth / 2.f - 28.f, kHeight / 2.f - 24.f}, theme::Action::Refuse);
    search->_inpItemSearch = engine::ui::MakeInputField(*window, "inpItemSearch", {420.f, 44.f},
                                                        {-200.f, top}, theme::Field(18.f), "Item name");
    search->_btnRefresh =
        Small(*window, "btnRefresh", "Search", {120.f, 44.f}, {90.f, top}, theme::Action::Main);
    search->_btnAsc = Small(*window, "btnAsc", "Price Up", {120.f, 44.f}, {230.f, top});
    search->_btnDesc = Small(*window, "btnDesc", "Price Down", {120.f, 44.f}, {370.f, top});
    // Order matters: ShowPage puts record i of a page into element i, so the top row goes in
    // first.
    for (int i = 0; i < kRows; ++i) {
        search->_lineElements.emplace_back(Row(*window, i));
    }
    const float foot = -kHeight / 2.f + 36.f;
    search->_merchantItems._pageItemsCount = kRows;
    search->_merchantItems._btnPageDown = Small(*window, "btnPageDown", "<", {50.f, 40.f}, {-80.f, foot});
    search->_merchantItems._txtPage =
        engine::ui::MakeLabel(*window, "txtPage", {90.f, 40.f}, {0.f, foot}, 18.f,
                              theme::Text().Aligned(engine::ui::TextAnchor::MiddleCenter), "1/0");
    search->_merchantItems._btnPageUp = Small(*window, "btnPageUp", ">", {50.f, 40.f}, {80.f, foot});
    // ReceivedMerchantItems opens the window once a list has arrived.
    window->SetActive(false);
    return search;
}

}  // namespace game
