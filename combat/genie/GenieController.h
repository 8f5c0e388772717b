// The auto-hunt companion: while the game server lets it run, it hunts around the point where it
// started, fights with the skills the player put in its attack slots, heals and buffs the player and
// the party, drinks potions and keeps itself alive on the server. Only the server's start and stop
// notices switch it; its slots and options are stored per character.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/skills/SkillData.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class MainPlayer;
class UnitBase;

class GenieController : public Singleton<GenieController> {
public:
    static constexpr int kAttackSlots = 12;
    static constexpr int kRecoverySlots = 12;
    static constexpr int kPotionSlots = 2;
    static constexpr float kDefaultRatio = 0.9f;
    static constexpr float kDefaultAttackRange = 40.0f;
    // What a stored range may hold; anything else falls back to the default.
    static constexpr float kMinAttackRange = 1.0f;
    static constexpr float kMaxAttackRange = 100.0f;
    static constexpr float kKeepAliveSeconds = 120.0f;
    static constexpr float kTargetLockSeconds = 30.0f;
    static constexpr int32_t kTargetLockedSkillFirst = 112701;
    static constexpr int32_t kTargetLockedSkillLast = 112798;
    static constexpr int32_t kUseSkillMarker = 100;
    static constexpr uint8_t kPriestClass = 4;
    static constexpr int kPartySlots = 8;

    // The stored settings' keys after the character's name.
    static constexpr const char* kAttackKey = "_Attack_";
    static constexpr const char* kRecoveryKey = "_Recovery_";
    static constexpr const char* kPotionKey = "_HPMANA_";
    static constexpr const char* kBasicAttackKey = "_BasicAttack";
    static constexpr const char* kAutoUseItemKey = "_AutoUseGenieSpirit";
    static constexpr const char* kFollowLeaderKey = "_FollowPartyLeader";
    static constexpr const char* kUseInOrderKey = "_UseInOrder";

    GenieController();

    static inline bool GenieStarted = false;
    // The companion falls back to the basic attack between skills (and when a skill's target is too far).
    static inline bool BasicAttackActive = false;

    std::array<SkillDataPtr, kAttackSlots> AttackSkills{};
    std::array<SkillDataPtr, kRecoverySlots> RecoverySkills{};
    // Slot 0 the HP potion, slot 1 the MP potion.
    std::array<SkillDataPtr, kPotionSlots> PotionSkills{};

    bool Initialized = false;
    bool AttackToPartyLeaderTarget = false;
    float PartyLeaderSelectedTargetTime = 0.0f;
    bool UseInOrder = false;
    bool AutoUseGenieItem = true;
    engine::Vector3 GenieStartPosition{};
    // Minutes the server says are left.
    int16_t GenieTime = 0;

    // What the companion did since it last started, for whoever reports it.
    struct Tally {
        int attacks = 0;
        int heals = 0;
        int buffs = 0;
        int potions = 0;
        int keepAlives = 0;
        std::vector<std::string> targets;
    };
    const Tally& Done() const { return tally_; }

    // Raised after the companion switched on (true) or off.
    static inline engine::Event<bool> OnToggled;
    // Raised with the minutes left whenever the server reports them.
    static inline engine::Event<int16_t> OnGenieTimeChanged;
    // Raised once the stored slots and options are loaded, for the panel to show them.
    static inline engine::Event<> OnInitialized;
    // Raised after the character's own information reloaded the slots (the panel hides).
    static inline engine::Event<> OnMyInfoLoaded;

    float AttackRange() const { return _attackRange; }
    float HealUsePercent() const { return _healUsePercent; }
    float HpPotUsePercent() const { return _hpPotUsePercent; }
    float ManaPotUsePercent() const { return _manaPotUsePercent; }

    void ToggleGenie(bool on);
    // Loads the slots and options once; later calls do nothing.
    void Initialize();
    void LoadSkillSlots();
    void SetGenieStartPosition(engine::Vector3 position) { GenieStartPosition = position; }
    void ReceivedGeniePackets(vnet::PacketReader& reader);
    void ReceivedGenieStart(int32_t socketId);
    void ReceivedGenieStop(int32_t socketId);
    void UpdateGenieTime(int16_t minutes);
    // Asks the server to stop the companion (the stop buttons); nothing while it is off.
    void GenieStop();
    // Asks the server to start it; with no minutes left, to spend the companion item of that bag slot.
    void RequestStart();
    void RequestUseItem(int32_t bagSlot);

    // The panel's controls; each stores its value under the character's name at once.
    void SetBasicAttack(bool on);
    void SetFollowPartyLeader(bool on);
    void SetAutoUseGenieItem(bool on);
    void SetUseInOrder(bool on);
    void SetAttackRange(float units);
    void SetHealUsePercent(float ratio);
    void SetHpPotUsePercent(float ratio);
    void SetManaPotUsePercent(float ratio);

    // The key of a stored setting: the character's name, then the suffix.
    static std::string Key(const std::string& suffix);
    static std::string SlotKey(const char* kind, int index);
    // The shared record of a skill id, or null for -1 and ids the table lacks.
    static SkillDataPtr FindSkill(int32_t id);

    // One companion step, as each frame runs it once its interval has passed.
    void Tick();

protected:
    void InitializeInstance() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CanUseSkill(const SkillData& skill) const;
    void UseRecoverySkills();
    bool TryRecoverySkills(const std::vector<SkillDataPtr>& list);
    void UseRecoverySkill(SkillData& skill);
    bool IsRecoveryDue();
    void UseAttackSkills();
    void UsePotions();
    void SendKeepAlive();
    void ClearFriendlySelection();
    void ClearSelection();
    bool HasBuff(const SkillData& skill) const;
    bool HasNeededItem(const SkillData& skill) const;
    // The living party members (up to eight), the local player left out.
    std::vector<UnitBase*> LivingPartyMembers() const;
    UnitBase* HurtPartyMember() const;
    UnitBase* PartyMemberLacking(const SkillData& skill) const;
    UnitBase* FindTarget();
    UnitBase* LastTarget() const { return _lastTarget.get(); }
    void BindPlayer();
    void InstallServices();
    void Use(SkillData& skill, engine::Vector3 position);
    static bool Ratio(float value);

    MainPlayer* _mainPlayer = nullptr;
    std::vector<SkillDataPtr> _attackList;
    std::vector<SkillDataPtr> _recoveryList;
    std::vector<SkillDataPtr> _healList;
    std::vector<SkillDataPtr> _buffList;
    float _nextUpdateTime = 0.0f;
    float _genieUpdateSpeed = 0.5f;
    float _hpPotUsePercent = kDefaultRatio;
    float _manaPotUsePercent = kDefaultRatio;
    float _healUsePercent = kDefaultRatio;
    float _attackRange = kDefaultAttackRange;
    std::map<int32_t, float> _skillReuseTimes;
    engine::Handle<UnitBase> _lastTarget;
    float _nextKeepAliveTime = 0.0f;
    float _nextAttackTime = 0.0f;
    float _nextRecoveryTime = 0.0f;
    std::map<std::string, float> _targetSkillLocks;
    int _attackOrderIndex = 0;
    Tally tally_;

    engine::Handle<MainPlayer> boundPlayer_;
    std::size_t myInfoToken_ = 0;
    std::size_t unitDestroyedToken_ = 0;
    std::size_t zoneToken_ = 0;
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
