/*
 * Assembles item windows from child objects, adding panels, labels, buttons and slot widgets to a
 * parent the caller supplies. Most pieces go through TopLeftChild or SlotAt, so their offsets run
 * from the parent's top-left corner, while the close button is anchored to the top-right one.
 * BagWidgets also attaches a loader and hands it the same slot widgets it returns. The functions
 * keep no state, so a second call with the same arguments builds a second set of objects.
 */
#include "items/widgets/ItemWindowKit.h"

#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/UIInventoryController.h"
#include "items/inventory/UIInventoryItemsLoader.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIItemBasev2.h"

namespace game::itemkit {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// Fills an 8 by 8 RGBA buffer with one colour. Channels must lie in 0 to 1, because each is scaled
// by 255 and cut down to a byte: an alpha of 0.45 gives 114.75 and is stored as 114.
engine::ui::SpritePtr Mark(const std::string& name, engine::Color color) {
    constexpr int kSide = 8;
    std::vector<std::uint8_t> rgba;
    for (int k = 0; k < kSide * kSide; ++k) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(color.r * 255.f), static_cast<std::uint8_t>(color.g * 255.f),
                     static_cast<std::uint8_t>(color.b * 255.f), static_cast<std::uint8_t>(color.a * 255.f)});
    }
    return engine::ui::Sprite::FromPixels(name, kSide, kSide, std::move(rgba));
}

engine::ui::Text* Caption(GameObject& parent, const std::string& name, Vector2 size, Vector2 offset,
                          float font, const std::string& text, engine::ui::TextAnchor anchor) {
    GameObject* place = TopLeftChild(parent, name + "Place", size, offset);
    engine::ui::Text* label =
        engine::ui::MakeLabel(*place, name, size, {}, font, theme::Text().Aligned(anchor), text);
    // Keeps the text from catching pointer events meant for whatever lies under it.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* ActionButton(GameObject& parent, const std::string& name, const std::string& caption,
                                 Vector2 offset, theme::Action action) {
    GameObject* place = TopLeftChild(parent, name + "Place", {150.f, 48.f}, offset);
    return engine::ui::MakeButton(*place, name, caption, {150.f, 48.f}, {}, theme::Button(action, 20.f));
}

engine::ui::Button* CloseButton(GameObject& window) {
    GameObject* closeHolder = engine::ui::MakeChild(window, "CloseHolder", {44.f, 40.f});
    auto* closeRect = RectTransform::Of(*closeHolder);
    // Anchor and pivot share the same corner, so the offset of -4, -4 insets the button by 4 units
    // whatever the window's size.
    closeRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    closeRect->SetPivot({1.f, 1.f});
    closeRect->SetAnchoredPosition({-4.f, -4.f});
    return engine::ui::MakeButton(*closeHolder, "btnClose", "X", {44.f, 40.f}, {},
                                  theme::Button(theme::Action::Refuse, 20.f));
}

GameObject* Window(GameObject& root, const std::string& name, const std::string& title, Vector2 size,
                   UIWindow*& frame) {
    GameObject* window = engine::ui::MakePanel(root, name, size, {0.f, 40.f}, theme::Panel(), title);
    // The frame pointer goes out to the caller through the reference, and must be set before the
    // next line stores the button in it.
    frame = window->AddComponent<UIWindow>();
    frame->_btnClose = CloseButton(*window);
    return window;
}

std::vector<engine::Handle<UIItemBasev2>> BagWidgets(GameObject& window) {
    GameObject* pack = TopLeftChild(window, "Bag", {7 * kPitch, 4 * kPitch}, {24.f, 80.f});
    auto* loader = pack->AddComponent<UIInventoryItemsLoader>();
    for (int k = 0; k < UIInventoryController::kBagSize; ++k) {
        UIItemBasev2* widget = SlotAt(*pack, "Slot" + std::to_string(UIInventoryController::kBagFirst + k),
                                      {(k % 7) * kPitch, (k / 7) * kPitch}, kSlot);
        // Known before the loader starts, so a press on the first frame already names its bag slot.
        widget->SlotIndex = UIInventoryController::kBagFirst + k;
        loader->_itemList.emplace_back(widget);
    }
    // The coin line starts 8 units below the last bag line, at 80 + 288 + 8 = 376.
    loader->_txtCoins = Caption(window, "txtCoins", {7 * kPitch, 32.f}, {24.f, 80.f + 4 * kPitch + 8.f}, 20.f,
                                "0", engine::ui::TextAnchor::MiddleRight);
    // The caller gets its own list of handles, which refer to the same widgets as the loader's
    // list.
    return loader->_itemList;
}

// Numbers the names from 0 and wraps after four: k = 5 sits one pitch right of and one pitch below
// the offset. A count of zero gives an empty list.
std::vector<engine::Handle<UIItemBasev2>> SlotRow(GameObject& window, const std::string& name, int count,
                                                  Vector2 offset) {
    std::vector<engine::Handle<UIItemBasev2>> row;
    for (int k = 0; k < count; ++k) {
        row.emplace_back(SlotAt(window, name + std::to_string(k),
                                {offset.x + (k % 4) * kPitch, offset.y + (k / 4) * kPitch}, kSlot));
    }
    return row;
}

engine::ui::Image* DraggingIcon(GameObject& window, float size) {
    GameObject* dragging = engine::ui::MakeChild(window, "DraggingIcon", {size, size});
    engine::ui::Image* icon = engine::ui::AddImage(*dragging, engine::Color::white());
    // The icon lies under the pointer during a drag, so as a raycast target it would hide the drop
    // areas beneath it.
    icon->SetRaycastTarget(false);
    dragging->SetActive(false);
    return icon;
}

}  // namespace game::itemkit
