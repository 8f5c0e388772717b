/*
 * Builds the seal window from a bag grid and, to its right, a column with the drop area and two
 * buttons, and stores the pieces in UIItemSealController. The drop area's UIMoveArea matters
 * beyond looks: PointerUp reads its hover state to decide whether a released drag reaches the seal
 * slot. Both the window and the code panel end up hidden; showing the window runs OnEnable, which
 * opens the panel until a code has been accepted.
 */
#include "items/seal/SealLayout.h"

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/seal/UIItemSealController.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/ItemWindowKit.h"
#include "items/widgets/UIItemBasev2.h"
#include "items/widgets/UIMoveArea.h"

namespace game {

namespace {

using itemkit::kPitch;
using itemkit::kSlot;

constexpr float kWidth = 860.f;
constexpr float kHeight = 520.f;
constexpr float kBagTop = 80.f;
// The right column starts past seven slot pitches, with 24 before them and 40 after.
constexpr float kRight = 24.f + 7 * kPitch + 40.f;

}  // namespace

UIItemSealController* BuildItemSeal(engine::GameObject& interfaceRoot) {
    UIWindow* frame = nullptr;
    engine::GameObject* window =
        itemkit::Window(interfaceRoot, "UIItemSeal", "Item Seal", {kWidth, kHeight}, frame);
    auto* seal = window->AddComponent<UIItemSealController>();
    seal->_inventoryItems = itemkit::BagWidgets(*window);

    // A drag released anywhere over this area counts as a drop on the seal slot.
    engine::GameObject* area = TopLeftChild(*window, "SealArea", {220.f, 200.f}, {kRight, kBagTop});
    engine::ui::AddImage(*area, palette::kPanelDeep);
    seal->_itemSealArea = area->AddComponent<UIMoveArea>();
    seal->_sealableItem = MakeItemSlot(*area, "SealableItem", kSlot + 16.f, {0.f, 10.f});
    // The hint takes no raycasts, so a pointer over the text still reaches the area beneath it.
    engine::ui::MakeLabel(*area, "SealHint", {200.f, 30.f}, {0.f, -70.f}, 16.f, theme::Text(),
                          "Drop an item here")
        ->SetRaycastTarget(false);

    // The place is positioned from the top left, and the button fills it with no offset. With
    // kBagTop at 80 the buttons start at 300 and 360, below the area that ends at 280.
    auto button = [window](const char* name, const char* caption, float y, theme::Action action) {
        engine::GameObject* place =
            TopLeftChild(*window, std::string(name) + "Place", {220.f, 48.f}, {kRight, y});
        return engine::ui::MakeButton(*place, name, caption, {220.f, 48.f}, {}, theme::Button(action, 20.f));
    };
    seal->_btnSeal = button("btnSeal", "Seal / Unseal", kBagTop + 220.f, theme::Action::Main);
    seal->_btnCancel = button("btnCancel", "Cancel", kBagTop + 280.f, theme::Action::Refuse);
    seal->_movingItemIcon = itemkit::DraggingIcon(*window);

    // Covers the window while the seal code is asked for; the prompt box sits on it.
    engine::GameObject* password = engine::ui::MakeStretchedChild(*window, "ItemSealPasswordPanel");
    engine::ui::AddImage(*password, engine::Color{0.f, 0.f, 0.f, 0.6f});
    password->SetActive(false);
    seal->_itemSealPasswordPanel = password;

    window->SetActive(false);
    return seal;
}

}  // namespace game
