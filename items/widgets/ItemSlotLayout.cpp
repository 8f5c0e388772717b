/*
 * Builds item slots and places children by their top left corner for the item windows. A slot is a
 * square well with stacked image layers and two labels, all stretched over it, and its
 * UIItemBasev2 gets pointers to them. The slot starts out looking empty, and the widget's owner
 * turns layers on later. SlotAt combines the two jobs by stretching a slot inside a holder placed
 * from the top left.
 */
#include "items/widgets/ItemSlotLayout.h"

#include "core/ui/theme/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/widgets/UIItemBasev2.h"

namespace game {

namespace {

// A slot's well stands out from the panels it sits on, so an empty slot still shows.
constexpr engine::Color kWell = engine::Color::FromBytes(36, 43, 58);

// Adds one image layer that follows the slot's size, drawn inset units in from all four sides: an
// inset of 5 in a slot of 60 leaves 50 by 50, and 0 covers the slot.
engine::ui::Image* Part(engine::GameObject& slot, const char* name, engine::Color color, float inset) {
    engine::GameObject* object = engine::ui::MakeStretchedChild(slot, name);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    engine::ui::Image* image = engine::ui::AddImage(*object, color);
    image->SetRaycastTarget(false);
    return image;
}

// Adds a bold label over the whole slot with a small margin; the anchor decides which corner the
// text sits in. It ignores the pointer, so the well below still gets it.
engine::ui::Text* Label(engine::GameObject& slot, const char* name, float size,
                        engine::ui::TextAnchor anchor) {
    engine::GameObject* object = engine::ui::MakeStretchedChild(slot, name);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetOffsetMin({4.f, 2.f});
    rect->SetOffsetMax({-4.f, -2.f});
    engine::ui::TextStyle style;
    style.color = palette::kInk;
    style.alignment = anchor;
    style.raycastTarget = false;
    style.fontStyle = engine::ui::Text::FontStyle::Bold;
    return engine::ui::AddText(*object, size, style);
}

}  // namespace

// The order of the calls is the order of the children, so the frame comes after the icon and the
// labels come last. Keep it when adding a layer.
UIItemBasev2* MakeItemSlot(engine::GameObject& parent, const std::string& name, float size,
                           engine::Vector2 position) {
    engine::GameObject* slot = engine::ui::MakeChild(parent, name, {size, size}, position);
    // The well takes the pointer; everything drawn over it lets it through.
    engine::ui::AddImage(*slot, kWell);
    auto* widget = slot->AddComponent<UIItemBasev2>();
    widget->_imgItemBG = Part(*slot, "BG", palette::kStone, 2.f);
    widget->_imgIcon = Part(*slot, "ItemIcon", engine::Color::white(), 5.f);
    // The icon is hidden by disabling its image while its object stays active; the layers in the
    // loop below are hidden by deactivating their objects. Code that shows a layer has to undo the
    // matching one.
    widget->_imgIcon->SetEnabled(false);
    widget->_imgItemFrame = Part(*slot, "Frame", palette::kRim, 0.f);
    widget->_imgItemFlagMask = Part(*slot, "imgItemFlagMask", engine::Color{0.9f, 0.2f, 0.2f, 0.35f}, 2.f);
    widget->_imgExtraImage = Part(*slot, "ExtraImage", engine::Color::white(), 2.f);
    widget->_imgItemExtraIcon = Part(*slot, "ExpiryMark", palette::kGoldLight, 0.f);
    // Part stretches the mark over the slot, so it is pinned to the top left corner here. With
    // both anchors on one point the size delta is the actual size, a quarter of the slot: 16 for a
    // slot of 64.
    if (auto* mark = engine::ui::RectTransform::Of(widget->_imgItemExtraIcon->gameObject())) {
        mark->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        mark->SetPivot({0.f, 1.f});
        mark->SetSizeDelta({size * 0.25f, size * 0.25f});
        mark->SetAnchoredPosition({2.f, -2.f});
    }
    widget->_txtCount = Label(*slot, "txtCount", size * 0.24f, engine::ui::TextAnchor::LowerRight);
    widget->_txtItemUpgradeGrade =
        Label(*slot, "txt_itemgrade", size * 0.22f, engine::ui::TextAnchor::UpperRight);
    for (engine::ui::Image* hidden :
         {widget->_imgItemBG.get(), widget->_imgItemFrame.get(), widget->_imgItemFlagMask.get(),
          widget->_imgExtraImage.get(), widget->_imgItemExtraIcon.get()}) {
        hidden->gameObject().SetActive(false);
    }
    return widget;
}

// Offsets count right and down from the parent's top left corner, while anchored y grows upwards,
// hence the sign change: {24, 80} becomes {24, -80}.
engine::GameObject* TopLeftChild(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset) {
    engine::GameObject* object = engine::ui::MakeChild(parent, name, size);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect->SetPivot({0.f, 1.f});
    rect->SetAnchoredPosition({offset.x, -offset.y});
    return object;
}

// The given name goes to the holder, and the slot inside is called "Item". The size is still
// passed on, because the label and mark sizes are worked out from it once and don't follow the
// stretching. To move the slot later, move the holder.
UIItemBasev2* SlotAt(engine::GameObject& area, const std::string& name, engine::Vector2 offset, float size) {
    engine::GameObject* holder = TopLeftChild(area, name, {size, size}, offset);
    UIItemBasev2* widget = MakeItemSlot(*holder, "Item", size);
    engine::ui::StretchRect(widget->gameObject());
    return widget;
}

}  // namespace game
