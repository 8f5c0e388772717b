// The target bar: the selected unit's name, level and health in one of three layouts (monsters
// and other NPCs, enemy players, other players), the ground marker at the local player pointing at
// the target, and the buttons that act on the target. It follows the local player's selection and
// the target health of TARGET_INFO.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "world/support/PacketInbox.h"

namespace game {

class MainPlayer;
class UnitBase;

// One layout of the target bar.
struct TargetBarDatas {
    engine::Handle<engine::GameObject> Parent;
    engine::Handle<engine::ui::Text> TxtName;
    engine::Handle<engine::ui::Text> TxtHealth;
    engine::Handle<engine::ui::Text> TxtLevel;
    engine::Handle<engine::ui::Image> ImgFill;
    // Trails the fill down to the new health.
    engine::Handle<engine::ui::Image> ImgFillFX;
};

class UITargetBar : public InboxController<UITargetBar> {
public:
    enum Layout { kMonsterLayout = 0, kEnemyLayout = 1, kPlayerLayout = 2 };
    static constexpr float kFxDelaySeconds = 0.1f;
    static constexpr float kFxSeconds = 0.25f;

    // What the bar's buttons ask of the screens above combat; installed by their owners, and a
    // button whose slot is empty does nothing.
    static inline std::function<void(int32_t npcId)> ShowDropByNpcID;
    static inline std::function<void(int32_t socketId)> SendPartyRequest;
    static inline std::function<void(int32_t socketId)> RequestPM;

    UITargetBar();

    std::array<TargetBarDatas, 3> _targetBarDatas{};
    engine::Handle<engine::ui::Button> _btnShowDrop;
    engine::Handle<engine::ui::Button> _btnSendParty;
    std::vector<engine::Handle<engine::ui::Button>> _btnWhisper;
    std::vector<engine::Handle<engine::ui::Button>> _btnCharacterInfo;
    engine::Handle<engine::ui::Button> _btnTrade;
    engine::Handle<engine::GameObject> _targetMarker;

    UnitBase* Target() const { return _target.get(); }
    // The layout in use, or none.
    const TargetBarDatas* ActiveBar() const { return _activeBar; }
    int ActiveLayout() const;

    void SetTarget(UnitBase* unit);
    void ReceivedTargetInfo(vnet::PacketReader& reader);
    void ShowDrop();
    void SendParty();
    void Whisper();
    void CharacterInfo();
    void Trade();

    void InitializeInstance() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Follows the selection of the local player now in the world.
    void Bind();
    void Unbind();
    void ReleaseTarget();
    void RefreshHealth();
    UnitBase* PlayerTarget() const;
    void ShowBar(bool shown);

    engine::Handle<UnitBase> _target;
    const TargetBarDatas* _activeBar = nullptr;
    engine::Handle<MainPlayer> bound_;
    std::size_t selectToken_ = 0;
    std::size_t destroyedToken_ = 0;
    uint64_t healthToken_ = 0;
    uint64_t maxHealthToken_ = 0;
};

}  // namespace game
