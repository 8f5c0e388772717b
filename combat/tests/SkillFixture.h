// The local player in the game with the skill and cooldown controllers, the prompt and casting
// bar stand-ins, the information bar's lines and every skill packet recorded, and a few skill
// records of each kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/bars/UICastingBar.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "core/services/InfoBar.h"
#include "core/services/InventoryService.h"
#include "core/singleton/ServiceSlot.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutKit.h"
#include "engine/world/Renderer.h"
#include "world/tests/LocalPlayerFixture.h"

namespace game::testing {

class RecordingInfoBar : public InfoBarWriter {
public:
    std::vector<std::string> lines;
    void WriteText(const std::string& text) override { lines.push_back(text); }
    void ClearAllText() override { lines.clear(); }
    // Matches part of a line, so a test need not know the full wording of a message.
    bool Has(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A bag of a few records by item id, counting the equips asked of it.
class FakeBag : public InventoryService {
public:
    // Keyed by item id, not by slot: the bag holds one record per item, and a second Put of the
    // same item replaces the first even when the slot differs.
    std::map<int32_t, UserItemData> records;
    std::vector<int32_t> equipped;

    void Put(int32_t slot, int32_t itemId, int16_t count) {
        UserItemData record(slot);
        record.ItemID = itemId;
        record.Count = count;
        records[itemId] = record;
        // Raised after the record is stored, so a listener that looks the slot up at once finds
        // the new item.
        OnInventorySlotItemUpdated().Raise(slot);
    }
    // Slots are not the key, so this walks the records; if two items were put in one slot, the
    // lower item id is found.
    const UserItemData* FindUserItem(int32_t slot) const override {
        for (const auto& [id, record] : records) {
            if (record.SlotIndex == slot) {
                return &record;
            }
        }
        return nullptr;
    }
    const UserItemData* FindItemSlotByID(int32_t itemId) override {
        auto it = records.find(itemId);
        return it != records.end() ? &it->second : nullptr;
    }
    int32_t FirstItemCount(int32_t itemId) override {
        auto it = records.find(itemId);
        return it != records.end() ? it->second.Count : 0;
    }
    // Notes the slot and leaves the records alone, so an equipped item can still be found in the
    // bag.
    void EquipFromSlot(int32_t slot) override { equipped.push_back(slot); }
};

// One USE_MAGIC (or GENIE) as the client sent it.
struct SentMagic {
    uint16_t opcode = 0;
    int32_t marker = 0;  // GENIE only
    // Starts at -1 so that an entry never filled in does not read as sub-op 0.
    int32_t op = -1;
    int32_t skill = 0;
    int32_t target = 0;
    engine::Vector3 position;
    std::string key;
};

// Sets the position and leaves the other fields at the defaults of NpcInfo.
inline NpcInfo MonsterAt(engine::Vector3 p) {
    NpcInfo n;
    n.position = {p.x, p.y, p.z};
    return n;
}

// Base for tests that cast skills. A test acts through skills, reads what the client sent with
// Magic or Ops, and plays the server's answer with Echo.
class SkillTest : public LocalPlayerTest {
protected:
    static constexpr int32_t kStrike = 105001;
    static constexpr int32_t kCast = 305001;
    static constexpr int32_t kArrow = 205010;
    static constexpr int32_t kVolley = 205020;
    static constexpr int32_t kBlink = 205030;
    static constexpr int32_t kDelayed = 305040;
    static constexpr int32_t kArea = 305030;

    // The base set-up comes first because it provides the local player that is changed below. The
    // static switches are set here since they outlive a single test.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        CombatServices::Clear();
        ServiceSlot<InventoryService>::Install(bag);
        GenieController::GenieStarted = false;
        GameController::Links.companionRunning = nullptr;
        UIRobotController::RobotActive = false;
        SkillController::ComboHelperActivate = false;
        ZoneSettings::CanAttackOtherNation = true;
        InfoBar::Install(info);
        // The skill records below name this template for their effects, so it has to be registered
        // before one of them is cast.
        engine::Templates::Register("test_fx", [](engine::GameObject& o) {
            o.AddComponent<engine::MeshRenderer>()->mesh = "sphere";
        });
        engine::GameObject* services = engine::GameObject::Create("Skills");
        cooldowns = services->AddComponent<SkillCooldownController>();
        skills = services->AddComponent<SkillController>();
        robot = services->AddComponent<UIRobotController>();
        // The bar hides its own object, so it gets one of its own, with the text that names the skill.
        engine::GameObject* bar = engine::GameObject::Create("UICastingBar");
        castingBar = bar->AddComponent<UICastingBar>();
        castingBar->_txtSkillName = engine::Handle<engine::ui::Text>(
            engine::ui::AddText(*engine::GameObject::Create("SkillName", bar), 18.0f, {}));
        // Needs the controller made above; Skill looks up these loaded records, not the list that
        // Records returns.
        skills->AddSkillDatas(Records());
        me->bNation = 1;
        me->iCurrentMana = 100;
        me->iMaxMana = 100;
        Step();
        // Drops what was sent during set-up and the first frame, so Magic and Ops start out empty
        // in each test.
        sent.clear();
    }
    // The info bar and the bag are members of the fixture, so they are taken out of their slots
    // before it goes away. The base tear-down runs last, mirroring the set-up.
    void TearDown() override {
        InfoBar::Remove(info);
        CombatServices::Clear();
        ServiceSlot<InventoryService>::Remove(bag);
        GenieController::GenieStarted = false;
        GameController::Links.companionRunning = nullptr;
        UIRobotController::RobotActive = false;
        LocalPlayerTest::TearDown();
    }

    // Most records start as a copy of an earlier one, so a change to strike reaches cast, arrow,
    // volley and delayed too. Blink and area start from the defaults and share nothing with it.
    static std::vector<SkillData> Records() {
        std::vector<SkillData> out;
        SkillData strike;
        strike.SkillID = kStrike;
        strike.Name = "Slash";
        strike.ReCastTime = 2.0f;
        strike.NeedMana = 5;
        strike.Range = 4.0f;
        strike.TargetFX.FX = "test_fx";
        out.push_back(strike);

        // Keeps the mana cost of 5 and the target effect of strike, and adds a cast time and a
        // caster effect.
        SkillData cast = strike;
        cast.SkillID = kCast;
        cast.Name = "Flame Bolt";
        cast.CastTime = 1.0f;
        cast.ReCastTime = 3.0f;
        cast.Range = 20.0f;
        cast.CasterFX.FX = "test_fx";
        out.push_back(cast);

        SkillData arrow = cast;
        arrow.SkillID = kArrow;
        arrow.Name = "Arrow Shot";
        arrow.IsFlying = true;
        arrow.FlySpeed = 20.0f;
        arrow.FlyFX.FX = "test_fx";
        out.push_back(arrow);

        SkillData volley = arrow;
        volley.SkillID = kVolley;
        volley.ProjectileCount = 5;
        // Volley inherits the flight at speed 20 and the range of 20, but names no effect for its
        // five projectiles.
        volley.FlyFX.FX.clear();
        out.push_back(volley);

        SkillData blink;
        blink.SkillID = kBlink;
        blink.Name = "Blink";
        blink.TargetType = TargetType::Self;
        blink.SpecialActionType = SkillData::kBlinkAction;
        blink.Range = 15.0f;
        blink.ReCastTime = 10.0f;
        out.push_back(blink);

        // Copied from strike, not from cast, so it keeps the range of 4 and the recast time of 2
        // and has no caster effect.
        SkillData delayed = strike;
        delayed.SkillID = kDelayed;
        delayed.CastTime = 1.0f;
        delayed.CastingType = 2;
        out.push_back(delayed);

        SkillData area;
        area.SkillID = kArea;
        area.Name = "Meteor";
        area.TargetType = TargetType::EnemyArea;
        area.CastTime = 0.5f;
        area.Radius = 10.0f;
        area.EffectRadius = 3.0f;
        area.ReCastTime = 5.0f;
        area.TargetFX.FX = "test_fx";
        out.push_back(area);
        return out;
    }

    // The id must be one of the loaded records, as the result is dereferenced unchecked. The
    // reference is to the controller's own record, so a test can change a field in place.
    SkillData& Skill(int32_t id) { return *skills->GetSkill(id); }

    // Decodes the recorded packets in the order they were sent and skips the other opcodes.
    std::vector<SentMagic> Magic() const {
        std::vector<SentMagic> out;
        for (const auto& p : sent) {
            if (p.opcode != vnet::Packets::USE_MAGIC && p.opcode != vnet::Packets::GENIE) {
                continue;
            }
            vnet::PacketReader r = p.Reader();
            SentMagic m;
            m.opcode = p.opcode;
            if (p.opcode == vnet::Packets::GENIE) {
                // A GENIE packet has one more integer in front. It must be read before the shared
                // fields, or each of them would be read one integer too early.
                m.marker = r.ReadInt();
                if (m.marker != SkillController::kGenieMarker) {
                    continue;  // the companion's own requests
                }
            }
            // From here both opcodes have the same layout, and the reads must keep this order
            // because the packet has no field names.
            m.op = r.ReadInt();
            m.skill = r.ReadInt();
            m.target = r.ReadInt();
            m.position.x = r.ReadFloat();
            m.position.y = r.ReadFloat();
            m.position.z = r.ReadFloat();
            m.key = r.ReadString();
            out.push_back(m);
        }
        return out;
    }
    // Just the sub-ops, for tests that check the order of a cast's steps and not their contents.
    std::vector<int32_t> Ops() const {
        std::vector<int32_t> out;
        for (const auto& m : Magic()) {
            out.push_back(m.op);
        }
        return out;
    }

    // The server's USE_MAGIC of sub-ops 0 to 6 and 8.
    void Echo(vnet::MagicOpCodes op, int32_t skill, int32_t caster, int32_t target, engine::Vector3 p = {}) {
        // Written in the order op, skill, caster, target, position. Unlike the packets that Magic
        // decodes, this one names the caster and carries no key.
        vnet::PacketWriter w(vnet::Packets::USE_MAGIC);
        w.WriteInt(static_cast<int32_t>(op));
        w.WriteInt(skill);
        w.WriteInt(caster);
        w.WriteInt(target);
        w.WriteFloat(p.x);
        w.WriteFloat(p.y);
        w.WriteFloat(p.z);
        auto r = Read(w);
        // Goes straight into the controller, so its effects can be checked without a frame in
        // between.
        skills->ReceivedMagic(r);
    }

    Npc* MonsterIn(int32_t id, engine::Vector3 p) {
        Npc* npc = SpawnNpc(id, MonsterAt(p));
        // Gives the monster health of its own, whatever the spawn record held.
        npc->iCurrentHealth = 100;
        return npc;
    }

    // These two are owned by the fixture; the pointers below refer to components that belong to
    // their game objects.
    RecordingInfoBar info;
    FakeBag bag;
    SkillCooldownController* cooldowns = nullptr;
    SkillController* skills = nullptr;
    UIRobotController* robot = nullptr;
    UICastingBar* castingBar = nullptr;
};

}  // namespace game::testing
