/*
 * Holds one slot's content, either a skill or a quick item, with cooldown_ pointing at the
 * cooldown record for it. Setting the content also writes its id into the bar's table through
 * WriteEntry. While the skill tree is open, presses and drags are handed to it; otherwise a press
 * equips, toggles, casts or starts an aim, a drag moves the aim and the release casts it through
 * UISkillController::UseSkill. Update redraws from the cooldown record and repeats a switched-on
 * toggle skill.
 */
#include "combat/bars/UISkillButton.h"

#include <fmt/format.h>

#include <cmath>

#include "boot/config/RemoteConfigController.h"
#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/items/ItemsController.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

float EquipCooldownSeconds() {
    return static_cast<float>(RemoteConfigController::Values().ItemEquipmentCooldown);
}

bool CompanionRunning() {
    return GenieController::GenieStarted;
}

void SetShown(const engine::Handle<engine::ui::Image>& image, bool shown) {
    if (engine::ui::Image* i = image.get()) {
        i->gameObject().SetActive(shown);
    }
}

}  // namespace

bool UISkillButton::IsAreaSkill() const {
    if (skill_ == nullptr) {
        return false;
    }
    switch (skill_->TargetType) {
        case TargetType::EnemyArea:
        case TargetType::FriendArea:
        case TargetType::PartyFriendsArea:
        case TargetType::ClanFriendsArea:
        case TargetType::TargetEnemyArea:
        case TargetType::TargetFriendArea:
            return true;
        default:
            return false;
    }
}

// Tells the bar what the slot holds, with 0 for empty. The bar marks its table as changed even
// when the id is the same, so a mere redraw has to undo that mark. A button still at index -1
// writes nothing.
void UISkillButton::WriteEntry(int32_t id) {
    if (UISkillController* bar = UISkillController::instanceSafely();
        bar != nullptr && SkillButtonIndex >= 0) {
        bar->ChangedSKillBar(SkillButtonIndex, id);
    }
}

// Fills the slot with a skill, or empties it on null. A locked skill looks empty and is written as
// 0, yet skill_ still points at it; the null cooldown_ is what makes presses and digit keys ignore
// it.
void UISkillButton::SetSkillData(SkillData* skill) {
    SetShown(_imgCooldownBg, false);
    SetShown(_imgNoMana, false);
    item_ = nullptr;
    const bool locked = skill != nullptr && UISkillInfo::SkillLocked(skill);
    if (skill == nullptr || locked) {
        cooldown_ = nullptr;
        if (engine::ui::Image* icon = _imgIcon.get()) {
            icon->SetSprite(_defaultIcon);
        }
        if (engine::ui::Text* t = _txtCooldown.get()) {
            t->SetText("");
        }
        if (engine::ui::Image* fill = _imgCooldown.get()) {
            fill->SetFillAmount(0.0f);
        }
        WriteEntry(0);
    } else {
        if (engine::ui::Image* icon = _imgIcon.get()) {
            icon->SetSprite(skill->Icon != nullptr ? skill->Icon : _defaultIcon);
        }
        SkillCooldownController* cooldowns = SkillCooldownController::instance();
        cooldown_ = cooldowns != nullptr ? &cooldowns->GetUserSkillCooldownData(*skill) : nullptr;
        WriteEntry(skill->SkillID);
    }
    skill_ = skill;
    SetShown(_imgToggleImage, skill != nullptr && skill->IsToggle);
    UpdateInventoryItems();
    RefreshRemoveBuff(0, false);
}

// Skill and item exclude each other, so the skill is dropped here. The cooldown record is found by
// item id; a null item leaves the slot empty and writes 0.
void UISkillButton::SetItemData(ItemDataPtr item) {
    SetShown(_imgCooldownBg, false);
    SetShown(_imgNoMana, false);
    item_ = item;
    skill_ = nullptr;
    cooldown_ = nullptr;
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetSprite(_defaultIcon);
        icon->SetColor(engine::Color::white());
    }
    if (engine::ui::Text* t = _txtCooldown.get()) {
        t->SetText("");
    }
    if (engine::ui::Image* fill = _imgCooldown.get()) {
        fill->SetFillAmount(0.0f);
    }
    if (item != nullptr) {
        if (engine::ui::Image* icon = _imgIcon.get(); icon != nullptr && item->Icon != nullptr) {
            icon->SetSprite(item->Icon);
        }
        if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
            cooldown_ = &cooldowns->GetUserSkillCooldownData(item->ID, EquipCooldownSeconds());
        }
    }
    WriteEntry(item != nullptr ? item->ID : 0);
    UpdateInventoryItems();
    RefreshRemoveBuff(0, false);
}

// The bar calls this on each inventory change. A quick item gets no number, because skill_ is null
// then.
void UISkillButton::UpdateInventoryItems() {
    engine::ui::Text* count = _txtItemCount.get();
    if (count == nullptr) {
        return;
    }
    if (skill_ == nullptr || skill_->NeedItemID == 0) {
        count->SetText("");
        return;
    }
    count->SetText(std::to_string(CombatServices::ItemCount(skill_->NeedItemID)));
}

void UISkillButton::GenieLockToggle(bool show) {
    if (engine::ui::Button* lock = _genieLock.get()) {
        lock->gameObject().SetActive(show);
    }
}

void UISkillButton::ShowAreaImages(bool on) {
    for (const auto* image : {&_imgAreaBase, &_imgAreaHandle}) {
        if (engine::ui::Image* i = image->get()) {
            i->SetEnabled(on);
        }
    }
}

void UISkillButton::CloseArea() {
    _aiming = false;
    ShowAreaImages(false);
}

// Turns the handle's offset from the circle's centre into a direction and a share of the reach.
// With a base of 200 by 200 and a handle of 60 by 60, rx and ry are 100 - 30 = 70; a handle at (0,
// 25) gives the direction (0, 0, 1), since its y becomes z, and a Percent of 25 / 70, about 0.36.
void UISkillButton::UpdateAim() {
    engine::ui::Image* base = _imgAreaBase.get();
    engine::ui::Image* handle = _imgAreaHandle.get();
    SkillAreaController* area = SkillAreaController::instance();
    if (base == nullptr || handle == nullptr || skill_ == nullptr) {
        return;
    }
    auto* baseRect = engine::ui::RectTransform::Of(base->gameObject());
    auto* handleRect = engine::ui::RectTransform::Of(handle->gameObject());
    const float rx = baseRect->sizeDelta().x * 0.5f - handleRect->sizeDelta().x * 0.5f;
    const float ry = baseRect->sizeDelta().y * 0.5f - handleRect->sizeDelta().y * 0.5f;
    const engine::Vector2 local = handleRect->anchoredPosition();
    const float length = local.magnitude();
    // The limit is the half diagonal, about 99 for 70 by 70, so the handle can go past rx and
    // Percent needs its cap at 1. It is set before the area check, so dragging is bounded even
    // with no area controller.
    _dragLimit = std::sqrt(rx * rx + ry * ry);
    if (area == nullptr) {
        return;
    }
    area->Direction =
        length > 1e-5f ? engine::Vector3{local.x / length, 0.0f, local.y / length} : engine::Vector3{};
    area->Percent = rx > 0.0f ? std::min(length / rx, 1.0f) : 1.0f;
    area->ShowSkillArea(*skill_);
}

void UISkillButton::StartAiming() {
    UISkillController* bar = UISkillController::instanceSafely();
    if (engine::ui::Image* handle = _imgAreaHandle.get()) {
        engine::ui::RectTransform::Of(handle->gameObject())->SetAnchoredPosition({0.0f, kHandleLift});
    }
    UpdateAim();
    if (bar != nullptr) {
        bar->SetUIActiveSkill(this);
        // In locked mode the bar replaces the aim just computed with straight ahead at the
        // slider's reach. _aiming is not set, and the cast waits for the bar's own use button
        // instead of the release.
        if (bar->SkillAreaLocked) {
            bar->SetSkillAreaButton(*this);
            return;
        }
    }
    _aiming = true;
    ShowAreaImages(true);
}

// Needs item_ to be set, which OnPointerDown checks. Nothing happens while the item cools down or
// when the bag lookup gives a negative slot.
void UISkillButton::PressItem() {
    if (cooldown_ != nullptr && cooldown_->RemainingTime() > 0.0f) {
        return;
    }
    const int32_t bagSlot = CombatServices::ItemSlotByID(item_->ID);
    if (bagSlot < 0) {
        return;
    }
    // This item is exchanged after a confirmation rather than equipped, so the branch returns
    // before the equip and its cooldown.
    if (item_->ItemBase != nullptr && item_->ItemBase->SkillID == UISkillController::kMonsterStoneSkill) {
        if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
                "Monster Stone", "Do you want to fast exchange? (1.000.000 Coins)",
                MessageBoxType::OkCancel)) {
            box->ActionOK([] { GameSend::Send(vnet::Packets::MONSTER_STONE, int32_t{1}); });
        }
        return;
    }
    CombatServices::EquipItem(bagSlot);
    if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
        cooldowns->StartCooldown(item_->ID, EquipCooldownSeconds());
    }
}

UISkillTreeController* UISkillButton::OpenTree() {
    UISkillTreeController* tree = UISkillTreeController::instanceSafely();
    return tree != nullptr && tree->IsOpen() ? tree : nullptr;
}

// The order of checks matters: a slot whose skill is being cast ignores the press even with the
// tree open, the tree takes the press before any use, and items come before skills because an item
// slot has no skill_.
void UISkillButton::OnPointerDown(engine::ui::PointerEventData& e) {
    if (CompanionRunning()) {
        return;
    }
    SkillController* skills = SkillController::instance();
    if (skills != nullptr && skills->IsInCasting() && skill_ != nullptr &&
        skills->CurrentCastingSkill() == skill_) {
        return;
    }
    if (item_ != nullptr && item_->ID == 0) {
        SetItemData(nullptr);
    }
    if (UISkillTreeController* tree = OpenTree()) {
        tree->UISkillButtonPointerDown(*this, e);
        return;
    }
    const bool bagOpen = CombatServices::IsInventoryOpen();
    if (item_ != nullptr) {
        // With the bag open a press takes the quick item off the bar instead of equipping it.
        if (bagOpen) {
            SetSkillData(nullptr);
        } else {
            PressItem();
        }
        return;
    }
    if (cooldown_ == nullptr || skill_ == nullptr) {
        return;
    }
    if (cooldown_->RemainingTime() > 0.0f) {
        if (skill_->IsToggle) {
            cooldown_->ToggleActive = !cooldown_->ToggleActive;
        }
        return;
    }
    if (IsAreaSkill()) {
        StartAiming();
        return;
    }
    UISkillController* bar = UISkillController::instanceSafely();
    // Only the flag changes here. Update does the cast when the mana is enough, so switching on
    // and repeating share one path.
    if (skill_->IsToggle) {
        cooldown_->ToggleActive = !cooldown_->ToggleActive;
    } else if (bar != nullptr) {
        bar->UseSkill(*this, {});
    }
    if (skill_->CastingType != 2 && bar != nullptr) {
        bar->SetUIActiveSkill(nullptr);
        if (SkillAreaController* area = SkillAreaController::instance()) {
            area->HideSkillArea();
        }
    }
}

void UISkillButton::OnDrag(engine::ui::PointerEventData& e) {
    if (CompanionRunning()) {
        return;
    }
    if (UISkillTreeController* tree = OpenTree()) {
        tree->UISkillButtonOnDrag(e);
        return;
    }
    UISkillController* bar = UISkillController::instanceSafely();
    if (!_aiming || (bar != nullptr && bar->SkillAreaLocked)) {
        return;
    }
    engine::ui::Image* handle = _imgAreaHandle.get();
    if (handle == nullptr || e.delta.sqrMagnitude() <= 0.0f) {
        return;
    }
    // At the default speed of 200 and a frame of 0.02 s the handle moves 4 units per event.
    // Unscaled time keeps aiming responsive while game time is slowed or stopped.
    auto* rect = engine::ui::RectTransform::Of(handle->gameObject());
    // A fixed speed in the drag's direction, not following the finger.
    engine::Vector2 at = rect->anchoredPosition() +
                         e.delta.normalized() * (SkillRangeAreaSensivity * engine::Time::unscaledDeltaTime());
    // Pulls the handle back along its own direction: (120, 0) with a limit of 99 becomes (99, 0).
    // A limit of 0 turns the clamp off.
    if (at.magnitude() > _dragLimit && _dragLimit > 0.0f) {
        at = at.normalized() * _dragLimit;
    }
    rect->SetAnchoredPosition(at);
    UpdateAim();
}

void UISkillButton::OnPointerUp(engine::ui::PointerEventData&) {
    UISkillController* bar = UISkillController::instanceSafely();
    if (CompanionRunning() || bar == nullptr) {
        return;
    }
    if (UISkillTreeController* tree = OpenTree()) {
        tree->UISkillButtonPointerUp();
        return;
    }
    SkillAreaController* area = SkillAreaController::instance();
    // Lifting the finger does not end a locked aim; it only sets the direction and reach back to
    // the locked values.
    if (bar->SkillAreaLocked) {
        if (area != nullptr) {
            area->Direction = {0.0f, 0.0f, 1.0f};
            area->Percent = bar->SkillRangeSliderValue;
        }
        return;
    }
    if (cooldown_ == nullptr || cooldown_->RemainingTime() > 0.0f) {
        return;
    }
    CloseArea();
    // The cast must come before SetUIActiveSkill(nullptr): that call hides the canceller, which
    // clears SkillCancel, and UseSkill would no longer see that the pointer was released over the
    // cancel zone.
    if (IsAreaSkill() && area != nullptr) {
        bar->UseSkill(*this, area->TargetPosiiton());
        area->HideSkillArea();
    }
    bar->SetUIActiveSkill(nullptr);
}

void UISkillButton::OnPointerEnter(engine::ui::PointerEventData&) {
    HoveredSkillButton = this;
}

void UISkillButton::OnPointerExit(engine::ui::PointerEventData&) {
    // The next slot's enter event may come before this exit, and its entry must stay.
    if (HoveredSkillButton.get() == this) {
        HoveredSkillButton = nullptr;
    }
}

// Shows or hides the button that ends the skill's buff. Id 0 asks for a fresh look at the running
// buffs, as after a change of content; another id counts only if it is this slot's skill.
void UISkillButton::RefreshRemoveBuff(int32_t skillId, bool added) {
    engine::ui::Button* remove = _btnRemoveBuff.get();
    if (remove == nullptr) {
        return;
    }
    if (skill_ == nullptr || !skill_->SkillRemovableFromSkillBar) {
        remove->gameObject().SetActive(false);
        return;
    }
    if (skillId == 0) {
        const UIBuffLineController* buffs = UIBuffLineController::instance();
        remove->gameObject().SetActive(buffs != nullptr &&
                                       buffs->GetBuffDataBySkillID(skill_->SkillID) != nullptr);
    } else if (skillId == skill_->SkillID) {
        remove->gameObject().SetActive(added);
    }
}

// Looks the buff up again at the click, so nothing is sent if it has ended meanwhile. The button
// is hidden without waiting for the buff event.
void UISkillButton::RemoveBuff() {
    const UIBuffLineController* buffs = UIBuffLineController::instance();
    const BuffRecord* buff =
        buffs != nullptr && skill_ != nullptr ? buffs->GetBuffDataBySkillID(skill_->SkillID) : nullptr;
    if (buff != nullptr) {
        GameSend::Send(vnet::Packets::USE_MAGIC, static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_REMOVE_BUFF),
                       buff->SkillID, buff->BuffType);
    }
    if (engine::ui::Button* remove = _btnRemoveBuff.get()) {
        remove->gameObject().SetActive(false);
    }
}

void UISkillButton::Start() {
    ShowAreaImages(false);
    engine::Handle<UISkillButton> self(this);
    engine::ui::WireClick(_btnRemoveBuff, self, &UISkillButton::RemoveBuff);
    if (engine::ui::Button* lock = _genieLock.get()) {
        lock->onClick.AddListener([] {
            if (GenieController* genie = GenieController::instance()) {
                genie->GenieStop();
            }
        });
    }
}

void UISkillButton::OnEnable() {
    if (!listening_) {
        // The callback holds a handle and checks it, so an event after the slot is gone does
        // nothing; listening_ keeps repeated enables from adding a second subscription.
        engine::Handle<UISkillButton> self(this);
        buffToken_ = UIBuffLineController::OnBuffAddOrRemoved.Add([self](bool added, int32_t skillId) {
            if (UISkillButton* b = self.get()) {
                b->RefreshRemoveBuff(skillId, added);
            }
        });
        listening_ = true;
    }
}

void UISkillButton::OnDisable() {
    if (listening_) {
        UIBuffLineController::OnBuffAddOrRemoved.Remove(buffToken_);
        listening_ = false;
    }
}

void UISkillButton::Update() {
    if (cooldown_ != nullptr) {
        const float remaining = cooldown_->RemainingTime();
        if (engine::ui::Image* fill = _imgCooldown.get()) {
            fill->SetFillAmount(cooldown_->FillAmount());
        }
        engine::ui::Text* seconds = _txtCooldown.get();
        if (remaining <= 0.0f) {
            // _coolingDown is still true on the first frame after the cooldown, so the pulse runs
            // once per cooldown and not each frame.
            if (_coolingDown) {
                SetShown(_imgCooldownBg, false);
                _coolingDown = false;
                // A short pulse tells the eye the slot is ready again.
                if (engine::ui::Image* base = _imgAreaBase.get()) {
                    engine::Transform& t = base->gameObject().transform();
                    // An older pulse is stopped and the scale put back to 1 first. The new one
                    // grows to 1.2 and returns, 0.05 s each way.
                    engine::Tweens::KillTweensOf(t);
                    t.SetLocalScale({1.0f, 1.0f, 1.0f});
                    auto pulse = engine::Tweens::Sequence();
                    pulse.Append(engine::Tweens::LocalScale(t, {1.2f, 1.2f, 1.2f}, 0.05f)
                                     .SetEase(engine::Ease::InFlash));
                    pulse.Append(engine::Tweens::LocalScale(t, {1.0f, 1.0f, 1.0f}, 0.05f)
                                     .SetEase(engine::Ease::OutFlash));
                }
                _readyFxPlayed = false;
            }
            if (seconds != nullptr) {
                seconds->SetText("");
            }
        } else {
            SetShown(_imgCooldownBg, true);
            _coolingDown = true;
            if (seconds != nullptr) {
                seconds->SetText(fmt::format("{:.1f}", remaining));
            }
            // Plays once in the last 0.1 s of a cooldown. If one frame sees 0.12 s left and the
            // next sees 0, the clip is skipped.
            if (!_readyFxPlayed && remaining <= kReadyFxSeconds) {
                _readyFxPlayed = true;
                if (SpriteAnimationController* fx = _fxAnimationController.get()) {
                    fx->PlayAnimation(kReadyFxClip);
                }
            }
        }
    }
    if (skill_ == nullptr) {
        if (cooldown_ == nullptr && item_ == nullptr) {
            SetShown(_imgNoMana, false);
        }
        return;
    }
    const MainPlayer* me = MainPlayer::Instance();
    const int32_t mana = me != nullptr ? me->iCurrentMana.Value() : 0;
    // _coolingDown was refreshed above, so a switched-on toggle tries to cast in the very frame
    // its cooldown ends. Too little mana leaves the flag on, and casting resumes when the mana is
    // back.
    if (cooldown_ != nullptr && skill_->IsToggle && cooldown_->ToggleActive && !_coolingDown &&
        mana >= skill_->NeedMana) {
        if (UISkillController* bar = UISkillController::instanceSafely()) {
            bar->UseSkill(*this, {});
        }
    }
    if (cooldown_ == nullptr) {
        SetShown(_imgNoMana, false);
        return;
    }
    const bool noItem = skill_->NeedItemID > 0 && CombatServices::ItemCount(skill_->NeedItemID) <= 0;
    SetShown(_imgNoMana, mana < skill_->NeedMana || noItem);
}

}  // namespace game
