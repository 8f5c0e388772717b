// Name plates: the pool, who gets which name colour, the seeking-party range, team aliases,
// the chat bubble, the hide settings and where a plate lands on screen.
#include <gtest/gtest.h>

#include "core/game/GameController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "engine/world/Camera.h"
#include "world/WorldServices.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/looks/PlateMarks.h"
#include "world/tests/WorldFixture.h"
#include "world/units/LocalPlayerServices.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

// Spawns units in a world with a camera and a small plate pool, then reads names, colours, marks
// and positions back from the plate each unit was given. Units ask for changes through their own
// `NamePlateBehaviour` member, and the plate mostly takes them up on a later step, which is why
// many checks follow a `Step`. The hide settings and the team aliases are shared by the whole
// program, so set-up returns them to a known state. The local player has no plate until a test
// attaches one, so all four plates start free.
class NamePlatesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        NamePlateBehaviour::ClearTeamIDNicks();
        LocalPlayerServices::HideNamePlates = false;
        LocalPlayerServices::HideFriendsNamePlates = false;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        // The tag is what lets `Camera::main()` find this camera, and plates need one to be placed
        // on screen.
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 2.0f, -10.0f});
        eye->AddComponent<engine::Camera>();
        // A pool of four, small enough for a test to use it up.
        plates = NamePlatesController::Build(*engine::GameObject::Create("hud"), 4);
        me = AddLocalPlayer(1);
        me->strName = "Me";
        me->bNation = 1;
        Step();
    }
    void TearDown() override {
        LocalPlayerServices::HideNamePlates = false;
        NamePlateBehaviour::ClearTeamIDNicks();
    }

    // A missing plate gives a marker text, so it cannot be taken for a plate with an empty name.
    std::string ShownName(const UnitBase* unit) {
        NamePlateBehaviour* plate = plates->PlateOf(unit);
        return plate != nullptr && plate->_txtName ? plate->_txtName->text() : std::string("<no plate>");
    }
    // A text that is switched off counts as empty even if it still holds its last words.
    std::string Shown(const engine::Handle<engine::ui::Text>& text) {
        return text && text->gameObject().activeSelf() ? text->text() : std::string();
    }

    NamePlatesController* plates = nullptr;
    MainPlayer* me = nullptr;
};

TEST_F(NamePlatesTest, EverySpawnedUnitGetsAPlateAndGivesItBackWhenItGoes) {
    Npc* wolf = SpawnNpc(10);
    ASSERT_NE(plates->PlateOf(wolf), nullptr);
    EXPECT_EQ(ShownName(wolf), "Wolf");
    // One of the four is in use. This also shows that the local player took none.
    EXPECT_EQ(plates->FreePlateCount(), 3u);

    units->DestroyUnit(10, false);
    // No step comes before this check: the plate is handed back as part of destroying the unit.
    EXPECT_EQ(plates->FreePlateCount(), 4u);
    // Released plates are reused before new ones are made; beyond the pool it grows by one.
    for (int id = 20; id < 25; ++id) {
        SpawnNpc(id);
    }
    // Five units against four free plates: exactly one new plate is made.
    EXPECT_EQ(plates->PlateCount(), 5u);
    EXPECT_EQ(plates->FreePlateCount(), 0u);
}

TEST_F(NamePlatesTest, APlateStartsShownOnlyWithinFortyOfTheLocalPlayer) {
    NpcInfo near;
    near.position = {40.0f, 0.0f, 0.0f};
    NpcInfo far;
    far.position = {40.01f, 0.0f, 0.0f};
    // The limit of 40 is itself inside; 40.01 is already out.
    EXPECT_TRUE(SpawnNpc(10, near)->NamePlateBehaviour.IsShown());
    EXPECT_FALSE(SpawnNpc(11, far)->NamePlateBehaviour.IsShown());
}

TEST_F(NamePlatesTest, NameColourTellsSelfPartyFriendAndFoe) {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    ZoneSettings::CanAttackOtherNation = true;
    PlayerInfo friendInfo;
    friendInfo.name = "Friend";
    PlayerInfo foeInfo;
    foeInfo.name = "Foe";
    foeInfo.nation = 2;
    PlayerInfo mateInfo;
    mateInfo.name = "Mate";
    NpcInfo guard;
    guard.name = "Guard";
    guard.type = 1;
    guard.nation = 3;
    PlayerBase* friendly = SpawnPlayer(30, friendInfo);
    PlayerBase* foe = SpawnPlayer(31, foeInfo);
    PlayerBase* mate = SpawnPlayer(32, mateInfo);
    Npc* monster = SpawnNpc(33);
    Npc* npc = SpawnNpc(34, guard);
    // Set after the units were spawned and with no step before the checks, so the colour has to be
    // worked out when it is asked for, not when the plate is attached.
    WorldServices::IsInParty = [](int id) { return id == 32; };
    struct Case {
        const char* who;
        UnitBase* unit;
        engine::Color colour;
    };
    // Party membership goes before nation: the mate is of the same nation as the friend but
    // yellow, not blue.
    for (const Case& c :
         {Case{"friend", friendly, blue}, Case{"foe", foe, red}, Case{"party member", mate, yellow},
          Case{"monster", monster, red}, Case{"friendly NPC", npc, yellow}, Case{"self", me, green}}) {
        // The local player gets no plate by itself, so one is attached before it is looked up.
        if (c.unit == me) {
            plates->AttachPlate(me);
        }
        NamePlateBehaviour* plate = plates->PlateOf(c.unit);
        ASSERT_NE(plate, nullptr) << c.who;
        const engine::Color got = plate->GetColor();
        EXPECT_EQ(got, c.colour) << c.who;
    }
    EXPECT_TRUE(mate->NamePlateBehaviour.IsInParty);
    EXPECT_FALSE(friendly->NamePlateBehaviour.IsInParty);
    // A player of the other nation where nations may not fight is still not a friend.
    ZoneSettings::CanAttackOtherNation = false;
    EXPECT_EQ(plates->PlateOf(foe)->GetColor(), red);
}

TEST_F(NamePlatesTest, SeekingPartyShowsTheLevelRangeWithinOneAndTheHighestLevel) {
    struct Case {
        uint8_t level;
        const char* range;
    };
    int id = 40;
    // The lower end fits two thirds of the level, rounded down: 83 gives 55 and 60 gives 40. For
    // level 1 that would be 0, so it is held at 1. The upper end stops at 83, which level 60
    // already reaches.
    for (const Case& c : {Case{1, "Level 1 ~ 1"}, Case{83, "Level 55 ~ 83"}, Case{60, "Level 40 ~ 83"}}) {
        PlayerInfo info;
        info.level = c.level;
        info.seekingParty = true;
        PlayerBase* player = SpawnPlayer(id++, info);
        Step();
        const std::string line = Shown(plates->PlateOf(player)->_txtSeekingParty);
        // Searched for as a part of the line, since the shown text may carry more than the range
        // itself.
        EXPECT_NE(line.find(std::string("Seeking Party : ") + c.range), std::string::npos) << line;
    }
}

TEST_F(NamePlatesTest, EnemyTeamPlayersShowAnAliasThatStaysWithThemAndTheirOwnNameIsKept) {
    // The local player's team decides who is an enemy here: the player on team 1 keeps the real
    // name, those on team 2 are given aliases in the order they appear.
    me->TeamID = 1;
    PlayerInfo red;
    red.name = "Ally";
    red.team = 1;
    PlayerInfo blue;
    blue.name = "Rival";
    blue.team = 2;
    PlayerInfo blue2 = blue;
    blue2.name = "Rival2";
    PlayerBase* ally = SpawnPlayer(50, red);
    PlayerBase* rival = SpawnPlayer(51, blue);
    PlayerBase* rival2 = SpawnPlayer(52, blue2);
    Step();
    EXPECT_EQ(ShownName(ally), "Ally");
    EXPECT_EQ(ShownName(rival), "Player_111111");
    EXPECT_EQ(ShownName(rival2), "Player_222222");
    EXPECT_EQ(rival->strName, "Rival") << "the alias is the plate's, not the unit's name";
    EXPECT_NE(Shown(plates->PlateOf(rival)->_txtClanName).find("BLUE_TEAM"), std::string::npos);

    // The same id leaves and comes back as a new unit. It gets its first alias again and not a
    // third one, so the alias belongs to the id.
    units->DestroyUnit(51, false);
    rival = SpawnPlayer(51, blue);
    Step();
    EXPECT_EQ(ShownName(rival), "Player_111111");
}

TEST_F(NamePlatesTest, TheChatBubbleStaysTwoSecondsAfterTheNewestLine) {
    Npc* wolf = SpawnNpc(10);
    NamePlateBehaviour* plate = plates->PlateOf(wolf);
    wolf->NamePlateBehaviour.SetTextMessage("Wolf : one", engine::Color::white());
    Advance(1.0f);
    wolf->NamePlateBehaviour.SetTextMessage("Wolf : two", engine::Color::white());
    // Now 2.5 s after the first line but only 1.5 s after the second. The bubble is still up, so
    // the second line must have started the two seconds anew.
    Advance(1.5f);
    EXPECT_NE(Shown(plate->_txtChatMessage).find("Wolf : two"), std::string::npos);
    // At 2.2 s after the newest line the time is over.
    Advance(0.7f);
    EXPECT_EQ(Shown(plate->_txtChatMessage), "");
}

TEST_F(NamePlatesTest, HidingPlatesKeepsOnlyTheLocalPlayersAndFriendsWhereTheSettingSays) {
    plates->AttachPlate(me);
    Npc* wolf = SpawnNpc(10);
    PlayerInfo mateInfo;
    mateInfo.name = "Mate";
    PlayerBase* mate = SpawnPlayer(11, mateInfo);
    // Membership is what makes unit 11 a friend for the hide setting; the wolf has no such claim
    // and is hidden.
    WorldServices::IsInParty = [](int id) { return id == 11; };
    LocalPlayerServices::HideNamePlates = true;
    plates->OnHideNamePlateChanged();
    Step();
    EXPECT_TRUE(plates->PlateOf(me)->InlineShown());
    EXPECT_TRUE(plates->PlateOf(mate)->InlineShown());
    EXPECT_FALSE(plates->PlateOf(wolf)->InlineShown());
    LocalPlayerServices::HideFriendsNamePlates = true;
    // The settings are plain values, so the controller has to be told of a change. No step
    // follows, so the call itself applies it.
    plates->OnHideNamePlateChanged();
    EXPECT_TRUE(plates->PlateOf(me)->InlineShown());
    EXPECT_FALSE(plates->PlateOf(mate)->InlineShown());
}

TEST_F(NamePlatesTest, APlateFollowsItsUnitOnScreenAndNeverShowsForAUnitBehindTheCamera) {
    NpcInfo ahead;
    ahead.position = {0.0f, 0.0f, 10.0f};
    NpcInfo behind;
    // The camera stands at z = -10 and looks along +z, so -30 is behind it.
    behind.position = {0.0f, 0.0f, -30.0f};
    Npc* front = SpawnNpc(10, ahead);
    Npc* back = SpawnNpc(11, behind);
    Step();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector2 p = plates->PlateOf(front)->ScreenPosition();
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, camera->pixelWidth());
    // Screen height grows upward. The 20 pixels make sure the plate is clearly above the projected
    // feet.
    EXPECT_GT(p.y, camera->WorldToScreenPoint(front->transform().position()).y + 20.0f)
        << "over the unit's head, not at its feet";
    const engine::Vector2 q = plates->PlateOf(back)->ScreenPosition();
    // A point behind the camera would project to a mirrored place that can lie on screen. The
    // plate is instead moved far out, beyond 100000 on at least one axis.
    EXPECT_TRUE(std::abs(q.x) > 1e5f || std::abs(q.y) > 1e5f) << q.x << ", " << q.y;
}

TEST_F(NamePlatesTest, AContentChangeRelaysThePlateOutOverTwoFrames) {
    Npc* wolf = SpawnNpc(10);
    NamePlateBehaviour* plate = plates->PlateOf(wolf);
    // Lets the layout that follows the spawn finish, so the hidden frame seen below belongs to the
    // new name alone.
    Advance(0.2f);
    ASSERT_TRUE(plate->_inline->activeSelf());
    wolf->NamePlateBehaviour.ChangeName("Old Wolf");
    Step();  // seen: the change is noted
    Step();  // hidden for a frame
    EXPECT_FALSE(plate->_inline->activeSelf());
    // The plate comes back with its new content, one frame after it was hidden.
    Step();
    EXPECT_TRUE(plate->_inline->activeSelf());
    EXPECT_EQ(ShownName(wolf), "Old Wolf");
}

TEST_F(NamePlatesTest, SymbolsBesideTheNameShowWhatThePlayerIsInARowLeftOfTheName) {
    auto* game = engine::GameObject::Create("game")->AddComponent<GameController>();
    const engine::ui::SpritePtr gold = PlateMarks::Rank(1);
    // One rank symbol for ranks 1 to 10, so the player's rank 3 falls inside and gets it.
    game->RankSymbolDatas = {{gold, gold, 1, 10}};
    PlayerInfo info;
    info.name = "Aria";
    info.chicken = true;
    info.partyLeader = true;
    info.rank = 3;
    info.inClan = true;
    info.clanName = "Wolves";
    PlayerBase* aria = SpawnPlayer(7, info);
    ASSERT_NE(aria, nullptr);
    NamePlateBehaviour* plate = plates->PlateOf(aria);
    Step();
    struct Case {
        const engine::Handle<engine::ui::Image>* image;
        bool shown;
    };
    // Listed from the name outward. Each entry points at the plate's own handle, so the same list
    // can be read again after the symbols have changed.
    const Case cases[] = {{&plate->_imgParty, true},
                          {&plate->_imgRank, true},
                          {&plate->_imgBird, true},
                          {&plate->_imgSpecialClan, false},
                          {&plate->_imgClan, false}};
    // Starting from 0, each shown symbol must lie further to the left than the one before. Hidden
    // ones are passed over and take no part in the order.
    float previous = 0.0f;
    for (const Case& c : cases) {
        EXPECT_EQ((*c.image)->gameObject().activeSelf(), c.shown) << (*c.image)->gameObject().name();
        if (c.shown) {
            const float x = engine::ui::RectTransform::Of((*c.image)->gameObject())->anchoredPosition().x;
            EXPECT_LT(x, previous) << (*c.image)->gameObject().name() << " is not left of the one before";
            previous = x;
        }
    }
    EXPECT_EQ(plate->_imgRank->sprite(), gold);
    // The clan symbol comes from the clan's own data; a symbol set later shows nearest the name.
    aria->NamePlateBehaviour.SetClanSymbol(PlateMarks::SpecialClan());
    Step();
    EXPECT_TRUE(plate->_imgClan->gameObject().activeSelf());
    // The larger x is the one nearer the name, so the clan symbol pushed in before the party mark.
    EXPECT_GT(engine::ui::RectTransform::Of(plate->_imgClan->gameObject())->anchoredPosition().x,
              engine::ui::RectTransform::Of(plate->_imgParty->gameObject())->anchoredPosition().x);
    // A clan symbol alone does not bring the underline; that depends on the member's standing.
    EXPECT_FALSE(plate->_imgClanLeaderAsistLine->gameObject().activeSelf());
    // Custom nicks show no symbols at all.
    plates->ToggleCustomNick();
    Step();
    for (const Case& c : cases) {
        EXPECT_FALSE((*c.image)->gameObject().activeSelf()) << (*c.image)->gameObject().name();
    }
    plates->ToggleCustomNick();
}

TEST_F(NamePlatesTest, TheClanLeaderAndAssistantsAreUnderlinedInTheirColours) {
    // Pairs of standing and underline: 1 is the leader and 2 an assistant, while 0 and 3, on
    // either side of them, get no line.
    const std::pair<uint8_t, bool> cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    int32_t id = 30;
    for (const auto& [fame, lined] : cases) {
        PlayerInfo info;
        info.inClan = true;
        info.clanName = "Wolves";
        PlayerBase* player = SpawnPlayer(++id, info);
        ASSERT_NE(player, nullptr);
        player->Fame = fame;
        // `Fame` is changed after the spawn, when the plate has already taken its clan data, so it
        // has to be passed on once more.
        player->NamePlateBehaviour.UpdateClanInfo(*player, 0);
        Step();
        NamePlateBehaviour* plate = plates->PlateOf(player);
        EXPECT_EQ(plate->_imgClanLeaderAsistLine->gameObject().activeSelf(), lined) << int(fame);
        if (lined) {
            EXPECT_EQ(plate->_imgClanLeaderAsistLine->color(),
                      fame == 1 ? plate->_clanLeaderColor : plate->_clanAsistColor);
        }
    }
}

TEST_F(NamePlatesTest, OnlyTheLocalPlayersPlateShowsItsHpAndMpBarWhileTheSettingIsOn) {
    me->iMaxHealth.SetValue(200);
    me->iCurrentHealth.SetValue(50);
    // Mana is 10 with a maximum of 0, which would be a division by zero if the maximum were not
    // checked first.
    me->iMaxMana.SetValue(0);
    me->iCurrentMana.SetValue(10);
    plates->AttachPlate(me);
    PlayerBase* other = SpawnPlayer(7);
    Step();
    NamePlateBehaviour* own = plates->PlateOf(me);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->_suvHpMpBarParent->activeSelf());
    // 50 of 200 is a quarter.
    EXPECT_FLOAT_EQ(own->_imgHpBarFill->fillAmount(), 0.25f);
    // No maximum yet: an empty bar.
    EXPECT_FLOAT_EQ(own->_imgMpBarFill->fillAmount(), 0.0f);
    me->iCurrentHealth.SetValue(300);
    Step();
    // 300 of 200 would be 1.5; the fill is held at 1.
    EXPECT_FLOAT_EQ(own->_imgHpBarFill->fillAmount(), 1.0f);
    EXPECT_FALSE(plates->PlateOf(other)->_suvHpMpBarParent->activeSelf());

    NamePlatesController::ToggleHpMpBarHud(false);
    EXPECT_FALSE(own->_suvHpMpBarParent->activeSelf());
    // Attaching again must respect the setting and not bring the bar back. The plate is looked up
    // anew below, as it need not be the same one.
    plates->AttachPlate(me);
    EXPECT_FALSE(plates->PlateOf(me)->_suvHpMpBarParent->activeSelf());
    NamePlatesController::ToggleHpMpBarHud(true);
    EXPECT_TRUE(plates->PlateOf(me)->_suvHpMpBarParent->activeSelf());
    // A plate handed back and reused by another unit carries no bar.
    plates->ReleasePlate(me);
    // The setting is on again at this point, so the bar is off only because the plate no longer
    // belongs to the local player.
    EXPECT_FALSE(own->_suvHpMpBarParent->activeSelf());
}

TEST_F(NamePlatesTest, TagsTypedIntoPlayersNamesShowAsTypedAndNeverRestyleThePlate) {
    PlayerInfo info;
    info.name = "<b>Evil</b>";
    info.inClan = true;
    // Closes a colour the plate may have opened, then opens another one and a size: typed text
    // that tries to break out of the plate's own markup.
    info.clanName = "</color><color=#00ff00><size=80>Wolves";
    info.specialClan = true;
    info.specialClanName = "<i>Knights";
    PlayerBase* player = SpawnPlayer(9, info);
    ASSERT_NE(player, nullptr);
    player->NamePlateBehaviour.SetSpecialClanName(info.specialClanName, true);
    Step();
    NamePlateBehaviour* plate = plates->PlateOf(player);
    // The plain style serves as the measure: a run that differs from it in weight, slant or size
    // was restyled by a typed tag.
    const engine::ui::RunStyle base;
    const std::pair<const engine::Handle<engine::ui::Text>*, std::string> cases[] = {
        {&plate->_txtName, info.name},
        {&plate->_txtClanName, info.clanName},
        {&plate->_txtSpecialClanName, info.specialClanName},
    };
    for (const auto& [text, typed] : cases) {
        const std::string shown = Shown(*text);
        // Stripping the plate's real markup must give back every typed character, brackets
        // included. A typed tag taken for markup would be missing here.
        EXPECT_EQ(engine::ui::StripRichText(shown), typed) << (*text)->gameObject().name();
        for (const engine::ui::TextRun& run : engine::ui::ParseRichText(shown, base)) {
            // Colour is left out of this check, because the plate colours some of these lines
            // itself.
            EXPECT_FALSE(run.style.bold || run.style.italic || run.style.size != base.size)
                << (*text)->gameObject().name() << ": " << run.text;
        }
    }
    // The clan line keeps the plate's own red from end to end.
    for (const engine::ui::TextRun& run : engine::ui::ParseRichText(Shown(plate->_txtClanName), base)) {
        // If the typed tags worked, the runs after them would be green.
        EXPECT_EQ(run.style.color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << run.text;
    }
}

}  // namespace
}  // namespace game::testing
