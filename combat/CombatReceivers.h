// The combat screens the game connection hands packets to. For now they keep
// what arrives and hold the few states other screens read.
#pragma once

#include <cstdint>
#include <string>

#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/support/PacketInbox.h"

namespace game {

// The auto-hunt companion.
class GenieController : public InboxController<GenieController> {
public:
    static inline bool GenieStarted = false;

    void ToggleGenie(bool on) { GenieStarted = on; }
    void ReceivedGeniePackets(vnet::PacketReader& reader) { Keep(reader); }
};

class SkillController : public InboxController<SkillController> {
public:
    void ReceivedMagic(vnet::PacketReader& reader) { Keep(reader); }
};

class UIBuffLineController : public InboxController<UIBuffLineController> {
public:
    int clears = 0;
    void ReceivedBuff(vnet::PacketReader& reader) { Keep(reader); }
    // Removes every buff icon.
    void Clear() {
        ClearKept();
        ++clears;
    }
};

// The root of the in-game interface; shown and hidden through its object.
class UIInGameController : public InboxController<UIInGameController> {};

// The anti-macro prompt.
class UIRobotController : public InboxController<UIRobotController> {
public:
    int MaxUseSkillCount = 200;
    bool shown = false;
    // Reads nothing.
    void ReceivedRobotPacket(vnet::PacketReader&) { ShowRobot(); }
    void ShowRobot() { shown = true; }
};

class UISkillController : public InboxController<UISkillController> {
public:
    void ReceivedSkillShortcuts(vnet::PacketReader& reader) { Keep(reader); }
};

class UISkillTreeController : public InboxController<UISkillTreeController> {
public:
    void ReceivedUnlockedSkills(vnet::PacketReader& reader) { Keep(reader); }
};

// The local player's state bar.
class UIStateBar : public InboxController<UIStateBar> {
public:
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
    void ReceivedTargetInfo(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
