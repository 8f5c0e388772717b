/*
 * Turns the server's buff packets into icons and answers questions about the buffs shown.
 * ReceivedBuff reads the opcode and passes the rest of the packet to Added, Updated or Removed.
 * The first two get an icon from FindElement, fill its record and call Show; removals meet in
 * RemoveBuff. The map from skill id to icon and the active flag of each icon must agree, because
 * the map says what is running and an inactive icon counts as free.
 */
#include "combat/buffs/UIBuffLineController.h"

#include "boot/config/RemoteConfigController.h"
#include "core/services/WorldEvents.h"
#include "engine/Log.h"
#include "net/GameEnums.h"
#include "net/SubOpcodes.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

constexpr int32_t kBlind = static_cast<int32_t>(vnet::BuffTypes::BLIND);
constexpr int32_t kLupinEyes = static_cast<int32_t>(vnet::BuffTypes::LUPIN_EYES);

// Hiding an icon also gives it back, since FindElement takes the first inactive one.
void Hide(const engine::Handle<UIBuffElement>& element) {
    if (UIBuffElement* e = element.get()) {
        e->gameObject().SetActive(false);
    }
}

}  // namespace

UIBuffLineController::UIBuffLineController() {
    Receive(ReceiveTarget::UIBuffLineController_ReceivedBuff, &UIBuffLineController::ReceivedBuff);
    // Leaving the game server (back to the login server) ends every buff shown.
    Listen(WorldEvents::OnLeftWorld(), [this] { Clear(); });
    // The values may have been fetched before this bar existed, so they are read now as well as
    // after each completed fetch.
    UIBuffElement::RemoveClientSideBuffOverTime =
        RemoteConfigController::Values().RemoveClientSideBuffOverTime;
    Listen(RemoteConfigController::OnFetchCompleted(), [] {
        UIBuffElement::RemoveClientSideBuffOverTime =
            RemoteConfigController::Values().RemoveClientSideBuffOverTime;
    });
}

// Only icons already in the two lists are hidden, so the layout must have filled them by now; an
// icon left active would not count as free.
void UIBuffLineController::InitializeInstance() {
    for (auto* list : {&_scrollBuffLines, &_otherBuffLines}) {
        for (const auto& element : *list) {
            Hide(element);
        }
    }
}

UIBuffElement* UIBuffLineController::ElementOf(int32_t skillId) const {
    auto it = _buffElements.find(skillId);
    return it != _buffElements.end() ? it->second.get() : nullptr;
}

UIBuffElement* UIBuffLineController::FindElement(int32_t skillId, bool assign) {
    if (UIBuffElement* shown = ElementOf(skillId)) {
        return shown;
    }
    // Reached with no entry or with one whose icon is gone; erasing drops the stale handle before
    // a new icon is chosen.
    _buffElements.erase(skillId);
    if (!assign) {
        return nullptr;
    }
    // Skill 400000 goes to the scroll line and 399999 to the other. A full line does not borrow
    // from its neighbour; the caller gets null.
    const auto& list = skillId >= kScrollSkillsFrom ? _scrollBuffLines : _otherBuffLines;
    for (const auto& handle : list) {
        UIBuffElement* element = handle.get();
        if (element != nullptr && !element->gameObject().activeSelf()) {
            // The icon is entered while still inactive, so the caller must show it before another
            // is assigned, or the same icon would be handed out twice.
            _buffElements[skillId] = handle;
            return element;
        }
    }
    return nullptr;
}

bool UIBuffLineController::HasBuff(int32_t skillId) const {
    return ElementOf(skillId) != nullptr;
}

bool UIBuffLineController::HasBuffByType(int32_t buffType) const {
    // A skill that grants no buff never counts as having its buff.
    if (buffType == static_cast<int32_t>(vnet::BuffTypes::NONE)) {
        return false;
    }
    for (const auto& [id, handle] : _buffElements) {
        const UIBuffElement* element = handle.get();
        if (element != nullptr && element->BuffData && element->BuffData->IsBuff &&
            element->BuffData->BuffType == buffType) {
            return true;
        }
    }
    return false;
}

// The pointer leads into the icon's own record, which is overwritten when another buff takes that
// icon, so read it at once and do not keep it.
const BuffRecord* UIBuffLineController::GetBuffDataBySkillID(int32_t skillId) const {
    const UIBuffElement* element = ElementOf(skillId);
    return element != nullptr && element->BuffData ? &*element->BuffData : nullptr;
}

void UIBuffLineController::SwitchPlayerState(int32_t buffType, bool on, float seconds) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    if (buffType == kBlind) {
        me->SetBlindState(on, seconds);
    } else if (buffType == kLupinEyes) {
        me->LupState(on);
    }
}

void UIBuffLineController::Show(UIBuffElement& element, int32_t skillId) {
    element.UpdateBuffData();
    element.gameObject().SetActive(true);
    // The event comes last, when map, record and icon already agree, so a listener can query the
    // bar.
    OnBuffAddOrRemoved.Invoke(true, skillId);
}

void UIBuffLineController::Added(vnet::PacketReader& reader) {
    const int32_t skillId = reader.ReadInt();
    const int32_t buffType = reader.ReadInt();
    const int32_t duration = reader.ReadInt();
    const bool isBuff = reader.ReadBool();
    const bool isActive = reader.ReadBool();
    const bool multiplied = reader.ReadBool();
    if (buffType == kBlind) {
        // The state is switched before an icon is sought, so a full line does not keep blindness
        // from taking effect.
        SwitchPlayerState(buffType, true, static_cast<float>(duration));
        if (MainPlayer* me = MainPlayer::Instance()) {
            me->SetSelectedTarget(nullptr);
        }
    } else if (buffType == kLupinEyes) {
        SwitchPlayerState(buffType, true, 0.0f);
    }
    UIBuffElement* element = FindElement(skillId, true);
    if (element == nullptr) {
        return;
    }
    BuffRecord& record = element->Record();
    record.SkillID = skillId;
    record.BuffType = buffType;
    // A negative length from the server counts as none left.
    record.RemainingTime = record.Duration = static_cast<float>(std::max(duration, 0));
    record.IsActive = isActive;
    record.IsBuff = isBuff;
    record.DurationMultiplied = multiplied;
    Show(*element, skillId);
}

// Duration and DurationMultiplied are left alone because the packet does not carry them. A buff
// added with 120 s and updated to 30 s keeps its length, so a quarter of the timer is filled.
void UIBuffLineController::Updated(vnet::PacketReader& reader) {
    const int32_t skillId = reader.ReadInt();
    const int32_t buffType = reader.ReadInt();
    const float remaining = reader.ReadFloat();
    const bool isBuff = reader.ReadBool();
    const bool isActive = reader.ReadBool();
    // A time that is no number or below zero counts as none left.
    const float left = remaining > 0.0f ? remaining : 0.0f;
    if (buffType == kBlind || buffType == kLupinEyes) {
        SwitchPlayerState(buffType, isActive, left);
    }
    UIBuffElement* element = FindElement(skillId, true);
    if (element == nullptr) {
        return;
    }
    BuffRecord& record = element->Record();
    record.SkillID = skillId;
    record.BuffType = buffType;
    record.RemainingTime = left;
    record.IsActive = isActive;
    record.IsBuff = isBuff;
    Show(*element, skillId);
}

void UIBuffLineController::Removed(vnet::PacketReader& reader) {
    const int32_t skillId = reader.ReadInt();
    // The buff type is read only to step past it; RemoveBuff takes the type from the record.
    reader.ReadInt();
    if (UIBuffElement* element = FindElement(skillId, false)) {
        RemoveBuff(*element);
    }
}

void UIBuffLineController::ReceivedBuff(vnet::PacketReader& reader) {
    switch (static_cast<vnet::BuffOpcodes>(reader.ReadInt())) {
        case vnet::BuffOpcodes::ADD:
            Added(reader);
            break;
        case vnet::BuffOpcodes::REMOVE:
            Removed(reader);
            break;
        case vnet::BuffOpcodes::UPDATE:
            Updated(reader);
            break;
        default:
            break;
    }
}

void UIBuffLineController::RemoveBuff(UIBuffElement& element) {
    const int32_t skillId = element.BuffData ? element.BuffData->SkillID : 0;
    const int32_t buffType = element.BuffData ? element.BuffData->BuffType : 0;
    // Entries are matched by icon and not by the record's skill id, so no handle to the freed icon
    // stays in the map.
    for (auto it = _buffElements.begin(); it != _buffElements.end();) {
        it = it->second.get() == &element ? _buffElements.erase(it) : std::next(it);
    }
    element.gameObject().SetActive(false);
    if (buffType == kLupinEyes || buffType == kBlind) {
        SwitchPlayerState(buffType, false, 0.0f);
    }
    OnBuffAddOrRemoved.Invoke(false, skillId);
}

void UIBuffLineController::Clear() {
    for (auto* list : {&_scrollBuffLines, &_otherBuffLines}) {
        for (const auto& element : *list) {
            Hide(element);
        }
    }
    // RemoveBuff erases entries and calls listeners, so each turn starts again from the first
    // entry instead of holding an iterator across the call.
    while (!_buffElements.empty()) {
        UIBuffElement* element = _buffElements.begin()->second.get();
        // An entry whose icon is gone cannot go through RemoveBuff and has to be erased here, or
        // the loop would not end.
        if (element == nullptr) {
            _buffElements.erase(_buffElements.begin());
            continue;
        }
        RemoveBuff(*element);
    }
    if (MainPlayer* me = MainPlayer::Instance()) {
        me->LupState(false);
        me->SetBlindState(false, 0.0f);
    }
}

}  // namespace game
