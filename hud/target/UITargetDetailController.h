// The small panel beside the target bar while another player is the selected target: collapsed to
// its open button, or expanded to a party invitation, a private message and a look at the player's
// equipment (the button waits for the answer, or a time-out with a line on the information bar).
#pragma once

#include <cstddef>
#include <string>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace engine::ui {
class Button;
}

namespace game {

class MainPlayer;
class PlayerBase;
class UnitBase;

class UITargetDetailController : public Singleton<UITargetDetailController> {
public:
    static constexpr float kEquipmentReplySeconds = 5.f;
    static constexpr const char* kEquipmentTimedOut = "The equipment of {0} did not arrive. Try again.";

    engine::Handle<engine::ui::Button> _btnOpenTargetInfo;
    engine::Handle<engine::ui::Button> _btnCloseTargetInfo;
    engine::Handle<engine::ui::Button> _btnSendParty;
    engine::Handle<engine::ui::Button> _btnWhisper;
    engine::Handle<engine::ui::Button> _btnCharacterInfo;

    PlayerBase* TargetPlayer() const;
    void TargetSelected(UnitBase* unit);
    void Expand();
    void Collapse();
    bool Expanded() const { return expanded_; }
    void SendParty();
    void Whisper();
    // Asks for the target's equipment; the button waits for the answer.
    void RequestEquipment();
    bool WaitingForEquipment() const { return static_cast<bool>(equipmentReply_); }
    void EquipmentArrived();
    void Trade();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Follows the selection of the local player now in the world, as it stands.
    void Follow();
    void Bind();
    void Unbind();
    void EndEquipmentWait();

    engine::Handle<PlayerBase> _targetPlayer;
    engine::Handle<MainPlayer> bound_;
    std::size_t selectToken_ = 0;
    bool expanded_ = false;
    engine::TweenRef equipmentReply_;
    std::string askedName_;
    Subscription entered_;
    Subscription left_;
};

}  // namespace game
