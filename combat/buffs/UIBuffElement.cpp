/*
 * Drives one icon of the bar. The controller fills the record it gets from Record, UpdateBuffData
 * draws it, and Update then counts it down through Tick. The static _openedElement is shared by
 * the icons, so opening one cancel panel closes the one opened before it. Cancelling only asks the
 * server; the icon itself goes when the controller's RemoveBuff runs, which Tick can also call if
 * client-side removal is on.
 */
#include "combat/buffs/UIBuffElement.h"

#include <fmt/format.h>

#include <algorithm>

#include "combat/buffs/UIBuffLineController.h"
#include "combat/skills/SkillController.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

BuffRecord& UIBuffElement::Record() {
    if (!BuffData) {
        BuffData.emplace();
    }
    return *BuffData;
}

void UIBuffElement::UpdateBuffData() {
    if (!BuffData) {
        return;
    }
    const SkillController* skills = SkillController::instance();
    const SkillData* skill = skills != nullptr ? skills->GetSkill(BuffData->SkillID) : nullptr;
    if (skill == nullptr) {
        return;
    }
    if (engine::ui::Image* icon = _imgIcon.get()) {
        icon->SetSprite(skill->Icon);
    }
    if (engine::ui::Image* passive = _passiveImage.get()) {
        passive->gameObject().SetActive(!BuffData->IsActive);
    }
    // Nothing counts as written yet, so a new buff at 0 s does not keep the last one's text.
    _shownMinutes = -1;
    _shownSeconds = -1;
    if (engine::GameObject* marker = _durationMultipliedImage.get()) {
        marker->SetActive(BuffData->DurationMultiplied);
    }
    if (engine::ui::Text* time = _txtRemainingTime.get()) {
        time->SetColor(BuffData->DurationMultiplied ? kLengthenedTimeColor : engine::Color::white());
    }
    // Zero seconds writes the text and the fill at once without using up any of the buff's time.
    Tick(0.0f);
}

// Time is cut to whole units: 125 s shows 2m, 60 s shows 1m and 59.9 s shows 59s. The text is
// rebuilt only when the shown number changes, not on every frame.
void UIBuffElement::Tick(float seconds) {
    if (!BuffData) {
        return;
    }
    BuffRecord& record = *BuffData;
    record.RemainingTime = std::max(record.RemainingTime - seconds, 0.0f);
    const int whole = static_cast<int>(record.RemainingTime);
    engine::ui::Text* time = _txtRemainingTime.get();
    if (whole > 59) {
        if (whole / 60 != _shownMinutes) {
            _shownMinutes = whole / 60;
            if (time != nullptr) {
                time->SetText(fmt::format("{}m", _shownMinutes));
            }
        }
    } else if (whole != _shownSeconds) {
        _shownSeconds = whole;
        if (time != nullptr) {
            time->SetText(fmt::format("{}s", _shownSeconds));
        }
    }
    if (engine::ui::Image* fill = _imgCooldown.get()) {
        // A buff the server only updated has no start length: its timer stays empty.
        fill->SetFillAmount(record.Duration > 0.0f ? record.RemainingTime / record.Duration : 0.0f);
    }
    // Because of the cut to whole seconds, this holds as soon as less than one second is left.
    if (whole == 0 && RemoveClientSideBuffOverTime) {
        if (UIBuffLineController* bar = UIBuffLineController::instanceSafely()) {
            bar->RemoveBuff(*this);
        }
    }
}

void UIBuffElement::OpenActionPanel() {
    // This comes before the own-buff check, so clicking a debuff still closes a panel left open on
    // another icon.
    if (UIBuffElement* opened = _openedElement.get()) {
        opened->CloseActionPanel();
    }
    if (BuffData && BuffData->IsBuff) {
        _openedElement = this;
        if (engine::GameObject* panel = _actionPanel.get()) {
            panel->SetActive(true);
        }
    }
}

void UIBuffElement::CloseActionPanel() {
    if (engine::GameObject* panel = _actionPanel.get()) {
        panel->SetActive(false);
    }
}

void UIBuffElement::SendRemove() {
    if (BuffData) {
        GameSend::Send(vnet::Packets::USE_MAGIC, static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_REMOVE_BUFF),
                       BuffData->SkillID, BuffData->BuffType);
    }
    CloseActionPanel();
}

void UIBuffElement::Start() {
    // A second pass would wire the buttons again, and one click on Cancel would then send two
    // requests.
    if (wired_) {
        return;
    }
    wired_ = true;
    engine::Handle<UIBuffElement> self(this);
    engine::ui::WireClick(_openAction, self, &UIBuffElement::OpenActionPanel);
    engine::ui::WireClick(_closeAction, self, &UIBuffElement::CloseActionPanel);
    engine::ui::WireClick(_removeSkill, self, &UIBuffElement::SendRemove);
}

void UIBuffElement::OnEnable() {
    // An icon hidden while its panel was open would otherwise show that panel again for the next
    // buff that takes it.
    CloseActionPanel();
}

void UIBuffElement::Update() {
    Tick(static_cast<float>(engine::Time::deltaTime()));
}

}  // namespace game
