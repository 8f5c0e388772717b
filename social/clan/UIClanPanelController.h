// The clan panel: the local player's clan (name, grade, symbol), its members a
// page at a time with their online state, and what the player's rank allows:
// inviting the target, promoting, downgrading, kicking, leaving or destroying,
// and upgrading the clan with its war points; plus the party, whisper and
// donation shortcuts. It is also the one place where any player's clan data
// becomes its look in the world: grade arm piece, cape and plate symbol.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "world/looks/UnitArmorBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class PlayerBase;
class UIMessageBox;

struct ClanMemberData {
    // The key of every member action.
    int32_t UserID = -1;
    // -1: offline.
    int32_t SocketID = -1;
    std::string strUserID;
    std::string strMemo;
    uint8_t bLevel = 0;
    uint8_t bClass = 0;
    uint8_t bFame = 0;
    int32_t DonatedLoyalty = 0;

    // Throws the reader's errors.
    void ReadFrom(vnet::PacketReader& reader);
};

struct ClanGradeDatas {
    int32_t Grade = 0;
    std::string GradeName;
    engine::ui::SpritePtr GradeIcon;
    ItemModel NationOneGradeArmObject;
    ItemModel NationTwoGradeArmObject;
};

class UIClanMemberElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtLevel;
    engine::Handle<engine::ui::Text> _txtRank;
    engine::Handle<engine::ui::Text> _txtJob;
    engine::Handle<engine::ui::Toggle> _toggle;
    ClanMemberData memberData;

    void SetMemberData(const ClanMemberData& data);
    static std::string RankName(uint8_t fame);
    static std::string ClassName(uint8_t bClass);

protected:
    void Awake() override;
};

class UIClanPanelController : public Singleton<UIClanPanelController> {
public:
    static constexpr std::size_t kRows = 9;
    static constexpr float kRefreshSeconds = 5.0f;
    static constexpr float kPromoteSeconds = 5.0f;
    static constexpr int32_t kInviteSeconds = 30;
    // A list or an upgrade offer asked for and not come within this time is given up.
    static constexpr double kReplySeconds = 10.0;
    // Members kept from one list; a longer list is read whole and the rest dropped.
    static constexpr int32_t kMaxMembers = 500;
    static constexpr const char* kNoListLine = "The clan's member list did not arrive; try again.";
    static constexpr const char* kNoOfferLine = "The clan upgrade offer did not arrive; try again.";
    static constexpr const char* kJoinTitle = "Join Clan";
    static constexpr const char* kPromoteTitle = "Promote User";
    static constexpr const char* kDestroyTitle = "Destroy Clan";
    static constexpr const char* kDowngradeTitle = "Downgrade Asistance";
    static constexpr const char* kKickTitle = "Kick Player";
    static constexpr const char* kLeaveTitle = "Leave Clan";
    static constexpr const char* kUpgradeTitle = "Clan Upgrade";
    static constexpr const char* kCreateTitle = "Create Clan";

    // Set by the layout builder.
    std::vector<ClanGradeDatas> _clanGradeDatas;
    ClanGradeDatas _unkownGradeData;
    engine::Handle<engine::ui::Text> _txtClanName;
    engine::Handle<engine::ui::Text> _txtGrade;
    engine::Handle<engine::ui::Image> _imgClanSymbol;
    engine::Handle<engine::ui::Text> _txtPage;
    engine::Handle<engine::ui::Text> _txtTotalOnlineMembers;
    engine::Handle<engine::ui::Text> _txtNumberOfMembers;
    engine::Handle<engine::ui::Text> _txtBanText;
    std::vector<engine::Handle<UIClanMemberElement>> _memberElements;
    engine::Handle<engine::ui::Button> _btnRefresh;
    engine::Handle<engine::ui::Button> _knights;
    engine::Handle<engine::ui::Button> _btnJoin;
    engine::Handle<engine::ui::Button> _btnAppoint;
    engine::Handle<engine::ui::Button> _btnBan;
    engine::Handle<engine::ui::Button> _btnPrivate;
    engine::Handle<engine::ui::Button> _btnDonatedList;
    engine::Handle<engine::ui::Button> _btnNextPage;
    engine::Handle<engine::ui::Button> _btnPreviousPage;
    engine::Handle<engine::ui::Button> _btnClanBank;
    engine::Handle<engine::ui::Button> _btnCreateClan;
    engine::Handle<engine::ui::Button> _btnUpgradeClan;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::GameObject> _clanInline;
    engine::Handle<engine::GameObject> _noClanInline;

    engine::Handle<UIClanMemberElement> SelectedMemberElement;
    std::vector<ClanMemberData> members;
    int32_t maximumMembers = 0;
    int32_t page = 0;
    int32_t TotalDonatedLoyalty = 0;
    int32_t TotalUsedLoyalty = 0;
    float nextRefreshTime = 0.0f;
    float nextPromoteTime = 0.0f;
    engine::Handle<UIMessageBox> joinInviteBox;
    engine::Handle<UIMessageBox> promoteBox;
    engine::Handle<UIMessageBox> upgradeBox;

    // The grade of that number, or the unknown grade.
    const ClanGradeDatas& GetClanGradeData(int32_t grade) const;
    // The local player is in a clan of at least that grade.
    static bool IsValidGrade(int32_t grade);
    // A player's clan data applied to its look, and for the local player to the panel.
    void SetUserClanData(PlayerBase& player);
    // CLAN from the server. Throws the reader's errors.
    void ReceiveClanPackets(vnet::PacketReader& reader);

    void Refresh();
    void NextPage();
    void PreviousPage();
    void InviteTarget();
    void InviteSelectedToParty();
    void WhisperSelected();
    void Promote();
    void Ban();
    void ShowDonatedList();
    void RequestUpgrade();
    void CreateClan();
    void OpenClanBank();
    void Open();
    void Close();
    void OnRowToggled(UIClanMemberElement& row, bool on);
    bool AwaitingList() const { return awaitingList_; }
    bool AwaitingOffer() const { return awaitingOffer_; }
    int32_t LastPage() const;

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    bool awaitingList_ = false;
    double awaitingListSince_ = 0.0;
    bool awaitingOffer_ = false;
    double awaitingOfferSince_ = 0.0;

    void ShowNoClan();
    void ClearMemberView();
    void ShowPage();
    void SetAwaitingList(bool awaiting);
    void SetAwaitingOffer(bool awaiting);
    void ReceiveInvitation(vnet::PacketReader& reader);
    void ReceiveUserInfo(vnet::PacketReader& reader);
    void ReceiveMemberList(vnet::PacketReader& reader);
    void ReceiveUpgradeOffer(vnet::PacketReader& reader);
    // The local player or a known player unit with that socket id, or none.
    static PlayerBase* FindPlayer(int32_t socketId);
    // A box of OK and Cancel whose OK runs `onOk`.
    static UIMessageBox* Confirm(const char* title, const std::string& message, std::function<void()> onOk);
    const ClanMemberData* Selected() const;
};

// The panel's layout and its grade table, hidden until it is opened.
void BuildClanPanel(engine::GameObject& root);

}  // namespace game
