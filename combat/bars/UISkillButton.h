// One slot of the skill bar: it shows its skill's or quick item's icon, the cooldown sweep and
// seconds, the missing-mana overlay and the item count, uses the skill on a press (or starts
// aiming an area skill with the handle on its circle), equips a quick item, repeats a switched-on
// toggle skill, and offers to end the skill's running buff.
#pragma once

#include <cstdint>

#include "core/items/ItemData.h"
#include "core/ui/widgets/effects/SpriteAnimationController.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

struct SkillData;
struct SkillCooldownData;
class UISkillTreeController;

class UISkillButton : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
public:
    static constexpr float kReadyFxSeconds = 0.1f;
    static constexpr const char* kReadyFxClip = "FX1";
    static constexpr float kHandleLift = 25.0f;
    static inline float SkillRangeAreaSensivity = 200.0f;
    // The slot under the pointer, for skills and items dropped onto the bar.
    static inline engine::Handle<UISkillButton> HoveredSkillButton;

    engine::Handle<engine::ui::Image> _imgCooldown;
    engine::Handle<engine::ui::Text> _txtCooldown;
    engine::Handle<engine::ui::Image> _imgCooldownBg;
    engine::Handle<engine::ui::Text> _txtItemCount;
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::ui::SpritePtr _defaultIcon;
    engine::Handle<engine::ui::Image> _imgNoMana;
    engine::Handle<engine::ui::Image> _imgToggleImage;
    // Plays the ready flash as a cooldown runs out.
    engine::Handle<SpriteAnimationController> _fxAnimationController;
    engine::Handle<engine::ui::Button> _genieLock;
    engine::Handle<engine::ui::Button> _btnRemoveBuff;
    engine::Handle<engine::ui::Image> _imgAreaBase;
    engine::Handle<engine::ui::Image> _imgAreaHandle;
    int SkillButtonIndex = -1;

    SkillData* GetSkillData() const { return skill_; }
    SkillCooldownData* UserSkillCooldownData() const { return cooldown_; }
    ItemDataPtr CurrentItemBase() const { return item_; }
    bool Aiming() const { return _aiming; }
    bool CoolingDown() const { return _coolingDown; }
    bool IsAreaSkill() const;

    void SetSkillData(SkillData* skill);
    void SetItemData(ItemDataPtr item);
    void UpdateInventoryItems();
    void GenieLockToggle(bool show);
    // Ends aiming and hides the aiming circle.
    void CloseArea();
    // Puts the handle above the circle's centre, updates the aim and makes this the aimed button.
    void StartAiming();
    // The aim from the handle's place on its circle; the drag limit is kept for the next drag step.
    void UpdateAim();
    void RefreshRemoveBuff(int32_t skillId, bool added);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The skill tree while its window is open (presses on the bar then move skills), else null.
    static UISkillTreeController* OpenTree();
    void ShowAreaImages(bool on);
    void PressItem();
    void RemoveBuff();
    void WriteEntry(int32_t id);

    SkillData* skill_ = nullptr;
    SkillCooldownData* cooldown_ = nullptr;
    ItemDataPtr item_;
    bool _aiming = false;
    bool _coolingDown = false;
    bool _readyFxPlayed = false;
    float _dragLimit = 0.0f;
    std::size_t buffToken_ = 0;
    bool listening_ = false;
};

}  // namespace game
