// The party panel: one row per member as the server lists them, the timed
// box that answers another player's invitation, leaving, the leader's kick
// and hand-over, the party's kill count and the local player's team badge.
// The world, the skills and the companion ask it who is in the party: a
// player is a member exactly when a shown row carries its socket id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "social/party/UIPartyElement.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class PlayerBase;
class UIMessageBox;
class UIMoveRectTransform;
class UnitBase;

class UIPartyController : public Singleton<UIPartyController> {
public:
    static constexpr std::size_t kRows = 8;
    static constexpr const char* kInviteTitle = "Party Request";
    static constexpr const char* kInviteQuestion = " Send you Party Request?";
    static constexpr const char* kLeaveTitle = "Leave Party";
    static constexpr const char* kLeaveQuestion = "Do you want leave this party?";
    static constexpr const char* kBlockedLine = "Party Request Blocked";
    // Leave, kick and hand-over wait this long for the party list that answers them.
    static constexpr double kReplySeconds = 10.0;
    static constexpr const char* kNoReplyLine = "The party did not answer; try again.";
    // Below the last row: the leave button.
    static constexpr float kFooterHeight = 56.f;

    // Set by the layout builder.
    std::vector<engine::Handle<UIPartyElement>> _elements;
    engine::Handle<engine::ui::Button> _btnLeaveParty;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::Handle<UIMoveRectTransform> _moverectTransform;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    // Indexed by HEALTHBAR_STATES.
    std::vector<engine::ui::SpritePtr> _hpSprites;
    engine::Handle<engine::ui::Text> _txtPartyKill;
    std::array<engine::Handle<engine::ui::Image>, 2> _teamImages;
    engine::Handle<engine::GameObject> _teamParent;

    // The leader of the last list that named one; never reset.
    int32_t PartyLeaderSocketID = -1;
    // Every invitation is refused at once (a setting of the player).
    bool PartyRequestBlock = false;

    UIMoveRectTransform* MoveRectTransform() const { return _moverectTransform.get(); }
    engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
    const std::vector<engine::ui::SpritePtr>& HealthSprites() const { return _hpSprites; }

    // --- what the rest of the game asks ---
    bool IsInParty(int32_t socketId) const;
    // The local player is in no party or leads it.
    bool CanSendParty() const;
    // The same, for a target that is no enemy and, in a clan-war zone, of the local player's clan.
    bool CanSendParty(const PlayerBase* target) const;
    // The member of a shown row in slot 0 to 7, else -1.
    int32_t GetPartySocketID(int32_t slot) const;
    // The members in the world other than the local player, in row order.
    std::vector<PlayerBase*> GetPartyPlayerList() const;
    bool HasBuff(int32_t socketId, int32_t skillId) const;
    // True unless a shown leader row names a living player in the world.
    bool PartyLeaderIsDead() const;
    // The leader's selected target when it is an enemy of the local player.
    UnitBase* GetPartyLeaderTarget() const;
    // A shown row carries the killer's name (ordinal comparison); false while the panel is hidden.
    bool IsPartyKill(const std::string& killerName) const;
    bool PanelShown() const;

    // Invites the player; the server decides.
    static void SendPartyRequest(int32_t socketId);
    // Asks whether to leave; the panel stays as it is until the server's next list.
    void LeaveParty();
    void TeamIDChanged(int32_t teamId);
    // Every row of the member, shown or not, takes the look of the state.
    void SetHpBarState(int32_t socketId, int32_t state);
    // PARTY from the server. Throws the reader's errors.
    void ReceivedPartyPacket(vnet::PacketReader& reader);
    // Hides the panel and forgets the members (leaving the game server).
    void HidePanel();
    // Leave, kick or hand-over sent and not yet answered by a list.
    bool AwaitingReply() const { return awaitingReply_; }
    void RequestSent();

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    std::vector<Subscription> subscriptions_;
    // Invitation boxes still open.
    std::vector<engine::Handle<UIMessageBox>> invitations_;
    bool awaitingReply_ = false;
    double awaitingSince_ = 0.0;

    void ReceivedInvitation(vnet::PacketReader& reader);
    void ReceivedPartyInfo(vnet::PacketReader& reader);
    void ReceivedLeaderState(vnet::PacketReader& reader);
    UIPartyElement* FirstRow(int32_t socketId) const;
    UIPartyElement* ShownLeaderRow(bool presentOnly) const;
    void ShowPanel(bool shown);
    void FitToRows();
    void SetRequestButtons(bool interactable);
    void InstallServices();
};

// The panel's layout: eight rows with their action panels, the kill count, the team badge and the
// leave button, hidden until a party list with members arrives.
void BuildPartyPanel(engine::GameObject& root);

}  // namespace game
