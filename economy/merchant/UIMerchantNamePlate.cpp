/*
 * Shows a merchant's name and goods on a plate that follows the merchant across the screen. The
 * builder makes the widgets and fills in the handles; initialisation then publishes two hooks in
 * WorldServices, through which the world sets or closes the merchant. Setting a merchant fills the
 * plate once, while LateUpdate moves it and hides it when the merchant goes. Merchant, anchor and
 * camera are held as handles and checked at each use, since they can disappear between frames.
 */
#include "economy/merchant/UIMerchantNamePlate.h"

#include <algorithm>
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/WorldServices.h"
#include "world/merchant/CSlave.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

constexpr int kIconsPerRow = 6;
constexpr float kIconSize = 40.f;
constexpr float kIconGap = 4.f;
// Six columns of 44 plus 16 give a width of 280; two rows of 44 plus 48 for the name give a height
// of 136. The row count is fixed here, so more than 12 slots would need a taller plate.
constexpr Vector2 kPlateSize{kIconsPerRow * (kIconSize + kIconGap) + 16.f, 2 * (kIconSize + kIconGap) + 48.f};

}  // namespace

void UIMerchantNamePlate::InitializeInstance() {
    engine::Handle<UIMerchantNamePlate> self(this);
    // The hook captures a handle instead of this, so a call after the plate is gone does nothing.
    WorldServices::SetMerchantData = [self](CSlave* slave) {
        if (UIMerchantNamePlate* plate = self.get()) {
            plate->SetMerchantData(slave);
        }
    };
    WorldServices::CloseMerchant = [self] {
        if (UIMerchantNamePlate* plate = self.get()) {
            plate->CloseMerchant();
        }
    };
    // Show has no effect while _plate is empty, so the body must be assigned before this runs for
    // the plate to start hidden.
    Show(false);
}

void UIMerchantNamePlate::OnDestroy() {
    // Only the registered instance withdraws the hooks; a duplicate being destroyed must not cut
    // off the live plate.
    if (instanceSafely() == this) {
        WorldServices::SetMerchantData = nullptr;
        WorldServices::CloseMerchant = nullptr;
    }
}

bool UIMerchantNamePlate::IsShown() const {
    const GameObject* plate = _plate.get();
    return plate != nullptr && plate->activeSelf();
}

// Switches only the body. The root that carries this component is left alone, so hiding the plate
// does not switch off the component itself.
void UIMerchantNamePlate::Show(bool shown) {
    if (GameObject* plate = _plate.get()) {
        plate->SetActive(shown);
    }
}

void UIMerchantNamePlate::SetMerchantData(CSlave* slave) {
    if (slave == nullptr) {
        Show(false);
        return;
    }
    _slave = engine::Handle<CSlave>(slave);
    // Prefers the merchant's own name plate point and falls back to the merchant's object when
    // there is none.
    _anchor = slave->MerchantNamePlateTransform ? slave->MerchantNamePlateTransform
                                                : engine::Handle<GameObject>(&slave->gameObject());
    // Every slot is emptied first, because a merchant with fewer goods than the last one would
    // otherwise leave old icons in the trailing slots.
    for (const auto& icon : _itemBases) {
        if (UIItemBasev2* live = icon.get()) {
            live->Clear();
        }
    }
    // Advances only for records with an item and a count, so goods close up: item, empty, item
    // fills slots 0 and 1.
    std::size_t next = 0;
    for (const MerchantItemData& record : slave->merchantItemDatas) {
        if (record.ItemID == 0 || record.ItemCount == 0) {
            continue;
        }
        if (next >= _itemBases.size()) {
            break;
        }
        if (UIItemBasev2* icon = _itemBases[next++].get()) {
            icon->SetItemData(record.ItemID, record.ItemCount, record.ItemDuration, 0, 0, record.Serial);
        }
    }
    if (engine::ui::Text* name = _txtCharacterName.get()) {
        name->SetText(slave->strUserName);
    }
    Show(true);
    if (!_camera) {
        _camera = engine::Camera::main();
    }
    // Places the plate in the same call, so it does not appear at the previous merchant's position
    // first.
    LateUpdate();
}

void UIMerchantNamePlate::CloseMerchant() {
    _slave = {};
    _anchor = {};
    Show(false);
}

void UIMerchantNamePlate::LateUpdate() {
    CSlave* slave = _slave.get();
    GameObject* anchor = _anchor.get();
    // A merchant marked for destruction counts as gone even while its handle still resolves.
    if (slave == nullptr || slave->destroyPending() || anchor == nullptr) {
        if (IsShown()) {
            Show(false);
        }
        return;
    }
    if (!_camera) {
        _camera = engine::Camera::main();
    }
    const engine::Camera* camera = _camera.get();
    RectTransform* rect = _rectTransform.get();
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    engine::Vector3 p = camera->WorldToScreenPoint(anchor->transform().position());
    if (p.z < 0.0f) {
        // Behind the camera: far off screen rather than mirrored into view.
        p = p * 10000.0f;
    }
    float scale = 1.0f;
    if (const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>(true)) {
        // Screen pixels are divided by the canvas scale to get canvas units: at a factor of 2, the
        // point (800, 600) becomes (400, 300). The lower limit prevents a division by zero.
        scale = std::max(canvas->EffectiveScaleFactor(), 1e-4f);
    }
    rect->SetAnchoredPosition(Vector2{p.x, p.y} / scale);
}

UIMerchantNamePlate* BuildMerchantNamePlate(GameObject& parent) {
    GameObject* root = engine::ui::MakeChild(parent, "UIMerchantNamePlate", kPlateSize);
    RectTransform* rect = RectTransform::Of(*root);
    // Anchoring to the parent's zero corner lets LateUpdate use the scaled screen point directly
    // as the position. The pivot below puts the plate's bottom centre on that point.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.5f, 0.f});
    UIMerchantNamePlate* plate = nullptr;
    engine::Engine::BuildScope scope;
    plate = root->AddComponent<UIMerchantNamePlate>();
    plate->_rectTransform = rect;
    GameObject* body = engine::ui::MakeStretchedChild(*root, "Plate");
    engine::ui::AddImage(*body, {0.1f, 0.08f, 0.12f, 0.78f})->SetRaycastTarget(false);
    plate->_plate = body;
    engine::ui::TextStyle style = theme::Text().Aligned(engine::ui::TextAnchor::MiddleCenter);
    style.raycastTarget = false;
    engine::ui::Text* name = engine::ui::MakeLabel(*body, "txtCharacterName", {kPlateSize.x - 12.f, 30.f},
                                                   {0.f, kPlateSize.y / 2.f - 20.f}, 20.f, style);
    // The owner's name comes from another player: shown as typed, never read as markup.
    name->SetSupportRichText(false);
    plate->_txtCharacterName = name;
    // Centres the row: -(5 * 44) / 2 is -110, so the columns run from -110 to 110. Slot 7 is
    // column 1 of row 1, at x -66 and y 68 - 62 - 44 = -38.
    const float left = -(kIconsPerRow - 1) * (kIconSize + kIconGap) / 2.f;
    for (int i = 0; i < CSlave::kSlotCount; ++i) {
        const int column = i % kIconsPerRow;
        const int row = i / kIconsPerRow;
        const Vector2 at{left + column * (kIconSize + kIconGap),
                         kPlateSize.y / 2.f - 62.f - row * (kIconSize + kIconGap)};
        plate->_itemBases.emplace_back(MakeItemSlot(*body, "Goods" + std::to_string(i), kIconSize, at));
    }
    return plate;
}

}  // namespace game
