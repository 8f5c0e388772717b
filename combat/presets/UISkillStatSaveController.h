// The stat and skill preset panels: a few lines per kind, each saving the character's current
// values into its preset or activating them (through the server). The presets live in two files
// per character in the persistent data folder; a file that cannot be read is set aside with a
// message and never half-applied.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "combat/presets/PresetRecords.h"
#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

class UIStatSaveLine : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtStatPoins;
    engine::Handle<engine::ui::Button> _btnSave;
    engine::Handle<engine::ui::Button> _btnActivate;
    std::optional<StatData> Data;

    void SetStatData(const StatData& data);
    StatData Record() const { return Data.value_or(StatData{}); }
    // "- Empty -", or the five stats with their labels.
    static std::string Describe(const StatData& data);
    void Save();
    void Activate();
    void Start() override;
};

class UISkillSaveLine : public engine::Component {
public:
    static constexpr float kSecondApplySeconds = 0.5f;

    engine::Handle<engine::ui::Text> _txtSkillPoints;
    engine::Handle<engine::ui::Button> _btnSave;
    engine::Handle<engine::ui::Button> _btnActivate;
    std::optional<SkillPointBarData> Data;

    void SetSkillPointData(const SkillPointBarData& data);
    SkillPointBarData Record() const { return Data.value_or(SkillPointBarData{}); }
    // "- Empty -", or the four categories of the class with their points.
    static std::string Describe(const SkillPointBarData& data, int bClass);
    void Save();
    void Activate();
    void Start() override;

private:
    engine::TweenRef secondApply_;
};

class UISkillStatSaveController : public Singleton<UISkillStatSaveController> {
public:
    static constexpr const char* kStatFile = "{0}_statPoints.txt";
    static constexpr const char* kSkillFile = "{0}_skillPointsAndBar.txt";

    engine::Handle<engine::GameObject> _statSavePanel;
    engine::Handle<engine::GameObject> _skillPointBarSavePanel;
    std::vector<engine::Handle<UIStatSaveLine>> _stats;
    std::vector<engine::Handle<UISkillSaveLine>> _skillPoints;
    engine::Handle<engine::ui::Button> _btnCloseStatPanel;
    engine::Handle<engine::ui::Button> _btnCloseSkillPanel;

    // The file of a kind for the selected character, or empty while none is selected.
    static std::filesystem::path PresetPath(const char* pattern);

    // How long an activation's buttons wait for the server's new values.
    static constexpr double kActivateReplySeconds = 5.0;
    enum class Kind { Stats = 0, Skills = 1 };

    void ToggleStatPanel();
    void ToggleSkillPointsAndBarPanel();
    // An activation is on its way: the activate buttons of that kind wait until the local player's
    // points change or the time-out passes.
    void BeginActivation(Kind kind);
    bool WaitingForActivation(Kind kind) const;
    void Update() override;
    bool SaveAllStats();
    bool SaveAllSkillPointsAndBar();
    void LoadAllStats();
    void LoadAllSkillPointsAndBar();

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    // Reads a whole preset file, or none (with a message) when it is missing, too large or unreadable.
    std::optional<std::string> ReadFile(const std::filesystem::path& path, const char* what);
    // Keeps a damaged file for the player, out of the way of the next save.
    void SetAside(const std::filesystem::path& path, const char* what, const std::string& why);
    void SetActivateButtons(Kind kind, bool interactable);
    void EndActivation(Kind kind);

    struct Activation {
        bool waiting = false;
        double until = 0.0;
        std::vector<int> before;
    };
    std::array<Activation, 2> activations_{};
};

}  // namespace game
