// The friends panel: the character's friend list as the server keeps it, a
// page at a time, names coloured offline, online or in the party; adding the
// targeted player, removing, whispering to or inviting the selected friend,
// and the timed box that answers another player's friend request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

struct FriendData {
    // The server's key of the entry: what a removal names.
    int32_t FriendID = 0;
    // Whispers and invitations go here; negative: no invitation.
    int32_t SocketID = -1;
    std::string strUserID;
    // 1 online, 2 in the party, anything else offline.
    uint8_t bStatus = 0;
};

class UIFriendLineElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Toggle> _selectToggle;
    FriendData friendData;

    void SetFriendData(const FriendData& data, engine::Color color);

protected:
    void Awake() override;
};

class UIFriendsController : public Singleton<UIFriendsController> {
public:
    static constexpr float kRefreshSeconds = 5.0f;
    // A list asked for and not come within this time is given up, with a line saying so.
    static constexpr double kReplySeconds = 10.0;
    static constexpr const char* kNoListLine = "The friend list did not arrive; try again.";
    static constexpr const char* kInviteTitle = "Friend Invite";
    static constexpr const char* kInviteQuestion = "Are you sure Accept friend request ";
    static constexpr int32_t kInviteSeconds = 30;

    // Set by the layout builder; the rows' number is the page size.
    std::vector<engine::Handle<UIFriendLineElement>> _friendLineElements;
    engine::Handle<engine::ui::Button> _btnRegister;
    engine::Handle<engine::ui::Button> _btnDelete;
    engine::Handle<engine::ui::Button> _btnPrivate;
    engine::Handle<engine::ui::Button> _btnParty;
    engine::Handle<engine::ui::Button> _btnRefresh;
    engine::Handle<engine::ui::Button> _btnUp;
    engine::Handle<engine::ui::Button> _btnDown;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Text> _txtPage;
    engine::Color _onlineColor{0.f, 1.f, 0.f, 1.f};
    engine::Color _offlineColor{0.6f, 0.6f, 0.6f, 1.f};
    engine::Color _partyColor{0.29f, 0.59f, 0.9f, 1.f};

    std::vector<FriendData> friends;
    engine::Handle<UIFriendLineElement> SelectedFriendLineElement;
    // The friend (or clan member) whose row was selected last; a skill may target it.
    static inline int32_t LastSelectedSocketID = -1;
    float nextRefreshTime = 0.0f;
    int32_t page = 0;

    // Ordinal comparison; false before the first list.
    bool IsFriend(const std::string& name) const;
    void RequestFriendList();
    void AddTargetAsFriend();
    void RemoveSelectedFriend();
    void WhisperSelectedFriend();
    void InviteSelectedFriend();
    void NextPage();
    void PreviousPage();
    void Open();
    void Close();
    bool AwaitingList() const { return awaitingList_; }
    // FRIEND from the server. Throws the reader's errors.
    void ReceivedFriendPackets(vnet::PacketReader& reader);
    // A row's toggle changed.
    void OnRowToggled(UIFriendLineElement& row, bool on);

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    bool awaitingList_ = false;
    double awaitingSince_ = 0.0;

    void ReceiveFriendList(vnet::PacketReader& reader);
    void ReceiveFriendInvite(vnet::PacketReader& reader);
    void RefreshPage();
    int32_t LastPage() const;
    void SetAwaiting(bool awaiting);
};

// The panel's layout with `rows` friends a page, hidden until it is opened.
void BuildFriendsPanel(engine::GameObject& root, int rows = 5);

}  // namespace game
