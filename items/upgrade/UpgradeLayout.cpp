/*
 * Builds the upgrade and dismember windows as object trees under the interface root and hands
 * their widgets to the controllers by writing straight into the controllers' fields. The item and
 * accessory windows share one layout: bag widgets on the left, a clipped stage on the right, then
 * the rate, the cost and three buttons below it. The fast and dismember windows lay out their own
 * slot rows instead of a stage. The builders record their controllers in one UpgradeParts, and
 * three of them also return a window frame, which the choice window needs, so that one is built
 * after them. The windows are left inactive at the end of their builders.
 */
#include "items/upgrade/UpgradeLayout.h"

#include <string>
#include <vector>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/dismember/UIItemDismemberController.h"
#include "items/inventory/UIInventoryController.h"
#include "items/inventory/UIInventoryItemsLoader.h"
#include "items/upgrade/MagicAnvilBehaviour.h"
#include "items/upgrade/MagicAnvilController.h"
#include "items/upgrade/UIAccessoryUpgradeController.h"
#include "items/upgrade/UIFastItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeSelect.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/ItemWindowKit.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

using itemkit::ActionButton;
using itemkit::BagWidgets;
using itemkit::Caption;
using itemkit::kPitch;
using itemkit::kSlot;
using itemkit::SlotRow;
using itemkit::Window;

// Sizes shared by the windows. The right-hand column starts at kWidth - kStageWidth - 40, which is
// 1040 - 440 - 40 = 560, and ends at 1000, so changing either width moves the whole column in the
// four large windows.
constexpr float kWidth = 1040.f;
constexpr float kHeight = 600.f;
constexpr float kStageWidth = 440.f;
// Twice the cover travel, because two covers of half this height must meet in the middle when
// closed and clear the stage completely when open. It has to follow the controller's constant and
// not be set on its own.
constexpr float kStageHeight = 2.f * UIItemUpgradeController::kCoverTravel;
constexpr int kLineFrames = 12;

// The line drawn across the stage: a bar that grows from the middle, gold for a success and red
// for a failure.
std::vector<engine::ui::SpritePtr> LineSprites(const std::string& name, engine::Color color) {
    // The frames are made in memory at 96 by 6 pixels. 96 divides evenly by 2 * kLineFrames, so
    // the bar grows by the same amount in each frame; another pair of values could round unevenly.
    constexpr int kW = 96;
    constexpr int kH = 6;
    std::vector<engine::ui::SpritePtr> frames;
    for (int f = 0; f < kLineFrames; ++f) {
        // A fresh buffer of zeros per frame: pixels that the loops below don't touch keep alpha 0
        // and stay transparent.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW * kH * 4), 0);
        // Half the bar's width in pixels. Frame 0 gives 1 * 96 / 24 = 4, so columns 44 to 51 are
        // filled; frame 11 gives 12 * 96 / 24 = 48, the full width.
        const int half = (f + 1) * kW / (2 * kLineFrames);
        for (int y = 0; y < kH; ++y) {
            for (int x = kW / 2 - half; x < kW / 2 + half; ++x) {
                // Byte offset of the pixel, rows first and four bytes a pixel: x = 44, y = 1 gives
                // (96 + 44) * 4 = 560.
                const std::size_t at = static_cast<std::size_t>((y * kW + x) * 4);
                rgba[at] = static_cast<std::uint8_t>(color.r * 255.f);
                rgba[at + 1] = static_cast<std::uint8_t>(color.g * 255.f);
                rgba[at + 2] = static_cast<std::uint8_t>(color.b * 255.f);
                rgba[at + 3] = 255;
            }
        }
        // The frame number is added to the name, so the frames run from name0 to name11. The
        // buffer is moved out, which is fine because the next round makes its own.
        frames.push_back(engine::ui::Sprite::FromPixels(name + std::to_string(f), kW, kH, std::move(rgba)));
    }
    return frames;
}

// The covers, the line and the result slot with its button, inside a stage that clips the covers
// when they are apart; the window's slots go on the stage too.
template <class Window>
GameObject* Stage(GameObject& window, Window& controller) {
    // The stage is placed from the window's top left corner at {560, 80}; RunControls repeats the
    // 80 to find the stage's lower edge, so the two must change together.
    GameObject* stage =
        TopLeftChild(window, "Stage", {kStageWidth, kStageHeight}, {kWidth - kStageWidth - 40.f, 80.f});
    // The backdrop is only decoration, so it must not catch pointer events.
    engine::ui::AddImage(*stage, palette::kPanelDeep)->SetRaycastTarget(false);
    stage->AddComponent<engine::ui::RectMask2D>();

    UIItemBasev2* result = MakeItemSlot(*stage, "ResultItem", kSlot + 8.f, {140.f, 0.f});
    controller._resultItemBase = result;
    // The button has the same size and position as the result slot, so a click on the result
    // reaches the button once it is shown.
    engine::ui::Button* resultButton =
        engine::ui::MakeButton(*stage, "btnResultItem", "", {kSlot + 8.f, kSlot + 8.f}, {140.f, 0.f},
                               theme::Button(theme::Action::Normal, 14.f));
    // The face is made fully transparent instead of being removed, so the slot shows through while
    // the button keeps its image.
    if (auto* face = resultButton->gameObject().GetComponent<engine::ui::Image>()) {
        face->SetColor(engine::Color{1.f, 1.f, 1.f, 0.f});
    }
    // Starts inactive, because there is no result to click yet; the controller gets the pointer
    // and can switch it on.
    resultButton->gameObject().SetActive(false);
    controller._btnResultItem = resultButton;
    return stage;
}

// Here and in the other templates, Window is the controller's type and hides itemkit::Window. Both
// callers make their slots first, so the covers and the line become later children of the stage
// than the slots they have to cover.
template <class Window>
void Covers(GameObject& stage, Window& controller) {
    // Makes one cover of half the stage's height. The pivot is on the edge that faces the middle,
    // so the y position is that edge's distance from the centre line.
    auto cover = [&stage](const char* name, Vector2 pivot, float y) {
        GameObject* object = engine::ui::MakeChild(stage, name, {kStageWidth, kStageHeight / 2.f});
        auto* rect = RectTransform::Of(*object);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition({0.f, y});
        engine::ui::AddImage(*object, palette::kStone)->SetRaycastTarget(false);
        return rect;
    };
    // The open position: the upper cover's bottom edge is at +kCoverTravel, the stage's top edge,
    // so the whole cover lies outside and the mask clips it. The lower one mirrors this. Bringing
    // both to y = 0 makes them meet and fill the stage.
    controller._coverUpper = cover("CoverUpper", {0.5f, 0.f}, UIItemUpgradeController::kCoverTravel);
    controller._coverBottom = cover("CoverBottom", {0.5f, 1.f}, -UIItemUpgradeController::kCoverTravel);
    // 40 units narrower than the stage, which leaves 20 free at both ends. It is inactive and
    // plain white until a frame from one of the two sprite lists is put on it.
    GameObject* line = engine::ui::MakeChild(stage, "Line", {kStageWidth - 40.f, 12.f});
    engine::ui::Image* lineImage = engine::ui::AddImage(*line, engine::Color::white());
    lineImage->SetRaycastTarget(false);
    line->SetActive(false);
    controller._lineImage = lineImage;
    controller._successLineSprites = LineSprites("line_success", palette::kGoldLight);
    controller._failLineSprites = LineSprites("line_fail", engine::Color::FromBytes(220, 70, 60));
}

// Fills the strip below the stage, 16 units under it. The value texts start at left + 240 and are
// 200 wide, so their right-aligned ends line up with the stage's right edge at left + 440. Both
// values show "-" until the controller writes a real one.
template <class Window>
void RunControls(GameObject& window, Window& controller) {
    const float left = kWidth - kStageWidth - 40.f;
    const float top = 80.f + kStageHeight + 16.f;
    Caption(window, "RateLabel", {200.f, 32.f}, {left, top}, 20.f, "Success Rate");
    controller._txtUpgradeRate = Caption(window, "txtUpgradeRate", {200.f, 32.f}, {left + 240.f, top}, 20.f,
                                         "-", engine::ui::TextAnchor::MiddleRight);
    Caption(window, "CostLabel", {200.f, 32.f}, {left, top + 40.f}, 20.f, "Coins");
    controller._txtNeedCoins = Caption(window, "txtNeedCoins", {200.f, 32.f}, {left + 240.f, top + 40.f},
                                       20.f, "-", engine::ui::TextAnchor::MiddleRight);
    controller._btnOK = ActionButton(window, "btnOK", "Upgrade", {left, top + 96.f}, theme::Action::Main);
    controller._btnPreview =
        ActionButton(window, "btnPreview", "Preview", {left + 145.f, top + 96.f}, theme::Action::Normal);
    controller._btnCancel =
        ActionButton(window, "btnCancel", "Cancel", {left + 290.f, top + 96.f}, theme::Action::Refuse);
}

template <class Window>
void DraggingIcon(GameObject& window, Window& controller) {
    controller._imgDraggingItemIcon = itemkit::DraggingIcon(window);
}

// Returns the frame that Window fills in through its last argument; the controller goes out
// through parts.
UIWindow* BuildItemWindow(GameObject& root, UpgradeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = Window(root, "UIItemUpgrade", "Item Upgrade", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIItemUpgradeController>();
    parts.item = controller;
    controller->_inventoryItems = BagWidgets(*window);
    GameObject* stage = Stage(*window, *controller);
    controller->_upgradeItemBase = MakeItemSlot(*stage, "UpgradeItem", kSlot + 8.f, {-120.f, 44.f});
    // The three material slots get x = -200, -120 and -40, so the item's slot at x = -120 sits
    // centred above them and the result slot at 140 stays clear on the right.
    for (int k = 0; k < 3; ++k) {
        controller->_scrollItembaseList.emplace_back(
            MakeItemSlot(*stage, "Material" + std::to_string(k), kSlot, {-200.f + k * 80.f, -56.f}));
    }
    Covers(*stage, *controller);
    RunControls(*window, *controller);
    DraggingIcon(*window, *controller);
    window->SetActive(false);
    return frame;
}

// Same steps as the item window, with a row of accessories and two scroll slots in place of one
// item and its materials.
UIWindow* BuildAccessoryWindow(GameObject& root, UpgradeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = Window(root, "UIAccessoryUpgrade", "Accessory Upgrade", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIAccessoryUpgradeController>();
    parts.accessory = controller;
    // A drag released anywhere over the window counts as a drop into it.
    controller->_moveArea = window->AddComponent<UIMoveArea>();
    controller->_inventoryItems = BagWidgets(*window);
    GameObject* stage = Stage(*window, *controller);
    // The number of slots comes from the controller's own container, so the loop fills it without
    // resizing. Steps of 80 give x = -200, -120, -40, and the scrolls below at -160 and -80 sit
    // between those columns.
    for (std::size_t k = 0; k < controller->_upgradeItemBases.size(); ++k) {
        controller->_upgradeItemBases[k] =
            MakeItemSlot(*stage, "Accessory" + std::to_string(k), kSlot, {-200.f + k * 80.f, 44.f});
    }
    controller->_scrollItemBase = MakeItemSlot(*stage, "Scroll", kSlot, {-160.f, -56.f});
    controller->_extraScrollItemBase = MakeItemSlot(*stage, "ExtraScroll", kSlot, {-80.f, -56.f});
    Covers(*stage, *controller);
    RunControls(*window, *controller);
    DraggingIcon(*window, *controller);
    window->SetActive(false);
    return frame;
}

// Has no stage, covers or line, so it doesn't use the shared templates; its slots and controls
// stand at fixed offsets in the right-hand column.
UIWindow* BuildFastWindow(GameObject& root, UpgradeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = Window(root, "UIFastItemUpgrade", "Fast Upgrade", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIFastItemUpgradeController>();
    parts.fast = controller;
    controller->_inventoryItemList = BagWidgets(*window);
    const float left = kWidth - kStageWidth - 40.f;
    // The title and the price start empty and are filled through the controller's pointers.
    controller->_txtTittle = Caption(*window, "txtTittle", {kStageWidth, 32.f}, {left, 80.f}, 20.f, "");
    controller->_upgradeItemList = SlotRow(*window, "UpgradeSlot", 8, {left, 124.f});
    Caption(*window, "PriceLabel", {200.f, 32.f}, {left, 290.f}, 20.f, "Coins");
    controller->_txtReqCoin = Caption(*window, "txtReqCoin", {200.f, 32.f}, {left + 240.f, 290.f}, 20.f, "",
                                      engine::ui::TextAnchor::MiddleRight);
    controller->_btnOK = ActionButton(*window, "btnOK", "Upgrade", {left, 350.f}, theme::Action::Main);
    controller->_btnCancel =
        ActionButton(*window, "btnCancel", "Cancel", {left + 290.f, 350.f}, theme::Action::Refuse);
    const itemkit::Marks marks;
    controller->_disableSprite = marks.disabled;
    controller->_successSprite = marks.success;
    controller->_failedSprite = marks.failed;
    window->SetActive(false);
    return frame;
}

// Returns nothing, unlike the three upgrade builders, because the choice window has no entry for
// dismembering; the controller is reached through parts.dismember.
void BuildDismemberWindow(GameObject& root, UpgradeParts& parts) {
    UIWindow* frame = nullptr;
    GameObject* window = Window(root, "UIItemDismember", "Item Dismember", {kWidth, kHeight}, frame);
    auto* controller = window->AddComponent<UIItemDismemberController>();
    parts.dismember = controller;
    controller->_inventoryItemList = BagWidgets(*window);
    const float left = kWidth - kStageWidth - 40.f;
    controller->_txtDescEN = Caption(*window, "txtDescEN", {kStageWidth, 32.f}, {left, 80.f}, 18.f, "");
    controller->_txtDescTR = Caption(*window, "txtDescTR", {kStageWidth, 32.f}, {left, 112.f}, 18.f, "");
    // The vertical offsets are hand-set: four slots at 150 have 78 units before the caption at
    // 228, and eight reward slots at 260 have 156 before the price line at 416. Changing a slot
    // count means moving what stands below it.
    controller->_dismemberItemList = SlotRow(*window, "DismemberSlot", 4, {left, 150.f});
    Caption(*window, "RewardLabel", {kStageWidth, 28.f}, {left, 228.f}, 18.f, "Possible rewards");
    controller->_rewardItemList = SlotRow(*window, "RewardSlot", 8, {left, 260.f});
    Caption(*window, "PriceLabel", {200.f, 32.f}, {left, 416.f}, 20.f, "Coins");
    controller->_txtNeedPrice = Caption(*window, "txtNeedPrice", {200.f, 32.f}, {left + 240.f, 416.f}, 20.f,
                                        "", engine::ui::TextAnchor::MiddleRight);
    controller->_btnOK = ActionButton(*window, "btnOK", "Dismember", {left, 470.f}, theme::Action::Main);
    controller->_btnHelpLink =
        ActionButton(*window, "btnHelpLink", "Help", {left + 145.f, 470.f}, theme::Action::Normal);
    controller->_btnCancel =
        ActionButton(*window, "btnCancel", "Cancel", {left + 290.f, 470.f}, theme::Action::Refuse);
    controller->_btnOpenDetail =
        ActionButton(*window, "btnOpenDetail", "Details", {24.f, 470.f}, theme::Action::Normal);
    // The detail panel lies on the left side and is made after the bag widgets. Its image keeps
    // catching the pointer, unlike the stage's, so clicks on it don't go to what lies behind.
    GameObject* detail = TopLeftChild(*window, "DetailPanel", {7 * kPitch, 200.f}, {24.f, 80.f});
    engine::ui::AddImage(*detail, palette::kPanelDeep);
    Caption(*detail, "DetailText", {7 * kPitch - 20.f, 120.f}, {10.f, 10.f}, 18.f,
            "Each item is broken into one of the rewards shown, at the chance shown.");
    // A child of the panel, so it appears and disappears with it; btnOpenDetail is a child of the
    // window and stays available while the panel is hidden.
    controller->_btnCloseDetail =
        ActionButton(*detail, "btnCloseDetail", "Close", {10.f, 140.f}, theme::Action::Normal);
    detail->SetActive(false);
    controller->_detailPanel = detail;
    const itemkit::Marks marks;
    controller->_disableSprite = marks.disabled;
    controller->_successSprite = marks.success;
    controller->_failedSprite = marks.failed;
    window->SetActive(false);
}

// Takes the frames of the three windows it can open, so they must exist before this runs.
void BuildSelect(GameObject& root, UpgradeParts& parts, UIWindow* item, UIWindow* accessory, UIWindow* fast) {
    UIWindow* frame = nullptr;
    GameObject* window = Window(root, "UIItemUpgradeSelect", "Magic Anvil", {420.f, 300.f}, frame);
    auto* select = window->AddComponent<UIItemUpgradeSelect>();
    parts.select = select;
    // MakeButton is given no position, so the button is centred in a holder of its own size, and
    // the holder is what gets placed from the top left corner. The rows are 70 apart and 52 high,
    // which leaves gaps of 18.
    auto choice = [window](const char* name, const char* caption, float y) {
        GameObject* place = TopLeftChild(*window, std::string(name) + "Place", {300.f, 52.f}, {60.f, y});
        return engine::ui::MakeButton(*place, name, caption, {300.f, 52.f}, {},
                                      theme::Button(theme::Action::Main, 20.f));
    };
    select->_btnItemUpgrade = choice("btnItemUpgrade", "Item Upgrade", 70.f);
    select->_btnAccessoryUpgrade = choice("btnAccessoryUpgrade", "Accessory Upgrade", 140.f);
    select->_btnFastItemUpgrade = choice("btnFastItemUpgrade", "Fast Upgrade", 210.f);
    select->_itemUpgradeWindow = item;
    select->_accessoryUpgradeWindow = accessory;
    select->_fastItemUpgradeWindow = fast;
    window->SetActive(false);
}

}  // namespace

// The returned pointers are plain ones to components in the tree under interfaceRoot, so they are
// of use only while that tree lives.
UpgradeParts BuildItemUpgrade(GameObject& interfaceRoot) {
    UpgradeParts parts;
    // The templates are registered before the effects controller is created; keep this order. The
    // controller's object is not switched off here, unlike the windows.
    MagicAnvilBehaviour::RegisterTemplates();
    parts.anvil =
        engine::GameObject::Create("MagicAnvilEffects", &interfaceRoot)->AddComponent<MagicAnvilController>();
    UIWindow* item = BuildItemWindow(interfaceRoot, parts);
    UIWindow* accessory = BuildAccessoryWindow(interfaceRoot, parts);
    UIWindow* fast = BuildFastWindow(interfaceRoot, parts);
    BuildSelect(interfaceRoot, parts, item, accessory, fast);
    BuildDismemberWindow(interfaceRoot, parts);
    return parts;
}

}  // namespace game
