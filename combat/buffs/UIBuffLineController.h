// The buff bar: the buffs and debuffs the server reports on the local player (BUFF), each on one
// of the icons the layout made, kept by skill id so other screens can ask what is running. Two
// buff types also switch the local player's blindness and its sight of stealthed enemies.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "combat/buffs/BuffRecord.h"
#include "combat/buffs/UIBuffElement.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "world/support/PacketInbox.h"

namespace game {

class UIBuffLineController : public InboxController<UIBuffLineController> {
public:
    // Skills of this id and above are scrolls; their icons have a line of their own.
    static constexpr int32_t kScrollSkillsFrom = 400000;

    std::vector<engine::Handle<UIBuffElement>> _scrollBuffLines;
    std::vector<engine::Handle<UIBuffElement>> _otherBuffLines;

    // A buff was shown or updated (true) or removed (false), by its skill's id.
    static inline engine::Event<bool, int32_t> OnBuffAddOrRemoved;

    UIBuffLineController();

    void ReceivedBuff(vnet::PacketReader& reader);
    bool HasBuff(int32_t skillId) const;
    // Some shown own buff (IsBuff) has that type.
    bool HasBuffByType(int32_t buffType) const;
    // The record of the shown buff of that skill, or none.
    const BuffRecord* GetBuffDataBySkillID(int32_t skillId) const;
    void RemoveBuff(UIBuffElement& element);
    // Removes every icon and ends the states the buffs switched.
    void Clear();
    std::size_t ShownCount() const { return _buffElements.size(); }
    UIBuffElement* ElementOf(int32_t skillId) const;

protected:
    void InitializeInstance() override;

private:
    UIBuffElement* FindElement(int32_t skillId, bool assign);
    void Added(vnet::PacketReader& reader);
    void Updated(vnet::PacketReader& reader);
    void Removed(vnet::PacketReader& reader);
    void SwitchPlayerState(int32_t buffType, bool on, float seconds);
    void Show(UIBuffElement& element, int32_t skillId);

    std::map<int32_t, engine::Handle<UIBuffElement>> _buffElements;
};

}  // namespace game
