// The combat screens the game connection hands packets to. For now they keep
// what arrives and hold the few states other screens read. Each installs its
// receivers and its world subscriptions when it starts.
#pragma once

#include <cstdint>
#include <string>

#include "boot/config/RemoteConfigController.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/support/PacketInbox.h"
#include "world/units/UnitReceivers.h"

namespace game {

// The auto-hunt companion.
class GenieController : public InboxController<GenieController> {
public:
    GenieController() {
        Receive(ReceiveTarget::GenieController_ReceivedGeniePackets, &GenieController::ReceivedGeniePackets);
        Listen(WorldEvents::OnLeftWorld(), [this] { ToggleGenie(false); });
        if (!GameController::Links.companionRunning) {
            GameController::Links.companionRunning = [] { return GenieStarted; };
        }
    }

    static inline bool GenieStarted = false;

    void ToggleGenie(bool on) { GenieStarted = on; }
    void ReceivedGeniePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class SkillController : public InboxController<SkillController> {
public:
    SkillController() {
        Receive(ReceiveTarget::SkillController_ReceivedMagic, &SkillController::ReceivedMagic);
    }

    void ReceivedMagic(vnet::PacketReader& reader) { Keep(reader); }
};

class UIBuffLineController : public InboxController<UIBuffLineController> {
public:
    UIBuffLineController() {
        Receive(ReceiveTarget::UIBuffLineController_ReceivedBuff, &UIBuffLineController::ReceivedBuff);
        Listen(WorldEvents::OnLeftWorld(), [this] { Clear(); });
    }

    int clears = 0;
    void ReceivedBuff(vnet::PacketReader& reader) { Keep(reader); }
    // Removes every buff icon.
    void Clear() {
        ClearKept();
        ++clears;
    }
};

// The root of the in-game interface: shown when the player enters the
// world, hidden when the client leaves it.
class UIInGameController : public InboxController<UIInGameController> {
public:
    UIInGameController() {
        Listen(WorldEvents::OnEnteredWorld(), [this] { gameObject().SetActive(true); });
        Listen(WorldEvents::OnLeftWorld(), [this] { gameObject().SetActive(false); });
    }
};

// The anti-macro prompt.
class UIRobotController : public InboxController<UIRobotController> {
public:
    // The prompt's limit comes from the remote configuration, now and after each fetch.
    UIRobotController() {
        Receive(ReceiveTarget::UIRobotController_ReceivedRobotPacket,
                &UIRobotController::ReceivedRobotPacket);
        MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount;
        Listen(RemoteConfigController::OnFetchCompleted(),
               [this] { MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount; });
    }

    int MaxUseSkillCount = 200;
    bool shown = false;
    // Reads nothing.
    void ReceivedRobotPacket(vnet::PacketReader&) { ShowRobot(); }
    void ShowRobot() { shown = true; }
};

class UISkillController : public InboxController<UISkillController> {
public:
    UISkillController() {
        Receive(ReceiveTarget::UISkillController_ReceivedSkillShortcuts,
                &UISkillController::ReceivedSkillShortcuts);
    }

    void ReceivedSkillShortcuts(vnet::PacketReader& reader) { Keep(reader); }
};

class UISkillTreeController : public InboxController<UISkillTreeController> {
public:
    UISkillTreeController() {
        Receive(ReceiveTarget::UISkillTreeController_ReceivedUnlockedSkills,
                &UISkillTreeController::ReceivedUnlockedSkills);
    }

    void ReceivedUnlockedSkills(vnet::PacketReader& reader) { Keep(reader); }
};

// The local player's state bar.
class UIStateBar : public InboxController<UIStateBar> {
public:
    UIStateBar() {
        Listen(UnitReceivers::OnHealthbarState(), [this](int32_t, vnet::HEALTHBAR_STATES state, bool local) {
            if (local) {
                SetHpBarState(state);
            }
        });
    }

    int nameUpdates = 0;
    // The world tells the bar when the local player's name changes.
    void InitializeInstance() override {
        WorldServices::UpdateCharacterName = [] {
            if (UIStateBar* bar = UIStateBar::instanceSafely()) {
                bar->UpdateCharacterName();
            }
        };
    }
    void OnDestroy() override {
        if (instanceSafely() == this || instanceSafely() == nullptr) {
            WorldServices::UpdateCharacterName = nullptr;
        }
    }
    vnet::HEALTHBAR_STATES hpBarState = vnet::HEALTHBAR_STATES::CLEAN;
    void UpdateCharacterName() { ++nameUpdates; }
    void SetHpBarState(vnet::HEALTHBAR_STATES state) { hpBarState = state; }
};

class UITargetBar : public InboxController<UITargetBar> {
public:
    UITargetBar() {
        Receive(ReceiveTarget::UITargetBar_ReceivedTargetInfo, &UITargetBar::ReceivedTargetInfo);
    }

    void ReceivedTargetInfo(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
