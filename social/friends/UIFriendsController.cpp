/*
 * Shows the friend list a page at a time and turns the panel's buttons into friend packets,
 * whispers and party requests. Enabling the panel asks for the list; the reply enters at
 * ReceivedFriendPackets, replaces friends and ends in RefreshPage, which copies the current page
 * into the row elements. A row's toggle reports to OnRowToggled, and the selection kept there is
 * what remove, whisper and invite act on. Requests are spaced by nextRefreshTime, and Update gives
 * up on a reply that takes too long.
 */
#include "social/friends/UIFriendsController.h"

#include <algorithm>

#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

using vnet::FRIEND_OPCODES;

// The selected id is static and outlives the panel, so the registered reset puts it back to -1,
// its starting value.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UIFriendsController", [] { UIFriendsController::LastSelectedSocketID = -1; });

float GameTime() {
    return static_cast<float>(engine::Time::time());
}

}  // namespace

void UIFriendLineElement::Awake() {
    // The listener holds a handle and looks the panel up on each change, so a toggle that fires
    // after the row or the panel is gone does nothing.
    engine::Handle<UIFriendLineElement> self(this);
    if (engine::ui::Toggle* toggle = _selectToggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            UIFriendsController* panel = UIFriendsController::instanceSafely();
            if (self && panel != nullptr) {
                panel->OnRowToggled(*self, on);
            }
        });
    }
}

void UIFriendLineElement::SetFriendData(const FriendData& data, engine::Color color) {
    friendData = data;
    if (engine::ui::Text* name = _txtName.get()) {
        name->SetText(data.strUserID);
        name->SetColor(color);
    }
    if (engine::ui::Toggle* toggle = _selectToggle.get()) {
        // Refilling a row is not a click: with a notification, OnRowToggled would run for it.
        // RefreshPage has already dropped the selection, and this makes the toggle agree.
        toggle->SetIsOnWithoutNotify(false);
    }
}

void UIFriendsController::InitializeInstance() {
    // A duplicate instance stops here; otherwise it would add a second receiver and hide itself
    // through Close.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIFriendsController> self(this);
    engine::ui::WireClick(_btnRegister, self, &UIFriendsController::AddTargetAsFriend);
    engine::ui::WireClick(_btnDelete, self, &UIFriendsController::RemoveSelectedFriend);
    engine::ui::WireClick(_btnPrivate, self, &UIFriendsController::WhisperSelectedFriend);
    engine::ui::WireClick(_btnParty, self, &UIFriendsController::InviteSelectedFriend);
    engine::ui::WireClick(_btnRefresh, self, &UIFriendsController::RequestFriendList);
    engine::ui::WireClick(_btnUp, self, &UIFriendsController::NextPage);
    engine::ui::WireClick(_btnDown, self, &UIFriendsController::PreviousPage);
    engine::ui::WireClick(_btnClose, self, &UIFriendsController::Close);
    receivers_.AddForInstance(ReceiveTarget::UIFriendsController_ReceivedFriendPackets,
                              &UIFriendsController::ReceivedFriendPackets);
    // Name plates of friends stay in sight.
    LocalPlayerServices::IsFriend = [](const std::string& name) {
        const UIFriendsController* panel = instanceSafely();
        return panel != nullptr && panel->IsFriend(name);
    };
    // With no friends loaded yet, this hides the rows and writes page number 1.
    RefreshPage();
    // Awake and hidden: friend requests arrive before the window is first opened.
    Close();
}

void UIFriendsController::OnDestroy() {
    // A duplicate being destroyed must not take away the hook the live instance installed.
    if (instanceSafely() == this) {
        LocalPlayerServices::IsFriend = nullptr;
    }
    receivers_.Clear();
}

void UIFriendsController::OnEnable() {
    RequestFriendList();
}

void UIFriendsController::Open() {
    gameObject().SetActive(true);
}

void UIFriendsController::Close() {
    gameObject().SetActive(false);
}

bool UIFriendsController::IsFriend(const std::string& name) const {
    return std::any_of(friends.begin(), friends.end(),
                       [&name](const FriendData& f) { return f.strUserID == name; });
}

void UIFriendsController::RequestFriendList() {
    const MainPlayer* me = MainPlayer::Instance();
    // A list asked for at game time 100 blocks further requests until 105. Reopening the window at
    // 103 sends nothing and shows the friends already held.
    if (GameTime() < nextRefreshTime || me == nullptr || !me->IsInGame) {
        return;
    }
    nextRefreshTime = GameTime() + kRefreshSeconds;
    GameClientController::Send(vnet::Packets::FRIEND, FRIEND_OPCODES::FRIEND_LIST);
    SetAwaiting(true);
}

void UIFriendsController::SetAwaiting(bool awaiting) {
    awaitingList_ = awaiting;
    // Unscaled time, unlike the refresh limit above, so a slowed or paused game clock does not
    // stretch the wait for a reply.
    awaitingSince_ = engine::Time::unscaledTime();
    if (engine::ui::Button* refresh = _btnRefresh.get()) {
        refresh->SetInteractable(!awaiting);
    }
}

void UIFriendsController::Update() {
    if (awaitingList_ && engine::Time::unscaledTime() - awaitingSince_ >= kReplySeconds) {
        // Clearing the flag first makes the line appear once per lost reply and enables the
        // refresh button again.
        SetAwaiting(false);
        InfoBar::WriteText(kNoListLine);
    }
}

void UIFriendsController::AddTargetAsFriend() {
    const MainPlayer* me = MainPlayer::Instance();
    const UnitBase* target = me != nullptr ? me->SelectedTarget() : nullptr;
    if (target != nullptr && target->IsPlayer()) {
        GameClientController::Send(vnet::Packets::FRIEND, FRIEND_OPCODES::FRIEND_ADD, target->SocketID);
    }
}

void UIFriendsController::RemoveSelectedFriend() {
    // Nothing is taken out of friends here: the row stays until the next FRIEND_LIST arrives.
    if (const UIFriendLineElement* row = SelectedFriendLineElement.get()) {
        GameClientController::Send(vnet::Packets::FRIEND, FRIEND_OPCODES::FRIEND_REMOVE,
                                   row->friendData.FriendID);
    }
}

void UIFriendsController::WhisperSelectedFriend() {
    if (const UIFriendLineElement* row = SelectedFriendLineElement.get()) {
        UIPrivateMessageController::RequestPM(row->friendData.SocketID);
    }
}

void UIFriendsController::InviteSelectedFriend() {
    const UIFriendLineElement* row = SelectedFriendLineElement.get();
    if (row != nullptr && row->friendData.SocketID >= 0) {
        UIPartyController::SendPartyRequest(row->friendData.SocketID);
    }
}

int32_t UIFriendsController::LastPage() const {
    const auto rows = static_cast<int32_t>(_friendLineElements.size());
    // The test for zero rows also guards the division below. Pages count from 0: with 5 rows, 10
    // friends give (10 - 1) / 5 = 1 and 11 friends give 2.
    if (rows == 0 || friends.empty()) {
        return 0;
    }
    // The last page that holds a friend: a list that fills its pages exactly has no empty one after.
    return (static_cast<int32_t>(friends.size()) - 1) / rows;
}

void UIFriendsController::NextPage() {
    page = std::min(page + 1, LastPage());
    RefreshPage();
}

void UIFriendsController::PreviousPage() {
    page = std::max(page - 1, 0);
    RefreshPage();
}

void UIFriendsController::RefreshPage() {
    // Row elements are reused from page to page, so a selection kept across a refresh would
    // suddenly stand for a different friend.
    SelectedFriendLineElement.reset();
    if (engine::ui::Text* pageText = _txtPage.get()) {
        pageText->SetText(std::to_string(page + 1));
    }
    const std::size_t rows = _friendLineElements.size();
    for (std::size_t i = 0; i < rows; ++i) {
        UIFriendLineElement* row = _friendLineElements[i].get();
        if (row == nullptr) {
            continue;
        }
        // On page 1 with 5 rows, row 2 shows friends[7]; if the list holds just 7 friends, that
        // index is past the end and the row is hidden.
        const std::size_t index = static_cast<std::size_t>(page) * rows + i;
        if (index >= friends.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        const FriendData& data = friends[index];
        const engine::Color color =
            data.bStatus == 2 ? _partyColor : (data.bStatus == 1 ? _onlineColor : _offlineColor);
        row->SetFriendData(data, color);
        row->gameObject().SetActive(true);
    }
}

void UIFriendsController::OnRowToggled(UIFriendLineElement& row, bool on) {
    // Switching off clears the selection only if it is still this row. When the new row's "on"
    // comes before the old row's "off", the new selection survives. LastSelectedSocketID keeps its
    // value after a deselection.
    if (on) {
        SelectedFriendLineElement = &row;
        LastSelectedSocketID = row.friendData.SocketID;
    } else if (SelectedFriendLineElement.get() == &row) {
        SelectedFriendLineElement.reset();
    }
}

void UIFriendsController::ReceivedFriendPackets(vnet::PacketReader& reader) {
    switch (static_cast<FRIEND_OPCODES>(reader.ReadInt())) {
        case FRIEND_OPCODES::FRIEND_LIST:
            ReceiveFriendList(reader);
            break;
        case FRIEND_OPCODES::FRIEND_ADD:
            ReceiveFriendInvite(reader);
            break;
        default:
            break;
    }
}

void UIFriendsController::ReceiveFriendList(vnet::PacketReader& reader) {
    const int32_t count = reader.ReadInt();
    // The whole list is read before anything changes: a list cut short leaves the last one shown.
    std::vector<FriendData> received;
    for (int32_t i = 0; i < count; ++i) {
        FriendData data;
        data.FriendID = reader.ReadInt();
        data.SocketID = reader.ReadInt();
        data.strUserID = reader.ReadString();
        data.bStatus = reader.ReadByte();
        received.push_back(std::move(data));
    }
    friends = std::move(received);
    // The old page could lie past the end of a shorter list, so the view returns to the first one.
    page = 0;
    SetAwaiting(false);
    RefreshPage();
}

void UIFriendsController::ReceiveFriendInvite(vnet::PacketReader& reader) {
    // The key is not interpreted here; it goes back unchanged with the answer so that the server
    // can match the two.
    const std::string key = reader.ReadString();
    const std::string name = reader.ReadString();
    UIMessageBox* box = UIMessageBoxController::Show(
        kInviteTitle, kInviteQuestion + engine::ui::EscapeRichText(name), MessageBoxType::OkCancel);
    if (box == nullptr) {
        return;
    }
    // The key is copied into the callbacks because they run after this function's locals are gone.
    const auto answer = [key](bool accept) {
        return [key, accept] {
            GameClientController::Send(vnet::Packets::FRIEND, FRIEND_OPCODES::FRIEND_ADD_RESULT, key, accept);
        };
    };
    box->ActionOK(answer(true));
    box->ActionCancel(answer(false));
    // Letting the time run out counts as a refusal, the same answer as Cancel.
    box->SetTimer(kInviteSeconds, answer(false));
}

}  // namespace game
