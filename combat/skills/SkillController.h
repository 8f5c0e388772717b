// The one place the local player uses a skill, and the skill table. It loads every skill record
// of the content once, runs the checks of a use, picks and validates the target, and either sends
// the effect at once or starts a cast (casting effects, animation, casting bar, then the effect or
// a projectile when it ends); every step goes to the game server as USE_MAGIC (as GENIE while the
// auto-hunt companion runs). It also turns the server's USE_MAGIC of every unit in view into
// animations, casting effects, projectiles, ground and hit effects, cancellations and resets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/skills/SkillData.h"
#include "core/data/ObservableEvent.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "net/PacketReader.h"
#include "net/SubOpcodes.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class UnitBase;
class MainPlayer;

class SkillController : public Singleton<SkillController> {
public:
    static constexpr int32_t kTooFarStillEnemySkill = 108705;
    static constexpr int32_t kLastFriendSkill = 500038;
    static constexpr float kPointBlankDistance = 3.0f;
    static constexpr float kBlinkRayHeight = 2.0f;
    static constexpr float kBlinkRayLength = 20.0f;
    static constexpr float kBlinkMinimumDistance = 7.0f;
    static constexpr float kBlinkWallMargin = 2.0f;
    static constexpr float kComboDelaySeconds = 0.5f;
    static constexpr int kHealUsesBeforePrompt = 100;
    static constexpr float kHealCountWindowSeconds = 1800.0f;
    static constexpr int32_t kGenieMarker = 100;
    // The colour of the skill lines of the information bar.
    static constexpr const char* kInfoColor = "FFEB04FF";

    static inline bool HideCastFX = false;
    static inline bool ComboHelperActivate = false;
    static inline int32_t LoggedSocketID = -1;

    SkillController();

    // Records were added to the table.
    ObservableEvent<> OnSkillsLoaded;

    // --- the table ---
    // Reads every record of the "skills" bundle (and its icons) once; later calls add nothing.
    void LoadSkillDatas();
    // Records already loaded, then indexed (as the scene's own records and the bundle's are).
    void AddSkillDatas(std::vector<SkillData> records);
    void AddSkillIcons(const std::vector<engine::ui::SpritePtr>& icons);
    const std::vector<SkillDataPtr>& Skills() const { return _skillDatas; }
    // The record of an id, or null.
    SkillData* GetSkill(int32_t id) const;
    engine::ui::SpritePtr GetSkillIcon(int32_t id) const;
    // The icon's sprite name for an id of at least six digits ("skillicon_05_1087" for 108705).
    static std::string SkillIconKey(int32_t id);
    std::vector<SkillDataPtr> GetSkillDatas() const { return {}; }

    // --- use ---
    // The caller checks the cooldown; `position` is the aimed point of an area skill (zero if none).
    void UseSkill(SkillData& skill, engine::Vector3 position, bool fromCompanion);
    void CancelIfCasting(bool notifyServer);
    bool IsInCasting() const { return _castTimer.IsActive(); }
    bool DelayedEffectPending() const { return _delayedEffectTimer.IsActive(); }
    SkillData* CurrentCastingSkill() const { return _castingSkill; }
    int32_t GetTargetID(const SkillData& skill) const;
    UnitBase* GetTarget(const SkillData& skill) const;
    void SendSkill(const SkillData& skill, vnet::MagicOpCodes op, int32_t targetId, engine::Vector3 position,
                   const std::string& key) const;
    void UseBlink(SkillData& skill);
    bool HasRequiredWeapon(const SkillData& skill) const;
    // A new projectile key: a random GUID's 32 hexadecimal digits.
    static std::string NewProjectileKey();

    // USE_MAGIC from the server.
    void ReceivedMagic(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void CountHealUse(const SkillData& skill);
    void CastEnd(SkillData& skill, UnitBase* targetUnit, engine::Vector3 position, const std::string& key);
    void LaunchLocalProjectile(SkillData& skill, UnitBase* targetUnit, engine::Vector3 position,
                               const std::string& key);
    void ScheduleCombo();
    void ShowCastingFX(SkillData& skill, MainPlayer& me);
    void ReceivedCasting(SkillData& skill, UnitBase& caster, UnitBase* target, engine::Vector3 position);
    void ReceivedEffecting(SkillData& skill, UnitBase& caster, UnitBase* target, engine::Vector3 position);
    void ReceivedFlying(SkillData& skill, UnitBase& caster, UnitBase* target, engine::Vector3 position);
    void ReceivedFailure(SkillData& skill, UnitBase& caster);

    std::vector<SkillDataPtr> _skillDatas;
    std::vector<engine::ui::SpritePtr> _skillIcons;
    std::map<int32_t, SkillDataPtr> _skillsById;
    std::map<std::string, engine::ui::SpritePtr> _skillIconsByName;
    bool loaded_ = false;

    engine::TweenRef _castTimer;
    engine::TweenRef _delayedEffectTimer;
    SkillData* _castingSkill = nullptr;
    int32_t _castTargetId = -1;
    engine::Vector3 _castTargetPosition{};
    int _healUseCount = 0;
    float _healCountResetTime = 0.0f;
    engine::TweenRef _comboTween;

    ReceiverSet receivers_;
    Subscription sceneLoading_;
};

}  // namespace game
