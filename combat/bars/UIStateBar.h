// The local player's state bar: name, level, hit points, mana, experience, the zone's name and the
// player's position, and the experience lock. It follows whichever local player stands in the world
// and redraws a value when that value changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/SubOpcodes.h"
#include "world/support/PacketInbox.h"

namespace game {

class MainPlayer;

class UIStateBar : public InboxController<UIStateBar> {
public:
    static constexpr float kPositionUpdateSeconds = 1.0f;
    static constexpr const char* kExpLockTitle = "Exp Lock-Unlock";
    static constexpr const char* kExpOnQuestion =
        "Do you want to turn on Exp Earning?\nExp Kazanmayı Açmak İstiyor musun ?";
    static constexpr const char* kExpOffQuestion =
        "Do you want to turn off Exp Earning?\nExp Kazanmayı Kapatmak İstiyor musun ?";

    UIStateBar();

    engine::Handle<engine::ui::Image> _imgHpFill;
    engine::Handle<engine::ui::Text> _txtHP;
    engine::Handle<engine::ui::Image> _imgMpFill;
    engine::Handle<engine::ui::Text> _txtMp;
    // By health bar state: clean, curse, poison.
    std::array<engine::ui::SpritePtr, 3> _hpSprites{};
    engine::Handle<engine::ui::Text> _txtCharacterName;
    engine::Handle<engine::ui::Text> _txtLevel;
    engine::Handle<engine::ui::Image> _imgExpFill;
    engine::Handle<engine::ui::Text> _txtExp;
    engine::Handle<engine::ui::Text> _txtMapName;
    engine::Handle<engine::ui::Text> _txtPosition;
    // Shown while experience gain is off (it turns it on), respectively on.
    engine::Handle<engine::ui::Button> _btnExpLock;
    engine::Handle<engine::ui::Button> _btnExpUnlock;
    engine::Vector3 _lastPosition{};
    float _nextPositionUpdate = 0.0f;

    vnet::HEALTHBAR_STATES hpBarState = vnet::HEALTHBAR_STATES::CLEAN;

    void SetHpBarState(vnet::HEALTHBAR_STATES state);
    void ChangedExpLock(bool locked);
    void UpdateCharacterName();
    // Everything at once, as when the character's own information arrives.
    void RefreshAll();
    void OnExpLockClicked();
    void OnExpUnlockClicked();

    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    MainPlayer* Player() const;
    // Follows the local player now in the world (its values and its information).
    void Bind();
    void Unbind();
    void RefreshHealth();
    void RefreshMana();
    void RefreshLevel();
    void RefreshExp();
    void RefreshMapName();
    void WritePosition(engine::Vector3 position);
    void AskExpLock(const char* question, bool locked);

    engine::Handle<MainPlayer> bound_;
    struct Tokens {
        std::size_t health = 0, maxHealth = 0, mana = 0, maxMana = 0, level = 0, exp = 0, maxExp = 0,
                    info = 0, zone = 0;
    } tokens_;
};

}  // namespace game
