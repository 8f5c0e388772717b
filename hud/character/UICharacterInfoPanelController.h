// The character tab of the various-windows frame: the local player's name, nation, class,
// level, points, attack, defence, manner, stats with their bonuses and resistances, each
// rewritten when the server changes its field. Free stat points are spent one press at a
// time (the button waits for the server's answer or a time-out) or reset.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class MainPlayer;

class UICharacterInfoPanelController : public Singleton<UICharacterInfoPanelController> {
public:
    static constexpr int kStatCount = 5;
    static constexpr float kStatHintSeconds = 300.f;
    // How long a stat button waits for the server's new figures before it can be pressed again.
    static constexpr float kStatReplySeconds = 5.f;
    static constexpr const char* kStatHintTurkish =
        "Stat Button'una Basılı Tuttuğunuzda Daha Hızlı Point Verebilirsiniz.";
    static constexpr const char* kStatHintEnglish =
        "You can give points faster when you hold down the stat button.";

    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtLevel;
    engine::Handle<engine::ui::Text> _txtJob;
    engine::Handle<engine::ui::Text> _txtNation;
    engine::Handle<engine::ui::Text> _txtHitPoint;
    engine::Handle<engine::ui::Text> _txtManaPoint;
    engine::Handle<engine::ui::Text> _txtExp;
    engine::Handle<engine::ui::Text> _txtNationalPoint;
    engine::Handle<engine::ui::Text> _txtAttack;
    engine::Handle<engine::ui::Text> _txtDefence;
    engine::Handle<engine::ui::Text> _txtWeight;
    engine::Handle<engine::ui::Text> _txtMannger;
    engine::Handle<engine::ui::Text> _txtStatPoints;
    std::array<engine::Handle<engine::ui::Text>, kStatCount> _txtStats;
    std::array<engine::Handle<engine::ui::Text>, 4> _txtResistances;
    engine::Handle<engine::GameObject> _statsPanel;
    std::array<engine::Handle<engine::ui::Button>, kStatCount> _btnStatUPs;
    engine::Handle<engine::ui::Button> _btnStatReset;
    engine::Handle<engine::ui::Button> _btnSaveStatPanelToggle;
    float _nextStatHintTime = 0.f;

    // "{stat}(+{bonus})", or the stat alone without a bonus.
    static std::string StatText(int stat, int bonus);
    static std::string NationText(uint8_t nation);

    void StatUp(int index);
    void StatReset();
    void UpdateCharacterName();
    bool WaitingForStats() const { return static_cast<bool>(statReply_); }

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind();
    void Unbind();
    void RefreshInfo();
    void RefreshHealth();
    void RefreshMana();
    void RefreshLevel();
    void RefreshExp();
    void RefreshLoyalty();
    void RefreshStats();
    void RefreshFigures();
    void RefreshResistances();
    void EndStatWait();

    engine::Handle<MainPlayer> _player;
    std::vector<std::function<void()>> unsubscribe_;
    engine::TweenRef statReply_;
    Subscription entered_;
    Subscription renamed_;
};

}  // namespace game
