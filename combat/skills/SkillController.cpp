/*
 * Holds the skill table and the steps of skill use that come before an effect: target choice,
 * weapon check and the packet to the server. The scene loading event starts LoadSkillDatas, which
 * passes icons and then records to the two Add methods; these link each record to its icon by name
 * and index it by id. InitializeInstance also fills the LocalPlayerServices hooks, through which
 * the player's code reaches skills and cooldowns without holding this controller, and OnDestroy
 * empties them again.
 */
#include "combat/skills/SkillController.h"

#include <fmt/format.h>

#include <random>
#include <stdexcept>

#include "boot/content/NewBundleLoader.h"
#include "combat/CombatReceivers.h"
#include "combat/CombatServices.h"
#include "combat/skills/SkillCooldownController.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/services/StartScreenEvents.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "net/Packets.h"
#include "world/WorldServices.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

constexpr int kRightHandSlot = 6;
constexpr int kLeftHandSlot = 8;

// Switches and hooks of one run do not carry into the next.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("SkillController", [] {
    // The reset reaches past this class: it also drops the CombatServices hooks, the sound hook,
    // the buff event's listeners and the flags of the companion and the robot question.
    SkillController::HideCastFX = false;
    SkillController::ComboHelperActivate = false;
    SkillController::LoggedSocketID = -1;
    SkillFXData::SoundOut = nullptr;
    CombatServices::Clear();
    GenieController::BasicAttackActive = false;
    UIRobotController::RobotActive = false;
    UIBuffLineController::OnBuffAddOrRemoved.Clear();
});

bool CompanionRunning() {
    return GameController::Links.companionRunning && GameController::Links.companionRunning();
}

// Null covers three cases: no entry for the slot, an entry with id 0, which counts as an empty
// hand, and no ItemsController to ask.
ItemDataPtr HandItem(const MainPlayer& me, int slot) {
    auto it = me.EquippedItems.find(slot);
    if (it == me.EquippedItems.end() || it->second == 0) {
        return nullptr;
    }
    ItemsController* items = ItemsController::instance();
    return items != nullptr ? items->GetItem(it->second) : nullptr;
}

}  // namespace

SkillController::SkillController() {
    receivers_.AddForInstance(ReceiveTarget::SkillController_ReceivedMagic, &SkillController::ReceivedMagic);
}

void SkillController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<SkillController> self(this);
    sceneLoading_ = Subscription(StartScreenEvents::OnSampleSceneLoading(), [self] {
        if (SkillController* c = self.get()) {
            c->LoadSkillDatas();
        }
    });
    // The local player's casts, its archer's shot and its death reach skills through these.
    LocalPlayerServices::IsCasting = [] {
        // The hooks look up the instance on each call instead of keeping a pointer, so without a
        // controller they answer false or do nothing.
        SkillController* c = instanceSafely();
        return c != nullptr && c->IsInCasting();
    };
    LocalPlayerServices::CancelIfCasting = [](bool notify) {
        if (SkillController* c = instanceSafely()) {
            c->CancelIfCasting(notify);
        }
    };
    LocalPlayerServices::IsCoolingDown = [](const ArcherySkill& archery) {
        SkillController* c = instanceSafely();
        SkillCooldownController* cooldowns = SkillCooldownController::instance();
        const SkillData* skill = c != nullptr ? c->GetSkill(archery.SkillID) : nullptr;
        // An id missing from the table, or no cooldown controller, counts as not cooling down.
        return skill != nullptr && cooldowns != nullptr && cooldowns->IsInCooldown(*skill);
    };
    LocalPlayerServices::UseSkill = [](const ArcherySkill& archery, UnitBase&) {
        SkillController* c = instanceSafely();
        if (SkillData* skill = c != nullptr ? c->GetSkill(archery.SkillID) : nullptr) {
            // Sent without an aimed point and as the player's own use. UseSkill leaves the
            // cooldown check to its caller, which has the IsCoolingDown hook for it.
            c->UseSkill(*skill, {}, false);
        }
    };
    LocalPlayerServices::SwitchOffToggle = [](int32_t id) {
        if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
            // An id without a cooldown record gets one here, with duration 0.
            cooldowns->GetUserSkillCooldownData(id, 0.0f).ToggleActive = false;
        }
    };
}

void SkillController::OnDestroy() {
    sceneLoading_.Reset();
    // The hooks are emptied when this is the registered instance or none is left; a duplicate
    // going away must leave those of the live one in place.
    if (instanceSafely() != this && instanceSafely() != nullptr) {
        return;
    }
    LocalPlayerServices::IsCasting = nullptr;
    LocalPlayerServices::CancelIfCasting = nullptr;
    LocalPlayerServices::IsCoolingDown = nullptr;
    LocalPlayerServices::UseSkill = nullptr;
    LocalPlayerServices::SwitchOffToggle = nullptr;
}

// --- the table ---

void SkillController::LoadSkillDatas() {
    if (loaded_) {
        return;
    }
    NewBundleLoader* loader = NewBundleLoader::instance();
    // Returning before loaded_ is set lets a later scene loading event try again. Once a loader
    // exists the attempt counts, even if the bundle gives no rows.
    if (loader == nullptr) {
        return;
    }
    loaded_ = true;
    std::vector<SkillData> records;
    if (auto rows = loader->GetDatas<engine::TextAsset>("skills")) {
        for (const auto& row : *rows) {
            // A record that cannot be read is logged and skipped, so the others still load.
            try {
                records.push_back(SkillData::FromJson(row->Json()));
            } catch (const std::exception& e) {
                engine::Log::Error("skills: " + row->Name() + ": " + e.what());
            }
        }
    }
    std::vector<engine::ui::SpritePtr> icons;
    if (auto sprites = loader->GetDatas<engine::SpriteAsset>("skills")) {
        for (const auto& sprite : *sprites) {
            icons.push_back(sprite->ToSprite());
        }
    }
    // With the icons in first, each record finds its icon as it is added. AddSkillIcons also fills
    // gaps in records already there, so records added earlier get theirs too.
    AddSkillIcons(icons);
    AddSkillDatas(std::move(records));
}

void SkillController::AddSkillIcons(const std::vector<engine::ui::SpritePtr>& icons) {
    for (const auto& icon : icons) {
        if (icon == nullptr) {
            continue;
        }
        _skillIcons.push_back(icon);
        // The first icon of a name wins the lookup; a later one with the same name is kept in the
        // list only.
        _skillIconsByName.try_emplace(icon->name(), icon);
    }
    for (const auto& skill : _skillDatas) {
        if (skill->Icon == nullptr) {
            if (auto it = _skillIconsByName.find(skill->IconName); it != _skillIconsByName.end()) {
                skill->Icon = it->second;
            }
        }
    }
}

void SkillController::AddSkillDatas(std::vector<SkillData> records) {
    for (SkillData& record : records) {
        // The list and the id index share one object, so the raw pointers from GetSkill stay valid
        // when the list grows.
        auto skill = std::make_shared<SkillData>(std::move(record));
        if (skill->Icon == nullptr) {
            if (auto it = _skillIconsByName.find(skill->IconName); it != _skillIconsByName.end()) {
                skill->Icon = it->second;
            }
        }
        _skillDatas.push_back(skill);
        // A later record with the same id is kept in the list but never looked up.
        _skillsById.try_emplace(skill->SkillID, skill);
    }
    if (!_skillDatas.empty()) {
        OnSkillsLoaded.Raise();
    }
}

SkillData* SkillController::GetSkill(int32_t id) const {
    auto it = _skillsById.find(id);
    return it != _skillsById.end() ? it->second.get() : nullptr;
}

std::string SkillController::SkillIconKey(int32_t id) {
    const std::string digits = std::to_string(id);
    // This stops short and negative ids before the cut below, where substr would throw on a text
    // of fewer than four characters.
    if (id < 100000) {
        return {};
    }
    // The fifth and sixth digits go in front of the first four: 210543 gives "skillicon_43_2105".
    // Digits after the sixth are ignored.
    return "skillicon_" + digits.substr(4, 2) + "_" + digits.substr(0, 4);
}

engine::ui::SpritePtr SkillController::GetSkillIcon(int32_t id) const {
    const std::string key = SkillIconKey(id);
    auto it = _skillIconsByName.find(key);
    return it != _skillIconsByName.end() ? it->second : nullptr;
}

// --- targets, weapons and the packet ---

int32_t SkillController::GetTargetID(const SkillData& skill) const {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return -1;
    }
    UnitBase* selected = me->SelectedTarget();
    switch (skill.TargetType) {
        case TargetType::Self:
            return me->SocketID;
        case TargetType::SelfOrFriend:
            // With nobody or an enemy selected, the skill falls back to the player.
            return selected == nullptr || me->IsEnemy(selected) ? me->SocketID : selected->SocketID;
        case TargetType::Enemy:
            if (selected == nullptr || !me->IsEnemy(selected)) {
                // The search reports its find through the player's selection, so the selection is
                // read again afterwards. Asking for a target can therefore change what the player
                // has selected.
                me->FindClosestEnemy();
                selected = me->SelectedTarget();
            }
            return selected != nullptr ? selected->SocketID : -1;
        case TargetType::Friend:
            return selected != nullptr ? selected->SocketID : -1;
        case TargetType::PartyFriend:
            // A selected party member comes first, then the one chosen through the CombatServices
            // hook. Either hook may be unset, hence the tests before the calls.
            if (selected != nullptr && selected->IsPlayer() && WorldServices::IsInParty &&
                WorldServices::IsInParty(selected->SocketID)) {
                return selected->SocketID;
            }
            return CombatServices::CurrentSelectedPartyPlayer ? CombatServices::CurrentSelectedPartyPlayer()
                                                              : -1;
        default:
            return -1;
    }
}

UnitBase* SkillController::GetTarget(const SkillData& skill) const {
    const int32_t id = GetTargetID(skill);
    MainPlayer* me = MainPlayer::Instance();
    // The player is returned directly, so skills on oneself find their target without a
    // UnitController.
    if (me != nullptr && id == me->SocketID) {
        return me;
    }
    UnitController* units = UnitController::instance();
    return units != nullptr && id != -1 ? units->GetUnit(id) : nullptr;
}

bool SkillController::HasRequiredWeapon(const SkillData& skill) const {
    if (skill.ItemGroupType == ItemGroupTypes::NONE) {
        return true;
    }
    const MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return false;
    }
    const ItemDataPtr right = HandItem(*me, kRightHandSlot);
    const ItemDataPtr left = HandItem(*me, kLeftHandSlot);
    // Two empty hands fail every group except NONE, which has already returned above.
    if (right == nullptr && left == nullptr) {
        return false;
    }
    switch (skill.ItemGroupType) {
        case ItemGroupTypes::OnlyBow:
            // A bow counts in either hand, while the groups below look at the right hand alone.
            return (right != nullptr && IsBowKind(right->Kind)) || (left != nullptr && IsBowKind(left->Kind));
        case ItemGroupTypes::OnlyStaff:
            return right != nullptr && IsStaffKind(right->Kind);
        case ItemGroupTypes::OnlyDagger:
            return right != nullptr && IsDaggerKind(right->Kind);
        case ItemGroupTypes::OnlyWarriorItems:
            // Warrior weapons are defined by exclusion: whatever the right hand holds that is no
            // dagger, staff or bow. An item in the left hand alone does not pass.
            return right != nullptr && !IsDaggerKind(right->Kind) && !IsStaffKind(right->Kind) &&
                   !IsBowKind(right->Kind);
        default:
            return false;
    }
}

void SkillController::SendSkill(const SkillData& skill, vnet::MagicOpCodes op, int32_t targetId,
                                engine::Vector3 position, const std::string& key) const {
    // Asked once, so that the packet type and the marker agree even if the companion stops in
    // between.
    const bool companion = CompanionRunning();
    vnet::PacketWriter pw(companion ? vnet::Packets::GENIE : vnet::Packets::USE_MAGIC);
    if (companion) {
        pw.WriteInt(kGenieMarker);
    }
    // From here on both packets have the same body. The order and width of these writes are the
    // wire format, so a change has to be matched by the reader on the server.
    pw.WriteInt(static_cast<int32_t>(op));
    pw.WriteInt(skill.SkillID);
    pw.WriteInt(targetId);
    pw.WriteFloat(position.x);
    pw.WriteFloat(position.y);
    pw.WriteFloat(position.z);
    pw.WriteString(std::string_view(key));
    GameSend::Send(pw);
}

std::string SkillController::NewProjectileKey() {
    // Seeded once, on the first call, and then shared by all later keys.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<uint64_t> pick;
    uint64_t high = pick(generator);
    uint64_t low = pick(generator);
    // A version-4 GUID's digits, without its dashes.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The line above makes the 13th hex digit a 4, the version; this one sets the top two bits to
    // 10, so the 17th digit is 8, 9, a or b. The zero padding below keeps the length at 32 digits
    // even for small numbers.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:016x}{:016x}", high, low);
}

}  // namespace game
