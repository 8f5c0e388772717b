/*
 * Keeps the party panel's rows in step with the server's party packets and answers questions about
 * the party from those rows. A full list rewrites the rows, while smaller packets change one row,
 * the kill count or a player's leader mark. Other code reaches the panel through service hooks
 * that are installed at start-up and removed on destruction. A leave, kick or hand-over request
 * locks the request buttons until a list arrives, the wait runs out or the player leaves the
 * world. Membership is kept nowhere but in the rows, so showing or hiding a row changes who counts
 * as a member.
 */
#include "social/party/UIPartyController.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/services/InfoBar.h"
#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/widgets/UIMoveRectTransform.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/RichText.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "world/WorldServices.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

using vnet::PARTY_OPCODES;

// Gives null when there is no unit controller. Callers treat that like a member who has no player
// object in the world, so a row in the list does not imply a result here.
PlayerBase* PlayerOf(int32_t socketId) {
    UnitController* units = UnitController::instanceSafely();
    return units != nullptr ? units->GetPlayer(socketId) : nullptr;
}

// Reads one member record of the party list without keeping it, so a list longer than the panel
// leaves the reader where the next record would start.
void SkipMemberRecord(vnet::PacketReader& reader) {
    // These reads mirror UIPartyElement::ReadData field by field: leader flag, socket id, name,
    // nation, class, four health and mana values, look, then two lists. A field added to one must
    // be added to the other, or the records after it are read from the wrong place.
    reader.ReadBool();
    reader.ReadInt();
    reader.ReadString();
    reader.ReadByte();
    reader.ReadByte();
    for (int i = 0; i < 4; ++i) {
        reader.ReadInt();
    }
    reader.ReadByte();
    // The count byte is read once, when the loop starts, so a byte of 3 is followed by three ints
    // and a byte of 0 by none.
    for (int i = reader.ReadByte(); i > 0; --i) {
        reader.ReadInt();
    }
    for (int i = reader.ReadByte(); i > 0; --i) {
        reader.ReadInt();
    }
}

}  // namespace

void UIPartyController::InitializeInstance() {
    // A second instance stops here and registers nothing, which leaves the packets and the service
    // hooks with the first one.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIPartyController> self(this);
    engine::ui::WireClick(_btnLeaveParty, self, &UIPartyController::LeaveParty);
    receivers_.AddForInstance(ReceiveTarget::UIPartyController_ReceivedPartyPacket,
                              &UIPartyController::ReceivedPartyPacket);
    // The subscription lambdas hold a bare this, so they must not outlive the controller;
    // OnDestroy clears them.
    subscriptions_.emplace_back(UnitReceivers::OnHealthbarState(),
                                [this](int32_t socketId, vnet::HEALTHBAR_STATES state, bool) {
                                    SetHpBarState(socketId, static_cast<int32_t>(state));
                                });
    subscriptions_.emplace_back(WorldEvents::OnLeftWorld(), [this] { HidePanel(); });
    InstallServices();
    ShowPanel(false);
}

// Each hook looks up the instance when it is called instead of capturing this, so it still has an
// answer when there is no panel: not in the party, an empty list, no target, or a dead leader.
void UIPartyController::InstallServices() {
    WorldServices::IsInParty = [](int socketId) {
        UIPartyController* party = instanceSafely();
        return party != nullptr && party->IsInParty(socketId);
    };
    LocalPlayerServices::GetPartyPlayerList = [] {
        UIPartyController* party = instanceSafely();
        return party != nullptr ? party->GetPartyPlayerList() : std::vector<PlayerBase*>{};
    };
    LocalPlayerServices::GetPartyLeaderTarget = []() -> UnitBase* {
        UIPartyController* party = instanceSafely();
        return party != nullptr ? party->GetPartyLeaderTarget() : nullptr;
    };
    LocalPlayerServices::PartyLeaderIsDead = [] {
        UIPartyController* party = instanceSafely();
        return party == nullptr || party->PartyLeaderIsDead();
    };
    LocalPlayerServices::TeamIDChanged = [](int32_t teamId) {
        if (UIPartyController* party = instanceSafely()) {
            party->TeamIDChanged(teamId);
        }
    };
}

void UIPartyController::OnDestroy() {
    // The hooks are shared by the whole program. Only the instance that owns them may clear them,
    // otherwise destroying a duplicate would cut off the live panel.
    if (instanceSafely() == this) {
        WorldServices::IsInParty = nullptr;
        LocalPlayerServices::GetPartyPlayerList = nullptr;
        LocalPlayerServices::GetPartyLeaderTarget = nullptr;
        LocalPlayerServices::PartyLeaderIsDead = nullptr;
        LocalPlayerServices::TeamIDChanged = nullptr;
    }
    receivers_.Clear();
    subscriptions_.clear();
}

bool UIPartyController::PanelShown() const {
    return gameObject().activeSelf();
}

// Row positions run downwards from zero, so -y + height is a row's lower edge. If the lowest shown
// row sits at y -120 and is 40 high, the edge is 160 and the panel becomes 160 + 56 = 216 high.
// With no shown row, only the footer height remains. The width is kept.
void UIPartyController::FitToRows() {
    engine::ui::RectTransform* panel = _rectTransform.get();
    if (panel == nullptr) {
        return;
    }
    // The frame ends below the last shown row, with room for the leave button.
    float bottom = 0.f;
    for (const auto& handle : _elements) {
        const UIPartyElement* row = handle.get();
        const engine::ui::RectTransform* rect =
            row != nullptr ? engine::ui::RectTransform::Of(row->gameObject()) : nullptr;
        if (rect != nullptr && row->IsShown()) {
            bottom = std::max(bottom, -rect->anchoredPosition().y + rect->sizeDelta().y);
        }
    }
    panel->SetSizeDelta({panel->sizeDelta().x, bottom + kFooterHeight});
}

void UIPartyController::ShowPanel(bool shown) {
    gameObject().SetActive(shown);
}

// Hidden rows are searched too, and they keep the SocketID of the last record they read. A caller
// that needs a current member has to test IsShown as well, as IsInParty does.
UIPartyElement* UIPartyController::FirstRow(int32_t socketId) const {
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get(); row != nullptr && row->SocketID == socketId) {
            return row;
        }
    }
    return nullptr;
}

// With presentOnly, a leader row whose player is not in the world is passed over and the search
// goes on. PartyLeaderIsDead passes false because an absent leader counts as dead anyway, while
// GetPartyLeaderTarget passes true because it goes on to use the player object.
UIPartyElement* UIPartyController::ShownLeaderRow(bool presentOnly) const {
    for (const auto& handle : _elements) {
        UIPartyElement* row = handle.get();
        if (row == nullptr || !row->IsShown() || !row->IsPartyLeader) {
            continue;
        }
        if (!presentOnly || PlayerOf(row->SocketID) != nullptr) {
            return row;
        }
    }
    return nullptr;
}

bool UIPartyController::IsInParty(int32_t socketId) const {
    return std::any_of(_elements.begin(), _elements.end(), [socketId](const auto& handle) {
        const UIPartyElement* row = handle.get();
        return row != nullptr && row->IsShown() && row->SocketID == socketId;
    });
}

bool UIPartyController::CanSendParty() const {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return true;
    }
    // The leader flag is the one on the player object, which ReceivedLeaderState writes by socket
    // id, and not the flag in the row.
    return !IsInParty(me->SocketID) || me->IsPartyLeader;
}

bool UIPartyController::CanSendParty(const PlayerBase* target) const {
    MainPlayer* me = MainPlayer::Instance();
    // Without a local player this overload refuses, although the one without a target allows it.
    if (target == nullptr || me == nullptr || !CanSendParty() || me->IsEnemy(target)) {
        return false;
    }
    // The clan ids count only once the local player has a clan, so two players without one do not
    // pass on equal ids.
    return !(ZoneSettings::IsClanWarArea && (!me->IsInClan || target->ClanID != me->ClanID));
}

int32_t UIPartyController::GetPartySocketID(int32_t slot) const {
    // The limit is the smaller of kRows and the rows actually built: with eight rows, slot 7 is
    // the last valid one and slot 8 gives -1.
    if (slot < 0 || static_cast<std::size_t>(slot) >= std::min(kRows, _elements.size())) {
        return -1;
    }
    const UIPartyElement* row = _elements[static_cast<std::size_t>(slot)].get();
    return row != nullptr && row->IsShown() ? row->SocketID : -1;
}

std::vector<PlayerBase*> UIPartyController::GetPartyPlayerList() const {
    std::vector<PlayerBase*> players;
    const MainPlayer* me = MainPlayer::Instance();
    for (const auto& handle : _elements) {
        const UIPartyElement* row = handle.get();
        if (row == nullptr || !row->IsShown()) {
            continue;
        }
        PlayerBase* player = PlayerOf(row->SocketID);
        if (player != nullptr && player != me) {
            players.push_back(player);
        }
    }
    return players;
}

bool UIPartyController::HasBuff(int32_t socketId, int32_t skillId) const {
    const UIPartyElement* row = FirstRow(socketId);
    return row != nullptr && row->HasBuff(skillId);
}

bool UIPartyController::PartyLeaderIsDead() const {
    const UIPartyElement* leader = ShownLeaderRow(false);
    const PlayerBase* player = leader != nullptr ? PlayerOf(leader->SocketID) : nullptr;
    return player == nullptr || player->IsDead();
}

UnitBase* UIPartyController::GetPartyLeaderTarget() const {
    const UIPartyElement* leader = ShownLeaderRow(true);
    MainPlayer* me = MainPlayer::Instance();
    if (leader == nullptr || me == nullptr) {
        return nullptr;
    }
    // ShownLeaderRow(true) returns only a row whose player was just found, so this second lookup
    // relies on that and has no null check of its own.
    UnitBase* target = PlayerOf(leader->SocketID)->SelectedTarget();
    return target != nullptr && me->IsEnemy(target) ? target : nullptr;
}

bool UIPartyController::IsPartyKill(const std::string& killerName) const {
    // IsShown reads the row's own active flag and not the panel's, so the panel has to be tested
    // separately.
    if (!PanelShown()) {
        return false;
    }
    return std::any_of(_elements.begin(), _elements.end(), [&killerName](const auto& handle) {
        const UIPartyElement* row = handle.get();
        return row != nullptr && row->IsShown() && row->strName == killerName;
    });
}

void UIPartyController::SendPartyRequest(int32_t socketId) {
    GameClientController::Send(vnet::Packets::PARTY, PARTY_OPCODES::REQUEST_USER_ADD, socketId);
}

void UIPartyController::LeaveParty() {
    // One request may be pending at a time, and the question is not even asked while another waits
    // for its list.
    if (awaitingReply_) {
        return;
    }
    UIMessageBox* box = UIMessageBoxController::Show(kLeaveTitle, kLeaveQuestion, MessageBoxType::OkCancel);
    if (box == nullptr) {
        return;
    }
    engine::Handle<UIPartyController> self(this);
    // The box can outlive the panel. The request is sent either way, and only the waiting state
    // needs the panel to be there still.
    box->ActionOK([self] {
        GameClientController::Send(vnet::Packets::PARTY, PARTY_OPCODES::LEAVE);
        if (self) {
            self->RequestSent();
        }
    });
}

// The rows call this too, after a kick or a hand-over. The wait it starts ends in
// ReceivedPartyInfo, Update or HidePanel, and each of them must clear the flag and enable the
// buttons together. Unscaled time keeps the wait independent of the game's time scale.
void UIPartyController::RequestSent() {
    awaitingReply_ = true;
    awaitingSince_ = engine::Time::unscaledTime();
    SetRequestButtons(false);
}

void UIPartyController::SetRequestButtons(bool interactable) {
    if (engine::ui::Button* leave = _btnLeaveParty.get()) {
        leave->SetInteractable(interactable);
    }
    // Hidden rows are included, so a row that a later list shows has its buttons in the same state
    // as the others.
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get()) {
            for (const auto& button : {row->_btnKickout, row->_btnMakeLeader}) {
                if (engine::ui::Button* b = button.get()) {
                    b->SetInteractable(interactable);
                }
            }
        }
    }
}

void UIPartyController::Update() {
    // A request sent at 100.0 is given up on the first update at or after 110.0. Clearing the flag
    // makes the line appear once per request.
    if (awaitingReply_ && engine::Time::unscaledTime() - awaitingSince_ >= kReplySeconds) {
        awaitingReply_ = false;
        SetRequestButtons(true);
        InfoBar::WriteText(kNoReplyLine);
    }
}

void UIPartyController::TeamIDChanged(int32_t teamId) {
    // Both badges go off first, so a change from team 1 to team 2 cannot leave two lit. Ids 1 and
    // 2 then pick images 0 and 1, and any other id leaves the badge and its frame hidden.
    for (const auto& image : _teamImages) {
        if (engine::ui::Image* badge = image.get()) {
            badge->gameObject().SetActive(false);
        }
    }
    if (engine::GameObject* frame = _teamParent.get()) {
        frame->SetActive(false);
    }
    if (teamId != 1 && teamId != 2) {
        return;
    }
    if (engine::ui::Image* badge = _teamImages[static_cast<std::size_t>(teamId - 1)].get()) {
        badge->gameObject().SetActive(true);
    }
    if (engine::GameObject* frame = _teamParent.get()) {
        frame->SetActive(true);
    }
}

void UIPartyController::SetHpBarState(int32_t socketId, int32_t state) {
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get(); row != nullptr && row->SocketID == socketId) {
            row->ChangeHPBarState(state);
        }
    }
}

void UIPartyController::HidePanel() {
    // Hiding the panel alone would not end membership, because IsInParty looks at the rows, so
    // each row is hidden as well.
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get()) {
            row->SetShown(false);
        }
    }
    for (const auto& box : invitations_) {
        // An invitation still open when the player leaves the server is dropped unanswered: it must
        // not be accepted into a party of a session that is gone.
        if (UIMessageBox* open = box.get()) {
            open->Destroy();
        }
    }
    invitations_.clear();
    // A pending request ends with the session. Left set, the flag would make Update report a
    // missing answer later on.
    awaitingReply_ = false;
    SetRequestButtons(true);
    ShowPanel(false);
}

// The first int picks the case, and each case reads the rest in its own layout. An unknown value
// is ignored and the remaining data stays unread.
void UIPartyController::ReceivedPartyPacket(vnet::PacketReader& reader) {
    switch (static_cast<PARTY_OPCODES>(reader.ReadInt())) {
        case PARTY_OPCODES::REQUEST_USER_ADD:
            ReceivedInvitation(reader);
            break;
        case PARTY_OPCODES::PARTY_INFO:
            ReceivedPartyInfo(reader);
            break;
        case PARTY_OPCODES::PARTY_USER_HP_CHANGED: {
            const int32_t socketId = reader.ReadInt();
            const int32_t hp = reader.ReadInt();
            const int32_t maxHp = reader.ReadInt();
            // The values also go to the member's unit if it is in the world, so that its health
            // agrees with the bar. A socket id that no row carries changes neither.
            if (UIPartyElement* row = FirstRow(socketId)) {
                row->ChangeHP(hp, maxHp);
                if (UnitController* units = UnitController::instanceSafely()) {
                    if (UnitBase* unit = units->GetUnit(socketId)) {
                        unit->iMaxHealth = maxHp;
                        unit->iCurrentHealth = hp;
                    }
                }
            }
            break;
        }
        case PARTY_OPCODES::PARTY_USER_MANA_CHANGED: {
            const int32_t socketId = reader.ReadInt();
            const int32_t mp = reader.ReadInt();
            const int32_t maxMp = reader.ReadInt();
            if (UIPartyElement* row = FirstRow(socketId)) {
                row->ChangeMP(mp, maxMp);
            }
            break;
        }
        case PARTY_OPCODES::PARTY_BUFF_DEBUFF_ADD_REMOVE: {
            const int32_t socketId = reader.ReadInt();
            const int32_t skillId = reader.ReadInt();
            const bool isBuff = reader.ReadBool();
            const bool added = reader.ReadBool();
            if (UIPartyElement* row = FirstRow(socketId)) {
                if (isBuff) {
                    added ? row->AddBuff(skillId) : row->RemoveBuff(skillId);
                } else {
                    added ? row->AddDeBuff(skillId) : row->RemoveDeBuff(skillId);
                }
            }
            break;
        }
        case PARTY_OPCODES::PARTY_LEADER_STATE:
            ReceivedLeaderState(reader);
            break;
        case PARTY_OPCODES::PARTY_KILL_COUNT_UPDATE:
            if (engine::ui::Text* kills = _txtPartyKill.get()) {
                kills->SetText(fmt::format("Kill:{0}", reader.ReadInt()));
            }
            break;
        default:
            break;
    }
}

void UIPartyController::ReceivedInvitation(vnet::PacketReader& reader) {
    // A blocked invitation is refused before its name and time are read, so no box opens.
    if (PartyRequestBlock) {
        GameClientController::Send(vnet::Packets::PARTY, PARTY_OPCODES::REQUEST_RESULT, false);
        InfoBar::WriteText(kBlockedLine);
        return;
    }
    const std::string inviter = reader.ReadString();
    const int32_t seconds = reader.ReadInt();
    // The inviter's name is another player's text, so it is escaped before it joins the message;
    // otherwise markup in a name would be interpreted by the box.
    UIMessageBox* box = UIMessageBoxController::Show(
        kInviteTitle, engine::ui::EscapeRichText(inviter) + kInviteQuestion, MessageBoxType::OkCancel);
    if (box != nullptr) {
        // The outer call fixes the answer and the inner lambda sends it. It captures only the
        // bool, so a reply does not depend on this panel still existing.
        const auto answer = [](bool accept) {
            return [accept] {
                GameClientController::Send(vnet::Packets::PARTY, PARTY_OPCODES::REQUEST_RESULT, accept);
            };
        };
        box->ActionOK(answer(true));
        box->ActionCancel(answer(false));
        // An answer time of none leaves the box waiting for a button.
        if (seconds > 0) {
            box->SetTimer(seconds, answer(false));
        }
        // Handles of boxes that are already gone are removed before the new one is added, so the
        // list does not grow with answered invitations. HidePanel uses it to find those still
        // open.
        std::erase_if(invitations_, [](const engine::Handle<UIMessageBox>& b) { return !b; });
        invitations_.emplace_back(box);
    }
    if (UIMoveRectTransform* mover = _moverectTransform.get()) {
        mover->Dragging({0.f, 0.f, 0.f});
    }
}

void UIPartyController::ReceivedPartyInfo(vnet::PacketReader& reader) {
    // The whole list is read once without touching the rows: a list cut short changes nothing.
    {
        // The copy has its own read position, so reader still stands before the count afterwards.
        // If a record is incomplete, the reader's error leaves the function here, before a row has
        // been hidden or overwritten.
        vnet::PacketReader probe = reader;
        for (int32_t i = probe.ReadInt(); i > 0; --i) {
            SkipMemberRecord(probe);
        }
    }
    if (engine::ui::Text* kills = _txtPartyKill.get()) {
        kills->SetText("Kill:0");
    }
    const int32_t count = reader.ReadInt();
    // This must come before ReadData, because SetShown(false) works on the SocketID the row still
    // holds: it takes the party mark off the old member's name plate and drops the selection if
    // that member was selected. Members who are still listed get the mark back when their row is
    // shown again.
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get()) {
            row->SetShown(false);
        }
    }
    // With eight rows and a list of ten, records 0 to 7 fill the rows and records 8 and 9 are
    // skipped.
    const std::size_t rows = std::min(kRows, _elements.size());
    int32_t shown = 0;
    for (int32_t i = 0; i < count; ++i) {
        UIPartyElement* row =
            static_cast<std::size_t>(i) < rows ? _elements[static_cast<std::size_t>(i)].get() : nullptr;
        if (row == nullptr) {
            // More members than rows: the surplus records are read and dropped.
            SkipMemberRecord(reader);
            continue;
        }
        // The record is read before the row is shown, since SetShown marks the name plate of
        // whatever SocketID the row holds at that moment.
        row->ReadData(reader);
        row->SetShown(true);
        ++shown;
        if (row->IsPartyLeader) {
            PartyLeaderSocketID = row->SocketID;
        }
    }
    FitToRows();
    // An empty list has hidden the rows and shown none, so it closes the panel.
    ShowPanel(shown > 0);
    // The action panels depend on PartyLeaderSocketID, which a later record may set: with the
    // leader in row 3, row 0 could not be decided while it was being read. Hence this separate
    // pass after the loop.
    for (const auto& handle : _elements) {
        if (UIPartyElement* row = handle.get()) {
            row->RefreshActionPanel();
        }
    }
    // The list carries no mark of what caused it, so any complete list ends the wait.
    if (awaitingReply_) {
        awaitingReply_ = false;
        SetRequestButtons(true);
    }
}

void UIPartyController::ReceivedLeaderState(vnet::PacketReader& reader) {
    const int32_t socketId = reader.ReadInt();
    PlayerBase* player = PlayerOf(socketId);
    if (player == nullptr) {
        return;
    }
    // Only the player object and its name plate change here. The row's own IsPartyLeader keeps its
    // value until the next list.
    player->IsPartyLeader = reader.ReadBool();
    player->NamePlateBehaviour.TogglePartyLeaderSymbol(player->IsPartyLeader);
}

}  // namespace game
