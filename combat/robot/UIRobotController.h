// The anti-macro prompt: it counts the skills the player uses by hand on enemies in the watched
// zones and, past the limit (or when the server or the heal count asks), warns for ten seconds and
// then asks for a sum. While the question is open no skill and no upgrade window acts.
#pragma once

#include <cstdint>
#include <string>

#include "combat/skills/SkillData.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class UIMessageBox;

class UIRobotController : public Singleton<UIRobotController> {
public:
    static constexpr float kWarningSeconds = 10.0f;
    static constexpr float kBoxShrinkSeconds = 0.25f;
    static constexpr const char* kWarningTitle = "Robot";
    static constexpr const char* kWarningText = "A robot warning will appear within 10 seconds.";
    static constexpr const char* kShownReport = "Show";
    static constexpr const char* kFailedReport = "Failed - User:{} - Current:{}";
    static constexpr const char* kQuestionFormat = "{} + {} = ?";

    UIRobotController();

    // The question is up: skill use, the basic attack and the upgrade windows wait.
    static inline bool RobotActive = false;

    engine::Handle<engine::GameObject> _inlineObject;
    engine::Handle<engine::ui::Text> _txtQuestion;
    engine::Handle<engine::ui::InputField> _inputField;
    engine::Handle<engine::ui::Button> _btnOK;
    int MaxUseSkillCount = 200;

    // Each skill the local player uses; only hand-used skills on enemies in the watched zones count.
    void OnUsingSkill(const SkillData& skill, int32_t targetId);
    // Reads nothing.
    void ReceivedRobotPacket(vnet::PacketReader& reader);
    // Starts the warning unless one is pending.
    void ShowRobot();
    void ResetRobot();
    void OnOKClicked();

    int UseSkillCount() const { return _useSkillCount; }
    bool WarningPending() const { return _warningTween.IsActive(); }
    bool QuestionShown() const;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    void AskQuestion();
    void SetQuestionShown(bool shown);

    int _useSkillCount = 0;
    int _answer = 0;
    engine::TweenRef _warningTween;
    engine::Handle<UIMessageBox> _warningBox;
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
    std::size_t zoneToken_ = 0;
};

}  // namespace game
