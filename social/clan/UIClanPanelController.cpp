/*
 * Drives the clan window: clan packets become player state, member rows and message boxes, and
 * button clicks become requests to the server. ReceiveClanPackets reads the sub-opcode and
 * branches on it; changes to a player's clan fields end in SetUserClanData, which updates that
 * player's looks and, for the local player, the panel. The rows show one page of the members
 * vector, and the selected row supplies the record the member actions use. List and upgrade
 * requests each start a wait, ended by a reply, by a timeout in Update or by disabling the panel.
 */
#include "social/clan/UIClanPanelController.h"

#include <algorithm>
#include <utility>

#include "core/services/InfoBar.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/clan/UIClanDonatedUserListPanelController.h"
#include "social/clan/UICloakController.h"
#include "social/friends/UIFriendsController.h"
#include "social/party/UIPartyController.h"
#include "social/pm/UIPrivateMessageController.h"
#include "world/WorldServices.h"
#include "world/looks/CapeBehaviour.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

using vnet::CLAN_OPCODES;

const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
const engine::Color kGreen{0.f, 1.f, 0.f, 1.f};

// The refresh and promote cooldowns run on this clock, while the waits for a reply use
// unscaledTime.
float GameTime() {
    return static_cast<float>(engine::Time::time());
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    // An object already in the wanted state is left alone, so SetActive is called only for a real
    // change.
    if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

void SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) {
        SetShown(engine::Handle<engine::GameObject>(&b->gameObject()), shown);
    }
}

// Walks a clan record on a copy of the reader: a record cut short throws here, before any field of
// the player it names has changed.
void MeasureClanRecord(vnet::PacketReader probe) {
    // The flag says whether clan fields follow. When it is false, the record ends here.
    if (probe.ReadBool()) {
        probe.ReadInt();
        probe.ReadString();
        // Grade, cape, frame, colour and symbol, the top-five flag, then the rank, whose read fails
        // when the record is short.
        probe.Skip(5 * 4 + 1);
        probe.ReadByte();
    }
}

}  // namespace

// The reads follow the packet's field order, so moving one would shift every value after it. A
// short packet throws part-way and leaves the record half filled, which is why ReceiveMemberList
// reads into a local one.
void ClanMemberData::ReadFrom(vnet::PacketReader& reader) {
    UserID = reader.ReadInt();
    SocketID = reader.ReadInt();
    strUserID = reader.ReadString();
    strMemo = reader.ReadString();
    bLevel = reader.ReadByte();
    bClass = reader.ReadByte();
    bFame = reader.ReadByte();
    DonatedLoyalty = reader.ReadInt();
}

// --- rows ---

std::string UIClanMemberElement::RankName(uint8_t fame) {
    // Ranks 1 and 2 are the values Promote and Ban test for leader and assistant. Every other
    // value, 3 included, gets the last name.
    switch (fame) {
        case 1:
            return "Leader";
        case 2:
            return "Asist";
        default:
            return "Traine";
    }
}

std::string UIClanMemberElement::ClassName(uint8_t bClass) {
    switch (bClass) {
        case 1:
            return "Warrior";
        case 2:
            return "Rogue";
        case 3:
            return "Mage";
        case 4:
            return "Priest";
        default:
            return "Unkown";
    }
}

void UIClanMemberElement::Awake() {
    // The listener holds a handle instead of a raw pointer, so a toggle that fires after the row
    // is gone finds it empty and does nothing. The panel is looked up at each change for the same
    // reason.
    engine::Handle<UIClanMemberElement> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            UIClanPanelController* panel = UIClanPanelController::instanceSafely();
            if (self && panel != nullptr) {
                panel->OnRowToggled(*self, on);
            }
        });
    }
}

void UIClanMemberElement::SetMemberData(const ClanMemberData& data) {
    // The row keeps its own copy, so a selected record does not dangle when the members vector is
    // replaced.
    memberData = data;
    // SocketID -1 marks a member who is offline and gets white text; the others are green.
    const engine::Color color = data.SocketID == -1 ? kWhite : kGreen;
    const std::pair<const engine::Handle<engine::ui::Text>*, std::string> cells[] = {
        {&_txtName, data.strUserID},
        {&_txtLevel, std::to_string(data.bLevel)},
        {&_txtRank, RankName(data.bFame)},
        {&_txtJob, ClassName(data.bClass)},
    };
    for (const auto& [text, value] : cells) {
        if (engine::ui::Text* t = text->get()) {
            t->SetText(value);
            t->SetColor(color);
        }
    }
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        // The toggle is reset silently, because a notification would run OnRowToggled while
        // ShowPage is still filling the rows.
        toggle->SetIsOnWithoutNotify(false);
    }
}

// --- the panel ---

void UIClanPanelController::InitializeInstance() {
    // A duplicate instance must not wire buttons, take packets or replace the WorldServices hook
    // of the one in use.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIClanPanelController> self(this);
    engine::ui::WireClick(_btnRefresh, self, &UIClanPanelController::Refresh);
    engine::ui::WireClick(_knights, self, &UIClanPanelController::InviteTarget);
    engine::ui::WireClick(_btnJoin, self, &UIClanPanelController::InviteSelectedToParty);
    engine::ui::WireClick(_btnAppoint, self, &UIClanPanelController::Promote);
    engine::ui::WireClick(_btnBan, self, &UIClanPanelController::Ban);
    engine::ui::WireClick(_btnPrivate, self, &UIClanPanelController::WhisperSelected);
    engine::ui::WireClick(_btnDonatedList, self, &UIClanPanelController::ShowDonatedList);
    engine::ui::WireClick(_btnNextPage, self, &UIClanPanelController::NextPage);
    engine::ui::WireClick(_btnPreviousPage, self, &UIClanPanelController::PreviousPage);
    engine::ui::WireClick(_btnClanBank, self, &UIClanPanelController::OpenClanBank);
    engine::ui::WireClick(_btnCreateClan, self, &UIClanPanelController::CreateClan);
    engine::ui::WireClick(_btnUpgradeClan, self, &UIClanPanelController::RequestUpgrade);
    engine::ui::WireClick(_btnClose, self, &UIClanPanelController::Close);
    receivers_.AddForInstance(ReceiveTarget::UIClanPanelController_ReceiveClanPackets,
                              &UIClanPanelController::ReceiveClanPackets);
    // The hook captures nothing and finds the panel on each call, so a call made without a panel
    // does nothing.
    WorldServices::SetUserClanData = [](PlayerBase& player) {
        if (UIClanPanelController* panel = instanceSafely()) {
            panel->SetUserClanData(player);
        }
    };
    ShowNoClan();
    // Awake and hidden: clan data and invitations arrive before the panel is first opened.
    Close();
}

void UIClanPanelController::OnDestroy() {
    // Only the instance in use clears the hook; otherwise destroying a duplicate would cut off the
    // live panel.
    if (instanceSafely() == this) {
        WorldServices::SetUserClanData = nullptr;
    }
    receivers_.Clear();
}

void UIClanPanelController::OnEnable() {
    const MainPlayer* me = MainPlayer::Instance();
    // The label matches the branch Ban will take: Fame 1 can kick, while anyone else can only
    // leave.
    SetText(_txtBanText, me != nullptr && me->Fame == 1 ? "Kick" : "Leave");
    // Refresh keeps its own cooldown, so reopening the panel soon after a request sends nothing
    // and keeps the rows as they were.
    Refresh();
}

void UIClanPanelController::OnDisable() {
    // A closed panel waits for nothing: its buttons are ready when it opens again, and a late
    // reply is still taken.
    SetAwaitingList(false);
    SetAwaitingOffer(false);
}

void UIClanPanelController::Open() {
    gameObject().SetActive(true);
}

void UIClanPanelController::Close() {
    gameObject().SetActive(false);
}

// A grade without an entry yields _unkownGradeData, so the caller can use the result without a
// check. It is a reference to stored data and holds only while _clanGradeDatas is unchanged.
const ClanGradeDatas& UIClanPanelController::GetClanGradeData(int32_t grade) const {
    auto it = std::find_if(_clanGradeDatas.begin(), _clanGradeDatas.end(),
                           [grade](const ClanGradeDatas& g) { return g.Grade == grade; });
    return it != _clanGradeDatas.end() ? *it : _unkownGradeData;
}

// The grade is a minimum: with ClanGrade 5, asking for 3 passes and asking for 6 fails. Without a
// main player or a clan the answer is false.
bool UIClanPanelController::IsValidGrade(int32_t grade) {
    const MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && me->IsInClan && me->ClanGrade >= grade;
}

// The local player is matched by its own SocketID before UnitController is asked. The result is
// null when neither knows the socket, so callers have to check it.
PlayerBase* UIClanPanelController::FindPlayer(int32_t socketId) {
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->SocketID == socketId) {
        return me;
    }
    UnitController* units = UnitController::instance();
    return units != nullptr ? units->GetPlayer(socketId) : nullptr;
}

// Pushes the clan fields already stored on the player out to the arm piece, cape, name plate and,
// for the local player, the panel. Callers must therefore change the fields first and call this
// afterwards.
void UIClanPanelController::SetUserClanData(PlayerBase& player) {
    const bool local = player.isMainPlayer();
    UnitArmorBehaviour& armor = player.UnitArmorBehaviour;
    if (player.IsInClan) {
        const ClanGradeDatas& grade = GetClanGradeData(player.ClanGrade);
        const SymbolData* symbol = UICloakSymbolController::GetSymbolData(player.ClanSymboldID);
        const engine::ui::SpritePtr symbolImage = symbol != nullptr ? symbol->Symbol : nullptr;
        if (local) {
            SetText(_txtGrade, grade.GradeName);
            SetText(_txtClanName, player.ClanName);
            if (engine::ui::Image* image = _imgClanSymbol.get()) {
                // A clan without a symbol image shows the icon of its grade instead.
                image->SetSprite(symbolImage ? symbolImage : grade.GradeIcon);
            }
            SetShown(_clanInline, true);
            SetShown(_noClanInline, false);
            // Grades 5 to 8 show the upgrade button; grade 4 and below and grade 9 hide it.
            SetShown(_btnUpgradeClan, player.ClanGrade > 4 && player.ClanGrade != 9);
        }
        armor.SpawnClanGradeArm(
            player.GetNation() == 1 ? grade.NationOneGradeArmObject : grade.NationTwoGradeArmObject,
            player.IsTop5Clan);
        if (CapeBehaviour* cape = UICloakController::SetCapeData(armor, player.CapeID, player.CapeFrameID)) {
            cape->SetSymbol(symbolImage);
        }
        player.NamePlateBehaviour.SetClanSymbol(symbolImage);
    } else {
        if (local) {
            ShowNoClan();
        }
        // A player who has left a clan also comes through here, so whatever the clan branch
        // attached has to be replaced with nothing.
        armor.SpawnClanGradeArm(nullptr, false);
        armor.SpawnCape(nullptr);
        player.NamePlateBehaviour.SetClanSymbol(nullptr);
    }
    const MainPlayer* me = MainPlayer::Instance();
    // The name plate is updated relative to the local player's team, or team 0 while there is no
    // main player.
    player.NamePlateBehaviour.UpdateClanInfo(player, me != nullptr ? me->TeamID : 0);
}

void UIClanPanelController::ShowNoClan() {
    SetText(_txtGrade, "No Grade");
    if (engine::ui::Image* image = _imgClanSymbol.get()) {
        image->SetSprite(_unkownGradeData.GradeIcon);
    }
    SetText(_txtClanName, "No Name");
    // The data goes along with the view; otherwise the page buttons could bring back the members
    // of a former clan.
    members.clear();
    ClearMemberView();
    SetShown(_noClanInline, true);
    SetShown(_clanInline, false);
}

// Only the display and the selection are reset. The members and page fields keep their values, so
// during a refresh the page buttons can still show the previous list until the reply replaces it.
void UIClanPanelController::ClearMemberView() {
    SetText(_txtPage, "1");
    SetText(_txtTotalOnlineMembers, "0");
    SetText(_txtNumberOfMembers, "0/0");
    SelectedMemberElement.reset();
    for (const auto& row : _memberElements) {
        if (UIClanMemberElement* r = row.get()) {
            r->gameObject().SetActive(false);
        }
    }
}

// Starting and ending a wait both go through here, so the flag and the refresh button always
// change together. The time is stamped in both cases, but Update reads it only while the flag is
// set.
void UIClanPanelController::SetAwaitingList(bool awaiting) {
    awaitingList_ = awaiting;
    awaitingListSince_ = engine::Time::unscaledTime();
    if (engine::ui::Button* refresh = _btnRefresh.get()) {
        refresh->SetInteractable(!awaiting);
    }
}

// Works as SetAwaitingList does, for the upgrade button and its offer.
void UIClanPanelController::SetAwaitingOffer(bool awaiting) {
    awaitingOffer_ = awaiting;
    awaitingOfferSince_ = engine::Time::unscaledTime();
    if (engine::ui::Button* upgrade = _btnUpgradeClan.get()) {
        upgrade->SetInteractable(!awaiting);
    }
}

void UIClanPanelController::Update() {
    const double now = engine::Time::unscaledTime();
    if (awaitingList_ && now - awaitingListSince_ >= kReplySeconds) {
        // Ending the wait is what limits the message to one line; with the flag still set it would
        // be written again every frame.
        SetAwaitingList(false);
        InfoBar::WriteText(kNoListLine);
    }
    if (awaitingOffer_ && now - awaitingOfferSince_ >= kReplySeconds) {
        SetAwaitingOffer(false);
        InfoBar::WriteText(kNoOfferLine);
    }
}

void UIClanPanelController::Refresh() {
    const MainPlayer* me = MainPlayer::Instance();
    // The cooldown is checked before the view is cleared, so a refused refresh leaves the shown
    // rows alone.
    if (me == nullptr || !me->IsInClan || GameTime() < nextRefreshTime) {
        return;
    }
    nextRefreshTime = GameTime() + kRefreshSeconds;
    ClearMemberView();
    GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_USER_LIST);
    SetAwaitingList(true);
}

int32_t UIClanPanelController::LastPage() const {
    // The last page that holds a member: a list filling its pages exactly has no empty one after.
    if (members.empty()) {
        // The size is unsigned, so 0 - 1 below would wrap to a huge number.
        return 0;
    }
    // If kRows were 10, 20 members would give (20 - 1) / 10 = 1, the second page, and 21 would
    // give 2.
    return static_cast<int32_t>((members.size() - 1) / kRows);
}

void UIClanPanelController::NextPage() {
    // Pages count from 0. On the last page the result is that same page, and with no members it is
    // 0.
    page = std::min(page + 1, LastPage());
    ShowPage();
}

void UIClanPanelController::PreviousPage() {
    page = std::max(page - 1, 0);
    ShowPage();
}

// Maps the fixed row widgets onto one page of members. The selection is dropped first because the
// rows are about to hold other people. The page counts from 0 here and from 1 on screen.
void UIClanPanelController::ShowPage() {
    SetText(_txtPage, std::to_string(page + 1));
    SelectedMemberElement.reset();
    for (std::size_t i = 0; i < _memberElements.size(); ++i) {
        UIClanMemberElement* row = _memberElements[i].get();
        if (row == nullptr) {
            continue;
        }
        // On page 2 the row at i = 3 shows member 2 * kRows + 3.
        const std::size_t index = static_cast<std::size_t>(page) * kRows + i;
        // Rows beyond the end of the list are hidden, so a short last page does not show leftovers
        // from the page before.
        if (i >= kRows || index >= members.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        row->SetMemberData(members[index]);
        row->gameObject().SetActive(true);
    }
}

// Switching a row off clears the selection only if that row still holds it. When the new row
// reports on before the old one reports off, the late report must not drop the new choice.
void UIClanPanelController::OnRowToggled(UIClanMemberElement& row, bool on) {
    if (on) {
        SelectedMemberElement = &row;
    } else if (SelectedMemberElement.get() == &row) {
        SelectedMemberElement.reset();
    }
    // An offline member has no socket to pass on, so the id shared with the friends panel keeps
    // its last value.
    if (const ClanMemberData* selected = Selected(); selected != nullptr && selected->SocketID >= 0) {
        UIFriendsController::LastSelectedSocketID = selected->SocketID;
    }
}

// The pointer leads into the row's own record, which the next SetMemberData overwrites. Use it at
// once, and copy what a message box callback will need later.
const ClanMemberData* UIClanPanelController::Selected() const {
    const UIClanMemberElement* row = SelectedMemberElement.get();
    return row != nullptr ? &row->memberData : nullptr;
}

UIMessageBox* UIClanPanelController::Confirm(const char* title, const std::string& message,
                                             std::function<void()> onOk) {
    UIMessageBox* box = UIMessageBoxController::Show(title, message, MessageBoxType::OkCancel);
    // Without a box there is nothing to confirm, so the action is dropped and null is returned.
    // The callback runs after this call has ended, so it must not capture locals by reference.
    if (box != nullptr) {
        box->ActionOK(std::move(onOk));
    }
    return box;
}

void UIClanPanelController::InviteTarget() {
    const MainPlayer* me = MainPlayer::Instance();
    // Only the leader (1) and the assistants (2) may invite.
    if (me == nullptr || !me->IsInClan || (me->Fame != 1 && me->Fame != 2)) {
        return;
    }
    const UnitBase* target = me->SelectedTarget();
    if (target != nullptr && target->IsPlayer()) {
        GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::JOIN, target->SocketID);
    }
}

void UIClanPanelController::InviteSelectedToParty() {
    // Offline members have a negative SocketID and cannot be addressed, so the click is ignored.
    // WhisperSelected follows the same rule.
    if (const ClanMemberData* member = Selected(); member != nullptr && member->SocketID >= 0) {
        UIPartyController::SendPartyRequest(member->SocketID);
    }
}

void UIClanPanelController::WhisperSelected() {
    if (const ClanMemberData* member = Selected(); member != nullptr && member->SocketID >= 0) {
        UIPrivateMessageController::RequestPM(member->SocketID);
    }
}

// An earlier question is removed before the checks, so even a click that fails them closes it. The
// leader alone can promote, not themselves, and not within the cooldown.
void UIClanPanelController::Promote() {
    if (UIMessageBox* old = promoteBox.get()) {
        old->Destroy();
    }
    promoteBox.reset();
    const MainPlayer* me = MainPlayer::Instance();
    const ClanMemberData* member = Selected();
    if (member == nullptr || me == nullptr || GameTime() < nextPromoteTime || me->Fame != 1 ||
        member->SocketID == me->SocketID) {
        return;
    }
    uint8_t newRank = 0;
    const char* to = nullptr;
    // Ranks rise one step at a time, and a lower number is higher: 3 becomes 2 and 2 becomes 1.
    // Any other rank has no next step and opens no box.
    if (member->bFame == 2) {
        newRank = 1;
        to = " to LEADER?";
    } else if (member->bFame == 3) {
        newRank = 2;
        to = " to assistant?";
    } else {
        return;
    }
    // The id is copied now because the selection may change while the box is open.
    const int32_t userId = member->UserID;
    engine::Handle<UIClanPanelController> self(this);
    promoteBox =
        Confirm(kPromoteTitle, "Are you sure promote " + engine::ui::EscapeRichText(member->strUserID) + to,
                [self, userId, newRank] {
                    // The request is sent even if the panel has gone by then; only the cooldown
                    // and the box handle need it. The cooldown starts on confirmation, so
                    // cancelling costs nothing.
                    GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::PROMOTE, userId, newRank);
                    if (UIClanPanelController* panel = self.get()) {
                        panel->nextPromoteTime = GameTime() + kPromoteSeconds;
                        panel->promoteBox.reset();
                    }
                });
}

// One button covers four actions. Anyone but the leader leaves the clan, with no selection needed.
// A leader who selects their own row destroys the clan, an assistant is offered a downgrade, and
// any other member a kick.
void UIClanPanelController::Ban() {
    const MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    if (me->Fame != 1) {
        Confirm(kLeaveTitle, "Are you sure for leave the clan?",
                [] { GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::LEAVE); });
        return;
    }
    const ClanMemberData* member = Selected();
    if (member == nullptr) {
        return;
    }
    const int32_t userId = member->UserID;
    // The box text is rich text, as the colour tags in CreateClan show, so a tag inside a name
    // would be taken as formatting unless it is escaped.
    const std::string name = engine::ui::EscapeRichText(member->strUserID);
    if (member->SocketID == me->SocketID) {
        // Leaving and destroying share the LEAVE sub-opcode; the leader's request adds their own
        // user id.
        Confirm(kDestroyTitle, "Are you sure for destroy the clan?",
                [userId] { GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::LEAVE, userId); });
    } else if (member->bFame == 2) {
        Confirm(kDowngradeTitle, "Do you want to downgrade Asistance " + name + "?", [userId] {
            GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::DOWNGRADE, userId);
        });
    } else {
        Confirm(kKickTitle, "Are you sure for kick " + name + "?",
                [userId] { GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::KICK, userId); });
    }
}

void UIClanPanelController::ShowDonatedList() {
    if (UIClanDonatedUserListPanelController* list = UIClanDonatedUserListPanelController::instance()) {
        // The list shown is the last one received, so its figures are as old as the last reply.
        list->ShowPanel(members, TotalDonatedLoyalty, TotalUsedLoyalty);
    }
}

void UIClanPanelController::RequestUpgrade() {
    // The button is disabled during the wait, and this check also stops a call that does not come
    // from the button.
    if (awaitingOffer_) {
        return;
    }
    // 0 asks the server for an offer; the box in ReceiveUpgradeOffer sends 1 to accept it.
    GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::UPGRADE, int32_t{0});
    SetAwaitingOffer(true);
}

void UIClanPanelController::CreateClan() {
    Close();
    UIMessageBox* box = UIMessageBoxController::Show(
        kCreateTitle,
        "Do you want to create a clan?\r\nLevel <color=yellow>35</color> and above and "
        "<color=yellow>10,000,000</color> Coins required.",
        MessageBoxType::OkCancel);
    if (box == nullptr) {
        return;
    }
    box->SetInputField("ClanName", nullptr);
    // The name is read when OK is pressed, not now, so the callback keeps a handle to the box and
    // sends nothing if the box is gone. The level and price above are wording only; the request
    // carries just the name.
    engine::Handle<UIMessageBox> handle(box);
    box->ActionOK([handle] {
        if (UIMessageBox* b = handle.get()) {
            GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::CREATE, b->GetInputFieldValue());
        }
    });
}

void UIClanPanelController::OpenClanBank() {
    GameClientController::Send(vnet::Packets::CLAN_WAREHOUSE, vnet::WAREHOUSE_OPCODES::OPEN);
}

// --- from the server ---

void UIClanPanelController::ReceiveClanPackets(vnet::PacketReader& reader) {
    // The handlers continue from the same reader, directly after this value.
    const auto sub = static_cast<CLAN_OPCODES>(reader.ReadInt());
    switch (sub) {
        case CLAN_OPCODES::JOIN:
            ReceiveInvitation(reader);
            return;
        case CLAN_OPCODES::CLAN_USER_INFO_UPDATE:
            ReceiveUserInfo(reader);
            return;
        case CLAN_OPCODES::CLAN_USER_LIST:
            ReceiveMemberList(reader);
            return;
        case CLAN_OPCODES::UPGRADE:
            ReceiveUpgradeOffer(reader);
            return;
        // These three share a layout, a socket id followed by the new values, and are read below
        // the switch. Other sub-opcodes are ignored.
        case CLAN_OPCODES::CLAN_GRADE_UPDATE:
        case CLAN_OPCODES::CLAN_CAPE_UPDATE:
        case CLAN_OPCODES::CLAN_SYMBOL_UPDATE:
            break;
        default:
            return;
    }
    const int32_t socketId = reader.ReadInt();
    PlayerBase* player = FindPlayer(socketId);
    if (sub == CLAN_OPCODES::CLAN_GRADE_UPDATE) {
        // The value is read before the player is checked, so a short packet throws whether or not
        // the player is known here.
        const int32_t grade = reader.ReadInt();
        if (player != nullptr) {
            player->ClanGrade = grade;
        }
    } else if (sub == CLAN_OPCODES::CLAN_CAPE_UPDATE) {
        const int32_t cape = reader.ReadInt();
        // Both values are read before either is stored, so a failed read cannot leave a new cape
        // with an old frame.
        const int32_t frame = reader.ReadInt();
        if (player != nullptr) {
            player->CapeID = cape;
            player->CapeFrameID = frame;
        }
    } else {
        const int32_t symbol = reader.ReadInt();
        if (player != nullptr) {
            player->ClanSymboldID = symbol;
        }
    }
    if (player != nullptr) {
        SetUserClanData(*player);
    }
}

void UIClanPanelController::ReceiveInvitation(vnet::PacketReader& reader) {
    const std::string clanName = reader.ReadString();
    // Only one invitation is open at a time; a new one replaces the old box.
    if (UIMessageBox* old = joinInviteBox.get()) {
        old->Destroy();
    }
    UIMessageBox* box = UIMessageBoxController::Show(
        kJoinTitle, "Are you want join " + engine::ui::EscapeRichText(clanName) + " clan?",
        MessageBoxType::OkCancel);
    joinInviteBox = box;
    if (box == nullptr) {
        return;
    }
    // Builds a callback that carries its own copy of the answer. OK sends true, while cancelling
    // and running out of time both send false, so an ignored invitation counts as refused.
    const auto answer = [](bool accept) {
        return
            [accept] { GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::JOIN_RESULT, accept); };
    };
    box->ActionOK(answer(true));
    box->ActionCancel(answer(false));
    box->SetTimer(kInviteSeconds, answer(false));
}

void UIClanPanelController::ReceiveUserInfo(vnet::PacketReader& reader) {
    const int32_t socketId = reader.ReadInt();
    PlayerBase* player = FindPlayer(socketId);
    // An update for a player not present here is dropped with the rest of the record unread.
    if (player == nullptr) {
        return;
    }
    // The reader is passed by value, so the check moves only its own copy and ReadClanData starts
    // from the same place. The check has to come first, since ReadClanData changes the player.
    MeasureClanRecord(reader);
    player->ReadClanData(reader);
    SetUserClanData(*player);
}

void UIClanPanelController::ReceiveMemberList(vnet::PacketReader& reader) {
    const int32_t count = reader.ReadInt();
    const int32_t maximum = reader.ReadInt();
    // Cast to size_t, a negative count would become enormous, so it is refused before the reserve
    // below.
    if (count < 0) {
        throw vnet::ProtocolError("clan member list with a negative count (" + std::to_string(count) + ")");
    }
    // The whole list is read before anything changes: a list cut short leaves the last one shown.
    std::vector<ClanMemberData> received;
    // The reservation is capped as well, so a huge count in the packet cannot force a huge
    // allocation.
    received.reserve(static_cast<std::size_t>(std::min(count, kMaxMembers)));
    for (int32_t i = 0; i < count; ++i) {
        ClanMemberData member;
        member.ReadFrom(reader);
        // Records beyond the cap are still read, because the two totals come after the last one
        // and would otherwise be read from the middle of a member.
        if (i < kMaxMembers) {
            received.push_back(std::move(member));
        }
    }
    const int32_t donated = reader.ReadInt();
    const int32_t used = reader.ReadInt();
    if (count > kMaxMembers) {
        engine::Log::Warning("clan member list of " + std::to_string(count) + " members: only the first " +
                             std::to_string(kMaxMembers) + " are kept");
    }
    members = std::move(received);
    maximumMembers = maximum;
    TotalDonatedLoyalty = donated;
    TotalUsedLoyalty = used;
    // Counts only the kept members, while the total shown below is the server's full count.
    const auto online = std::count_if(members.begin(), members.end(),
                                      [](const ClanMemberData& m) { return m.SocketID >= 0; });
    SetText(_txtTotalOnlineMembers, std::to_string(online));
    SetText(_txtNumberOfMembers, std::to_string(count) + "/" + std::to_string(maximum));
    // The new list may have fewer pages than the old one, so the view starts again from the first.
    page = 0;
    SetAwaitingList(false);
    ShowPage();
}

void UIClanPanelController::ReceiveUpgradeOffer(vnet::PacketReader& reader) {
    const int32_t grade = reader.ReadInt();
    const int32_t cost = reader.ReadInt();
    // The wait ends before the grade is looked up, so an offer that opens no box still gives the
    // button back.
    SetAwaitingOffer(false);
    // This searches directly because GetClanGradeData would return its fallback entry for an
    // unlisted grade, and the box would then offer that.
    auto it = std::find_if(_clanGradeDatas.begin(), _clanGradeDatas.end(),
                           [grade](const ClanGradeDatas& g) { return g.Grade == grade; });
    if (it == _clanGradeDatas.end()) {
        return;
    }
    if (UIMessageBox* old = upgradeBox.get()) {
        old->Destroy();
    }
    upgradeBox =
        Confirm(kUpgradeTitle,
                "Do you want to upgrade to \"" + it->GradeName + "\" by using " +
                    FormatUtility::FormatN0(cost) + " Clan War Points?",
                [] { GameClientController::Send(vnet::Packets::CLAN, CLAN_OPCODES::UPGRADE, int32_t{1}); });
}

}  // namespace game
