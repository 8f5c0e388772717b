/*
 * Builds the bag window, the item tooltip and the bag's button on the game screen, wiring them up
 * by filling the controllers' public fields. BuildInventory places three groups of slots inside
 * the window and stores each widget in _itemList under its slot number, the index by which the
 * controller redraws it. It then calls BuildItemTooltip, which can also be called alone. Creation
 * order matters: the tooltip's column stacks its children in that order, and later siblings draw
 * over earlier ones. The window is switched off last, and the button, which lives outside it,
 * toggles it from then on.
 */
#include "items/inventory/InventoryLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/ItemWindowKit.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

constexpr float kSlot = 72.f;
constexpr float kGap = 8.f;
// The step from one slot's edge to the next: 72 plus 8 is 80, so column 2 starts 160 in. The money
// line and the buttons are measured in it too, and move down if slots grow.
constexpr float kPitch = kSlot + kGap;
constexpr float kCostumeSlot = 56.f;
constexpr float kCostumePitch = kCostumeSlot + kGap;

// Where each worn slot sits on the equipment board: column and row.
struct BoardPlace {
    // The worn slot's number, which is also the widget's index in _itemList.
    std::int32_t slot;
    int column;
    int row;
};
// Three columns by five rows, with the middle of the last row left free. RIGHTHAND at column 0,
// row 2 comes out at 0, 160 within the board. A slot number listed twice would build two widgets
// and keep just the later one in _itemList.
constexpr BoardPlace kBoard[] = {
    {UIInventoryController::RIGHTEAR, 0, 0},  {UIInventoryController::HEAD, 1, 0},
    {UIInventoryController::LEFTEAR, 2, 0},   {UIInventoryController::NECK, 0, 1},
    {UIInventoryController::PAULDRON, 1, 1},  {UIInventoryController::PETSLOT, 2, 1},
    {UIInventoryController::RIGHTHAND, 0, 2}, {UIInventoryController::BELTSLOT, 1, 2},
    {UIInventoryController::LEFTHAND, 2, 2},  {UIInventoryController::RIGHTRING, 0, 3},
    {UIInventoryController::PAD, 1, 3},       {UIInventoryController::LEFTRING, 2, 3},
    {UIInventoryController::GLOVE, 0, 4},     {UIInventoryController::FOOT, 2, 4},
};

// Uses the theme's text style with the alignment changed. The raycast target stays as the style
// has it, so callers whose label must not catch the pointer switch it off on the returned text.
engine::ui::Text* Caption(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, float font,
                          const std::string& text,
                          engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleLeft) {
    return engine::ui::MakeLabel(parent, name, size, at, font, theme::Text().Aligned(anchor), text);
}

GameObject* TopLeft(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    return TopLeftChild(parent, name, size, offset);
}

// Names the widget after its slot, so slot 5 becomes Slot5. The inner call needs its game::
// prefix: without it the name would resolve to this function, whose second parameter is a number
// and not a string.
UIItemBasev2* SlotAt(GameObject& area, std::int32_t slot, Vector2 offset, float size = kSlot) {
    return game::SlotAt(area, "Slot" + std::to_string(slot), offset, size);
}

// The holder takes the offset from the parent's top left corner, and the button sits in it at the
// same size with no offset of its own.
engine::ui::Button* FunctionButton(GameObject& parent, const std::string& name, const std::string& caption,
                                   Vector2 size, Vector2 offset) {
    GameObject* holder = TopLeft(parent, name + "Place", size, offset);
    engine::ui::Button* button =
        engine::ui::MakeButton(*holder, name, caption, size, {}, theme::Button(theme::Action::Normal, 18.f));
    return button;
}

// Makes an empty line for one of the tooltip's columns. The width starts at 0 because Column
// stretches its children, and the height at 1.3 times the font size, 23.4 for size 18.
engine::ui::Text* TooltipText(GameObject& parent, const std::string& name, float font,
                              engine::ui::Text::FontStyle style = engine::ui::Text::FontStyle::Normal) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->SetSizeDelta({0.f, font * 1.3f});
    engine::ui::TextStyle look = theme::Text().Aligned(engine::ui::TextAnchor::UpperLeft);
    look.raycastTarget = false;
    look.fontStyle = style;
    engine::ui::Text* text = engine::ui::AddText(*object, font, look);
    text->SetRaycastTarget(false);
    return text;
}

// The column controls its children's height, so the LayoutElement's preferred height is what keeps
// the rule 2 high. The width of 10 is a starting value that the column stretches.
engine::ui::Image* Separator(GameObject& parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->SetSizeDelta({10.f, 2.f});
    object->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 2.f;
    engine::ui::Image* image = engine::ui::AddImage(*object, palette::kGoldDark);
    image->SetRaycastTarget(false);
    return image;
}

// Gives children the full width and their own preferred height. With height expansion on, spare
// room would be shared out between the lines instead of leaving them packed together.
engine::ui::VerticalLayoutGroup* Column(GameObject& object, float spacing) {
    auto* column = object.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    column->SetSpacing(spacing);
    return column;
}

}  // namespace

// Creates the parts in the order they appear on screen: header, custom message, duration, stats,
// description, buttons. Inserting a part elsewhere in the code moves it on the tooltip as well.
// The parent given here is remembered as _defaultParent.
UIItemTooltipController* BuildItemTooltip(GameObject& parent) {
    constexpr float kWidth = 460.f;
    GameObject* root = GameObject::Create("ItemTooltip", &parent);
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({kWidth, 100.f});
    // With the pivot in the top right corner the tooltip grows to the left and downwards, so
    // longer content does not shift its top edge.
    rect->SetPivot({1.f, 1.f});
    // Drawn over the panel it is shown in, whatever comes after its host slot.
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(40);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Image* background = engine::ui::AddImage(*root, palette::kPanel, theme::Panel().sprite);
    auto* column = Column(*root, 6.f);
    column->SetPadding({16.f, 16.f, 14.f, 14.f});
    auto* fitter = root->AddComponent<engine::ui::ContentSizeFitter>();
    // The height follows the content, which makes the 100 set above a starting value; the width
    // stays at 460.
    fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;

    auto* tooltip = root->AddComponent<UIItemTooltipController>();
    tooltip->_canvasGroup = group;
    tooltip->_rectTransform = rect;
    tooltip->_imgItemBG = background;
    tooltip->_defaultParent = &parent;
    // The six backgrounds by kind: plain, middle, high, unique, scroll, accessory or store.
    tooltip->_itemBgSprites.assign(6, theme::Panel().sprite);

    GameObject* header = GameObject::Create("Header", root);
    header->AddComponent<RectTransform>()->SetSizeDelta({0.f, 80.f});
    // The header places its children by anchors and has no layout group, so it reports no
    // preferred height of its own. Without this element the column would collapse it.
    header->AddComponent<engine::ui::LayoutElement>()->preferredHeight = 80.f;
    UIItemBasev2* picture = MakeItemSlot(*header, "TooltipItem", 72.f);
    auto* pictureRect = RectTransform::Of(picture->gameObject());
    pictureRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    pictureRect->SetPivot({0.f, 0.5f});
    pictureRect->SetAnchoredPosition({0.f, 0.f});
    picture->_imgIcon->SetRaycastTarget(false);
    tooltip->_itemBase = picture;
    engine::ui::Text* name = Caption(*header, "txtItemName", {kWidth - 130.f, 34.f}, {46.f, 16.f}, 22.f, "");
    name->SetFontStyle(engine::ui::Text::FontStyle::Bold);
    name->SetRaycastTarget(false);
    tooltip->_txtItemName = name;
    engine::ui::Text* type =
        Caption(*header, "txtItemGrade", {kWidth - 130.f, 28.f}, {46.f, -18.f}, 18.f, "");
    type->SetRaycastTarget(false);
    tooltip->_txtItemGrade = type;
    GameObject* closeHolder = engine::ui::MakeChild(*header, "CloseHolder", {36.f, 36.f});
    auto* closeRect = RectTransform::Of(*closeHolder);
    closeRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    closeRect->SetPivot({1.f, 1.f});
    closeRect->SetAnchoredPosition({0.f, 0.f});
    tooltip->_btnClose = engine::ui::MakeButton(*closeHolder, "btnClose", "X", {36.f, 36.f}, {},
                                                theme::Button(theme::Action::Refuse, 18.f));

    // _imgLines is filled in screen order: 0 above the custom message, 1 below the stats, 2 below
    // the description. Whatever picks a rule by index relies on that.
    tooltip->_imgLines.push_back(Separator(*root, "Line0"));
    tooltip->_txtCustomMessage = TooltipText(*root, "txtCustomMessage", 18.f);
    tooltip->_txtDuration = TooltipText(*root, "txtDuration", 18.f);
    GameObject* stats = GameObject::Create("Stats", root);
    stats->AddComponent<RectTransform>();
    Column(*stats, 2.f);
    tooltip->_statContainer = stats;
    // Room for every line an item can have: stats, requirements, set bonuses and the expiry.
    for (int i = 0; i < 45; ++i) {
        engine::ui::Text* line = TooltipText(*stats, "txtStat" + std::to_string(i), 18.f);
        // Inactive children take no room in a layout group, so unused lines leave no gaps and do
        // not stretch the tooltip. A line must be activated as well as given its text.
        line->gameObject().SetActive(false);
        tooltip->_txtStats.push_back(line);
    }
    tooltip->_imgLines.push_back(Separator(*root, "Line1"));
    tooltip->_txtDescription = TooltipText(*root, "txtDescription", 17.f);
    tooltip->_imgLines.push_back(Separator(*root, "Line2"));

    GameObject* buttons = GameObject::Create("Buttons", root);
    buttons->AddComponent<RectTransform>()->SetSizeDelta({0.f, 44.f});
    auto* row = buttons->AddComponent<engine::ui::GridLayoutGroup>();
    // Three cells fit a row: 3 times 136 plus 2 gaps of 6 is 420, within the 460 wide panel less
    // its side padding. All seven buttons together need three rows, 132 high, and the fitter below
    // sizes the grid to the rows in use.
    row->cellSize = {136.f, 40.f};
    row->spacing = {6.f, 6.f};
    auto* rowFit = buttons->AddComponent<engine::ui::ContentSizeFitter>();
    rowFit->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    const std::pair<BtnActionData*, const char*> actions[] = {
        {&tooltip->_btnEquip, "Equip"},     {&tooltip->_btnRemove, "Remove"},
        {&tooltip->_btnUnEquip, "Unequip"}, {&tooltip->_btnExchange, "Exchange"},
        {&tooltip->_btnUseSelf, "Use"},     {&tooltip->_btnUseTarget, "Use on Target"},
        {&tooltip->_btnCustom, ""},
    };
    for (const auto& [data, caption] : actions) {
        engine::ui::Text* label = nullptr;
        // The object takes its name from the caption, spaces included, so "Use on Target" gives
        // "btnUse on Target". The custom button has no caption yet and is named btnCustom instead.
        const std::string objectName = std::string("btn") + (caption[0] != '\0' ? caption : "Custom");
        data->_btn = engine::ui::MakeButton(*buttons, objectName, caption, {136.f, 40.f}, {},
                                            theme::Button(theme::Action::Main, 17.f), &label);
        // Comparing addresses picks out the custom button. Its label is kept because its text has
        // to be filled in after the build.
        if (data == &tooltip->_btnCustom) {
            tooltip->_txtCustom = label;
        }
    }
    return tooltip;
}

InventoryParts BuildInventory(GameObject& interfaceRoot) {
    InventoryParts parts;
    constexpr float kWidth = 900.f;
    constexpr float kHeight = 700.f;
    GameObject* window = engine::ui::MakePanel(interfaceRoot, "UIInventory", {kWidth, kHeight}, {380.f, 20.f},
                                               theme::Panel(), std::string("Inventory"));
    auto* frame = window->AddComponent<UIWindow>();
    auto* bag = window->AddComponent<UIInventoryController>();
    parts.inventory = bag;

    // Created before the slots so that it is drawn beneath them.
    engine::ui::Image* nation = engine::ui::AddImage(
        *TopLeft(*window, "NationBG", {276.f, 560.f}, {16.f, 60.f}), palette::kPanelDeep);
    nation->SetRaycastTarget(false);
    bag->_imgNationBG = nation;
    bag->_nationBgSprites = {nullptr, nullptr};

    // Sized once and indexed by slot number, so the slots placed below must all be lower than
    // kSpareSlot. Entries that no group fills stay empty handles, which RedrawSlot skips.
    bag->_itemList.resize(static_cast<std::size_t>(UIInventoryController::kSpareSlot));
    GameObject* board = TopLeft(*window, "Equipment", {3 * kPitch, 5 * kPitch}, {30.f, 72.f});
    for (const BoardPlace& place : kBoard) {
        bag->_itemList[static_cast<std::size_t>(place.slot)] =
            SlotAt(*board, place.slot, {place.column * kPitch, place.row * kPitch});
    }
    GameObject* costumes =
        TopLeft(*window, "Costumes", {4 * kPitch, 2 * kPitch}, {30.f, 72.f + 5 * kPitch + 8.f});
    for (std::int32_t slot = UIInventoryController::CWING; slot <= UIInventoryController::TATTO; ++slot) {
        // Relies on the costume slots being numbered without gaps from CWING to TATTO. For k = 5
        // the place is column 1, row 1, an offset of 64, 64.
        const int k = slot - UIInventoryController::CWING;
        bag->_itemList[static_cast<std::size_t>(slot)] =
            SlotAt(*costumes, slot, {(k % 4) * kCostumePitch, (k / 4) * kCostumePitch}, kCostumeSlot);
    }
    GameObject* pack = TopLeft(*window, "Bag", {7 * kPitch, 4 * kPitch}, {310.f, 72.f});
    for (std::int32_t slot = UIInventoryController::kBagFirst; slot <= UIInventoryController::kBagLast;
         ++slot) {
        // Seven to a row: k = 9 is column 2, row 1, an offset of 160, 80.
        const int k = slot - UIInventoryController::kBagFirst;
        bag->_itemList[static_cast<std::size_t>(slot)] =
            SlotAt(*pack, slot, {(k % 7) * kPitch, (k / 7) * kPitch});
    }

    // The money line and the bag's functions under the slots.
    engine::ui::Text* coinsLabel =
        Caption(*TopLeft(*window, "CoinsPlace", {120.f, 36.f}, {310.f, 72.f + 4 * kPitch + 12.f}),
                "CoinsLabel", {120.f, 36.f}, {}, 20.f, "Coins");
    coinsLabel->SetRaycastTarget(false);
    engine::ui::Text* coins =
        Caption(*TopLeft(*window, "CoinValuePlace", {300.f, 36.f}, {430.f, 72.f + 4 * kPitch + 12.f}),
                "txtCoin", {300.f, 36.f}, {}, 22.f, "0", engine::ui::TextAnchor::MiddleRight);
    coins->SetRaycastTarget(false);
    bag->_txtCoin = coins;
    // The four bag rows end at 72 plus 320, which is 392. The money line takes 404 to 440, this
    // row of buttons starts at 452 and the magic bag row at 508.
    const float buttonsTop = 72.f + 4 * kPitch + 60.f;
    bag->_btnArrange = FunctionButton(*window, "btnArrange", "Arrange", {130.f, 44.f}, {310.f, buttonsTop});
    bag->_btnRefund = FunctionButton(*window, "btnRefund", "Refund", {130.f, 44.f}, {450.f, buttonsTop});
    bag->_btnCrossExchange =
        FunctionButton(*window, "btnCrossExchange", "Cross", {130.f, 44.f}, {590.f, buttonsTop});
    bag->_btnItemDismember =
        FunctionButton(*window, "btnItemDismember", "Dismember", {130.f, 44.f}, {730.f, buttonsTop});
    bag->_btnExtraOpen =
        FunctionButton(*window, "btnExtraOpen", "Magic Bag", {170.f, 44.f}, {310.f, buttonsTop + 56.f});
    // Takes exactly the same place as btnExtraOpen, as its counterpart; with both active the later
    // one lies on top.
    bag->_btnExtraClose =
        FunctionButton(*window, "btnExtraClose", "Close Bag", {170.f, 44.f}, {310.f, buttonsTop + 56.f});
    GameObject* magic = TopLeft(*window, "MagicBagPanel", {400.f, 44.f}, {490.f, buttonsTop + 56.f});
    engine::ui::AddImage(*magic, palette::kPanelDeep)->SetRaycastTarget(false);
    bag->_magicbagPanel = magic;
    engine::ui::Text* timer = Caption(*magic, "txtMagicBagTimer", {380.f, 40.f}, {}, 18.f, "",
                                      engine::ui::TextAnchor::MiddleCenter);
    timer->SetRaycastTarget(false);
    bag->_txtMagicBagTimer = timer;

    GameObject* remove = TopLeft(*window, "RemoveArea", {240.f, 90.f}, {16.f, kHeight - 104.f});
    // Left as a raycast target, unlike the window's other backing pictures, so that the pointer
    // can find the drop area. The caption over it is switched off for the same reason.
    engine::ui::AddImage(*remove, engine::Color{0.45f, 0.12f, 0.10f, 0.85f});
    Caption(*remove, "RemoveCaption", {240.f, 90.f}, {}, 20.f, "Drop here to remove",
            engine::ui::TextAnchor::MiddleCenter)
        ->SetRaycastTarget(false);
    bag->_itemRemoveArea = remove->AddComponent<UIMoveArea>();
    // Starts hidden, so it has to be activated before something can be dropped on it.
    remove->SetActive(false);

    frame->_btnClose = itemkit::CloseButton(*window);
    // Follows the pointer during a drag; never in the way of the slot under it.
    bag->_imgDraggingIcon = itemkit::DraggingIcon(*window, kSlot);

    // Hung under the interface and not under the window, so closing the bag does not deactivate it
    // for other panels.
    parts.tooltip = BuildItemTooltip(interfaceRoot);

    // The bag's own button on the game screen, for a screen without a task bar.
    GameObject* opener = engine::ui::MakeChild(interfaceRoot, "BagButtonPlace", {120.f, 56.f});
    auto* openerRect = RectTransform::Of(*opener);
    openerRect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    openerRect->SetPivot({1.f, 0.f});
    openerRect->SetAnchoredPosition({-24.f, 24.f});
    engine::ui::Button* open = engine::ui::MakeButton(*opener, "btnBag", "Bag", {120.f, 56.f}, {},
                                                      theme::Button(theme::Action::Main, 22.f));
    // The listener holds a handle instead of the raw pointer: once the window is destroyed the
    // handle yields null and a click does nothing.
    engine::Handle<UIWindow> handle(frame);
    open->onClick.AddListener([handle] {
        if (UIWindow* w = handle.get()) {
            if (w->IsShown()) {
                w->Close();
            } else {
                w->Open();
            }
        }
    });
    parts.bagButton = &open->gameObject();
    bag->_btnOpenBag = open;
    window->SetActive(false);
    return parts;
}

}  // namespace game
