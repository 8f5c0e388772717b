// A player's clan data as its look in the world: the grade arm piece by nation (never on an
// enemy), the cape from the catalogues with its frame and symbol as each onlooker sees it, the
// plate's symbol and clan line, the updates of one player's grade, cape and symbol, and the item
// cape that covers the clan cape. Also the cape and symbol shops' requirement lines and purchases.
#include <string>
#include <vector>

#include "core/testing/OpenMessageBoxes.h"
#include "core/ui/UIExtensions.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "engine/world/Renderer.h"
#include "social/clan/ClanWindows.h"
#include "social/clan/UIClanPanelController.h"
#include "social/clan/UICloakController.h"
#include "social/tests/ChatFixture.h"
#include "world/looks/CapeBehaviour.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/ModelDatas.h"

namespace game::testing {
namespace {

using vnet::CAPE_OPCODES;
using vnet::CLAN_OPCODES;

// Checks how a player's clan fields become visible pieces, and how the two shops talk to the
// server. JoinClan fills the fields, SetUserClanData on the panel turns them into arm piece, cape
// and name plate, and the tests then read the pieces from the player's armour. Packets reach the
// same look through the game's handler. The fixture keeps two members of one clan, the local
// player and a second player with id 20, so that a change to one can be checked against the other.
// The shop tests also start a server and read back what was sent.
class ClanLookTest : public ChatTest {
protected:
    // The base fixture comes first because it supplies the local player and the canvas. That
    // player already has a body and a clan when the windows are built; the second player is added
    // afterwards.
    void SetUp() override {
        ChatTest::SetUp();
        ItemModelShapes::Register();
        Dress(*me);
        JoinClan(*me, 1);
        // Built as the game screen builds it: the fields are set before the windows wake.
        engine::Templates::Instantiate([](engine::GameObject& root) { BuildClanWindows(root); }, canvas,
                                       "Clan");
        panel = UIClanPanelController::instance();
        other = AddPlayer(20, "Aria", 1);
        Dress(*other);
        JoinClan(*other, 2);
    }

    // Gives the player a body, which holds the transform the arm piece hangs from. The ASSERT
    // macros return from the function they stand in, so this must return void, and a failure here
    // ends the helper but not the calling test.
    static void Dress(PlayerBase& player) {
        player.UnitArmorBehaviour.SetPlayerClassDatas(std::make_shared<engine::TemplateAsset>(
            "body", nlohmann::json{{"template", UnitTemplates::kDefaultBody}}));
        ASSERT_TRUE(player.UnitArmorBehaviour.PlayerClassDatas);
    }
    // Sets plain fields and changes nothing visible; a call to SetUserClanData has to follow. Both
    // players get the same clan, with grade 6 and cape, frame and symbol 1, and differ in rank by
    // the fame passed in.
    static void JoinClan(PlayerBase& player, uint8_t fame) {
        player.IsInClan = true;
        player.ClanID = 77;
        player.ClanName = "Keepers";
        player.ClanGrade = 6;
        player.CapeID = 1;
        player.CapeFrameID = 1;
        player.ClanSymboldID = 1;
        player.Fame = fame;
    }
    // Null when no clan cape is worn. The tests ask again after each update instead of keeping the
    // pointer, since an update may replace or remove the cape.
    CapeBehaviour* Cape(PlayerBase& player) { return player.UnitArmorBehaviour.currentCape(); }
    // The id must exist in the catalogue, as the result is dereferenced at once; ids such as 999
    // are set on the player and not looked up here.
    const CloakData& Design(int32_t id) { return *UICloakController::GetCloakData(id); }

    UIClanPanelController* panel = nullptr;
    PlayerBase* other = nullptr;
};

TEST_F(ClanLookTest, AClanMemberWearsTheArmPieceCapeFrameAndSymbolOfItsClan) {
    panel->SetUserClanData(*other);
    engine::GameObject* arm = other->UnitArmorBehaviour.ClanGradeArm();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->name(), "ClanArm_Nation1_High") << "a royal grade of the first nation";
    EXPECT_EQ(arm->transform().parent(),
              &other->UnitArmorBehaviour.PlayerClassDatas->ClanGradeArmTransform->transform());
    EXPECT_FALSE(arm->Find("clanaddon_fx")->activeSelf()) << "not one of the five best clans";
    CapeBehaviour* cape = Cape(*other);
    ASSERT_NE(cape, nullptr);
    // A design reaches the mesh in two ways, as a tint computed from its icon and as a texture
    // named after that icon, so both are compared.
    EXPECT_EQ(cape->_capeSkinnedMesh->material().color(), CapeBehaviour::TintOf(Design(1).Icon));
    EXPECT_EQ(cape->_capeSkinnedMesh->material().texture(), Design(1).Icon->name());
    EXPECT_EQ(cape->_frameEdge->material().color(),
              CapeBehaviour::TintOf(UICloakController::GetCloakFrameData(1)->Icon));
    EXPECT_TRUE(cape->_symbolSkinnedMesh->gameObject().activeSelf());
    // The plate must hold the catalogue's own symbol object for id 1, the same design that the
    // cape shows.
    EXPECT_EQ(other->NamePlateBehaviour.clanSymbol, UICloakSymbolController::GetSymbolData(1)->Symbol);
    EXPECT_TRUE(other->NamePlateBehaviour.clanShown);
    EXPECT_EQ(other->NamePlateBehaviour.clanName, "Keepers");

    // Setting the flag does not touch the look by itself. The data is applied again, and the arm
    // piece is fetched anew in case it was rebuilt.
    other->IsTop5Clan = true;
    panel->SetUserClanData(*other);
    EXPECT_TRUE(other->UnitArmorBehaviour.ClanGradeArm()->Find("clanaddon_fx")->activeSelf());
}

// Nation 2 appears twice to show that nation alone does not make an enemy: where the other nation
// can be attacked its cape has one material and no frame, symbol or arm piece, and where it
// cannot, it looks just like a friend's. The wearer has one material more than a friend sees.
TEST_F(ClanLookTest, EachOnlookerSeesTheCapeAsItsRelationAllows) {
    struct Case {
        const char* who;
        bool local;
        uint8_t nation;
        bool attackOtherNation;
        std::size_t materials;
        bool frame;
        bool symbol;
        bool arm;
    } const cases[] = {
        {"the wearer", true, 1, true, 3, true, true, true},
        {"a friend", false, 1, true, 2, true, true, true},
        {"an enemy", false, 2, true, 1, false, false, false},
        {"the other nation where it cannot be attacked", false, 2, false, 2, true, true, true},
    };
    for (const Case& c : cases) {
        // This is static state shared by all players, and the relation depends on it, so each row
        // sets it before the clan data is applied.
        ZoneSettings::CanAttackOtherNation = c.attackOtherNation;
        PlayerBase& player = c.local ? static_cast<PlayerBase&>(*me) : *other;
        // In the zone, as the game start shows it.
        player.gameObject().SetActive(true);
        player.bNation = c.nation;
        panel->SetUserClanData(player);
        Advance(0.1f);
        CapeBehaviour* cape = Cape(player);
        ASSERT_NE(cape, nullptr) << c.who;
        EXPECT_EQ(cape->_capeSkinnedMesh->materials().size(), c.materials) << c.who;
        EXPECT_EQ(cape->_frameEdge->gameObject().activeSelf(), c.frame) << c.who;
        EXPECT_EQ(cape->_symbolSkinnedMesh->gameObject().activeSelf(), c.symbol) << c.who;
        EXPECT_EQ(player.UnitArmorBehaviour.ClanGradeArm() != nullptr, c.arm) << c.who;
        EXPECT_EQ(cape->_cloth->activeSelf(), c.local) << c.who << ": only the wearer's own cloth moves";
        // The effect setting is passed to a static function without naming a cape, yet it must
        // reach the one being worn. Hiding takes the alpha of the material at index 1 to 0, and
        // the last call shows the effect again so that later rows are not affected.
        if (c.local) {
            EXPECT_FLOAT_EQ(cape->_capeSkinnedMesh->materialAt(1)->GetFloat("_Alpha"),
                            CapeBehaviour::kSelfEffectAlpha);
            CapeBehaviour::HideCapeFXChanged(true);
            EXPECT_FLOAT_EQ(cape->_capeSkinnedMesh->materialAt(1)->GetFloat("_Alpha"), 0.f);
            CapeBehaviour::HideCapeFXChanged(false);
        }
    }
}

TEST_F(ClanLookTest, UnknownCapesAndLeavingTheClanTakeThePiecesOff) {
    panel->SetUserClanData(*other);
    ASSERT_NE(Cape(*other), nullptr);
    // An id without a design removes the cape worn before instead of leaving the old one on. The
    // arm piece depends on the grade, so it stays.
    other->CapeID = 999;
    panel->SetUserClanData(*other);
    EXPECT_EQ(Cape(*other), nullptr) << "a cape id without a design";
    EXPECT_NE(other->UnitArmorBehaviour.ClanGradeArm(), nullptr);
    // Frame and symbol fall back separately from the cape: design 2 is worn with the default edge
    // colour, and the missing symbol is switched off on the cape and null on the plate.
    other->CapeID = 2;
    other->CapeFrameID = 999;
    other->ClanSymboldID = 999;
    panel->SetUserClanData(*other);
    ASSERT_NE(Cape(*other), nullptr);
    EXPECT_EQ(Cape(*other)->_frameEdge->material().color(), Cape(*other)->_defaultFrameColor)
        << "no frame: the default one";
    EXPECT_FALSE(Cape(*other)->_symbolSkinnedMesh->gameObject().activeSelf());
    EXPECT_EQ(other->NamePlateBehaviour.clanSymbol, nullptr);
    // Clearing this one flag is enough, although the clan id, name and grade still hold their old
    // values; the look must not be decided from those.
    other->IsInClan = false;
    panel->SetUserClanData(*other);
    EXPECT_EQ(Cape(*other), nullptr);
    EXPECT_EQ(other->UnitArmorBehaviour.ClanGradeArm(), nullptr);
    EXPECT_FALSE(other->NamePlateBehaviour.clanShown);
}

TEST_F(ClanLookTest, AnItemCapeCoversTheClanCapeUntilItIsTakenOff) {
    panel->SetUserClanData(*other);
    UnitArmorBehaviour& armor = other->UnitArmorBehaviour;
    const ItemModel itemCape = std::make_shared<engine::TemplateAsset>(
        "item_cape", nlohmann::json{{"template", ItemModelShapes::kCape}});
    // The item cape hides the clan cape's object and does not remove it, which lets it come back
    // later without new clan data.
    armor.EquipCape(itemCape, nullptr);
    EXPECT_FALSE(Cape(*other)->gameObject().activeSelf());
    panel->SetUserClanData(*other);
    EXPECT_FALSE(Cape(*other)->gameObject().activeSelf()) << "a new clan cape stays covered";
    // A null model means that no item cape is worn, so the clan cape is shown again.
    armor.EquipCape(nullptr, nullptr);
    EXPECT_TRUE(Cape(*other)->gameObject().activeSelf());
}

TEST_F(ClanLookTest, UpdatesChangeOneKnownPlayerAndUnknownPlayersAreDropped) {
    panel->SetUserClanData(*other);
    // The payload is player id, cape id and frame id in that order. The handler must both store
    // the ids and renew the look, so the field and the texture are checked.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_CAPE_UPDATE, int32_t{20}, int32_t{3}, int32_t{2});
    EXPECT_EQ(other->CapeID, 3);
    EXPECT_EQ(Cape(*other)->_capeSkinnedMesh->material().texture(), Design(3).Icon->name());
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_SYMBOL_UPDATE, int32_t{20}, int32_t{2});
    EXPECT_EQ(other->NamePlateBehaviour.clanSymbol, UICloakSymbolController::GetSymbolData(2)->Symbol);
    // Id 1 is the local player, so the panel's grade text changes along with the arm piece. Grade
    // 3 gives the Low piece where grade 6 gave the High one.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_GRADE_UPDATE, int32_t{1}, int32_t{3});
    EXPECT_EQ(me->ClanGrade, 3);
    EXPECT_EQ(panel->_txtGrade->text(), panel->GetClanGradeData(3).GradeName);
    EXPECT_EQ(me->UnitArmorBehaviour.ClanGradeArm()->name(), "ClanArm_Nation1_Low");

    // A record for someone unknown is left unread: what follows it cannot change anyone.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_USER_INFO_UPDATE, int32_t{555}, false);
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_CAPE_UPDATE, int32_t{555}, int32_t{4}, int32_t{3});
    EXPECT_EQ(other->CapeID, 3);
    EXPECT_EQ(me->CapeID, 1);

    // A record cut short changes nothing of the player it names.
    vnet::PacketWriter w(vnet::Packets::CLAN);
    w.WriteObject(CLAN_OPCODES::CLAN_USER_INFO_UPDATE);
    w.WriteObject(int32_t{20});
    w.WriteObject(true);
    w.WriteObject(int32_t{88});
    w.WriteObject(std::string("Wolves"));
    vnet::PacketReader cut(w.ToArray(), true);
    // The new id 88 and the name "Wolves" can be read before the data runs out. The handler
    // therefore has to read the whole record before it stores any of it, or the player would end
    // up with a mix of two clans.
    EXPECT_THROW(panel->ReceiveClanPackets(cut), std::exception);
    EXPECT_EQ(other->ClanID, 77);
    EXPECT_EQ(other->ClanName, "Keepers");

    // With the flag false, the record ends there: no clan fields follow, and the player's pieces
    // come off.
    Receive(vnet::Packets::CLAN, CLAN_OPCODES::CLAN_USER_INFO_UPDATE, int32_t{20}, false);
    EXPECT_FALSE(other->IsInClan);
    EXPECT_EQ(Cape(*other), nullptr);
}

// A requirement of zero gets no line, so a free cape has an empty text. The limits are inclusive:
// 1500 coins meet a price of 1500 while 1499 do not, and a clan of grade 6 meets grade 6 but not
// 7.
TEST_F(ClanLookTest, TheCapeShopListsRequirementsColouredByWhetherTheyAreMet) {
    struct Case {
        int32_t grade;
        int32_t points;
        int64_t price;
        int32_t coins;
        int32_t clanGrade;
        std::string expected;
    } const cases[] = {
        {-3, 0, 0, 0, 6, ""},
        {0, 0, 1500, 1499, 6, "Need Price : 1,500\n"},
        {0, 0, 1500, 1500, 6, "Need Price : 1,500\n"},
        {7, 5000, 0, 0, 6,
         "Need Grade : " + panel->GetClanGradeData(7).GradeName + "\nNeed Donated Points : 5,000\n"},
        {6, 0, 0, 0, 6, "Need Grade : " + panel->GetClanGradeData(6).GradeName + "\n"},
    };
    for (const Case& c : cases) {
        me->iCoins.SetValue(c.coins);
        me->ClanGrade = c.clanGrade;
        // Negative grades are raised to 0 before the call, so the row with -3 is described as
        // having no grade requirement.
        const std::string text = CloakRequirements::Describe(std::max(c.grade, 0), c.points, c.price);
        // The wording is compared without its colour tags; the colours are checked separately
        // below.
        EXPECT_EQ(engine::ui::StripRichText(text), c.expected) << c.grade << " " << c.price;
        if (c.price != 0) {
            const engine::Color color =
                c.coins >= c.price ? engine::Color{0.f, 1.f, 0.f, 1.f} : engine::Color{1.f, 0.f, 0.f, 1.f};
            // The whole text can be compared because the rows with a price have neither grade nor
            // points, which leaves the price line alone.
            EXPECT_EQ(text, UIExtensions::Colorize("Need Price : 1,500", color) + "\n");
        }
        if (c.grade == 6 || c.grade == 7) {
            const engine::Color color = c.grade <= c.clanGrade ? engine::Color{0.f, 1.f, 0.f, 1.f}
                                                               : engine::Color{1.f, 0.f, 0.f, 1.f};
            // Searching backwards from position 0 tests for a prefix. The grade line comes first,
            // and a line for donated points may follow it.
            EXPECT_EQ(text.rfind(UIExtensions::Colorize(
                                     "Need Grade : " + panel->GetClanGradeData(c.grade).GradeName, color),
                                 0),
                      0u);
        }
    }
}

TEST_F(ClanLookTest, BuyingACapeSendsTheChosenIdsAndWaitsForTheResult) {
    StartServer();
    UICloakController* shop = UICloakController::instance();
    shop->Open();
    EXPECT_EQ(shop->CurrentSelectedCloakData(), &Design(1)) << "the clan's cape is chosen on opening";
    // Turning the row on first makes the next call a real change whatever state opening left it
    // in. Turning the chosen row off then clears the choice.
    shop->_cloakElements[0]->_toggle->SetIsOn(true);
    shop->_cloakElements[0]->_toggle->SetIsOn(false);
    // Rows count from 0 and frame ids from 1, so the row at index 2 is frame 3.
    shop->_cloakFrameElements[2]->_toggle->SetIsOn(true);
    shop->_cloakFrameElements[1]->_toggle->SetIsOn(false);
    EXPECT_EQ(shop->CurrentSelectedCloakFrameData()->FrameID, 3)
        << "turning off another row keeps the choice";
    EXPECT_EQ(shop->CurrentSelectedCloakData(), nullptr);
    shop->_btnBuy->onClick.Invoke();
    EXPECT_TRUE(shop->_waitingPanel->activeSelf());
    EXPECT_FALSE(shop->_btnBuy->interactable());
    ASSERT_TRUE(WaitSent(vnet::Packets::CAPE));
    auto sent = Sent(vnet::Packets::CAPE, static_cast<int32_t>(CAPE_OPCODES::CAPE_BUY));
    ASSERT_EQ(sent.size(), 1u);
    // Reading moves through the packet, and the opcode comes first, so it has to be taken before
    // the cape and frame ids.
    sent[0].ReadInt();
    EXPECT_EQ(sent[0].ReadInt(), -1) << "no cape";
    EXPECT_EQ(sent[0].ReadInt(), 3);
    Receive(vnet::Packets::CAPE, CAPE_OPCODES::CAPE_BUY_RESULT, false);
    EXPECT_FALSE(shop->_waitingPanel->activeSelf());
    auto boxes = OpenMessageBoxes(engine);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_txtTittle->text(), UICloakController::kResultTitle);
    EXPECT_EQ(boxes[0]->_txtMessage->text(), "Failed");
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "the shop stays open";

    // The second purchase gets no answer. Once the reply time has passed, the shop must end the
    // wait itself, or the buy button would stay locked.
    shop->_btnBuy->onClick.Invoke();
    Advance(static_cast<float>(UICloakController::kReplySeconds) + 0.5f, 0.5f);
    EXPECT_FALSE(shop->_waitingPanel->activeSelf());
    EXPECT_TRUE(shop->_btnBuy->interactable());
    EXPECT_EQ(InfoLines().back(), UICloakController::kNoResultLine);
}

TEST_F(ClanLookTest, TheSymbolShopRefusesTheClansOwnSymbolAndClosesOnSuccess) {
    StartServer();
    UICloakSymbolController* shop = UICloakSymbolController::instance();
    shop->Open();
    shop->_btnPurchase->onClick.Invoke();
    EXPECT_EQ(engine::ui::StripRichText(InfoLines().back()), UICloakSymbolController::kSelectLine)
        << "nothing chosen";
    // Row 0 is symbol 1, which JoinClan gave the clan, so the purchase stops before a box opens.
    shop->_cloakSymbolElements[0]->_toggle->SetIsOn(true);
    shop->_btnPurchase->onClick.Invoke();
    EXPECT_TRUE(OpenMessageBoxes(engine).empty()) << "the clan's own symbol";
    shop->_cloakSymbolElements[3]->_toggle->SetIsOn(true);
    EXPECT_EQ(engine::ui::StripRichText(shop->_txtDescription->text()),
              "Need Grade : " + panel->GetClanGradeData(5).GradeName + "\nNeed Price : 3,000,000\n");
    shop->_btnPurchase->onClick.Invoke();
    auto boxes = OpenMessageBoxes(engine);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_txtTittle->text(), UICloakSymbolController::kBuyTitle);
    // Unlike the cape shop, which sends on the first click, this one sends after its box is
    // confirmed.
    boxes[0]->_btnOK->onClick.Invoke();
    EXPECT_TRUE(shop->_waitingPanel->activeSelf());
    ASSERT_TRUE(WaitSent(vnet::Packets::CAPE));
    auto sent = Sent(vnet::Packets::CAPE, static_cast<int32_t>(CAPE_OPCODES::SYMBOL_BUY));
    ASSERT_EQ(sent.size(), 1u);
    sent[0].ReadInt();
    EXPECT_EQ(sent[0].ReadInt(), 4);
    Receive(vnet::Packets::CAPE, CAPE_OPCODES::SYMBOL_BUY_RESULT, false);
    EXPECT_FALSE(shop->_waitingPanel->activeSelf());
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "a failure only ends the wait";
    // Success arrives here under the opcode of the request, not the result opcode that carried the
    // failure, and it closes the shop although no wait is running.
    Receive(vnet::Packets::CAPE, CAPE_OPCODES::SYMBOL_BUY, true);
    EXPECT_FALSE(shop->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
