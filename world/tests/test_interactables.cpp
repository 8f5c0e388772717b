// The world's trigger volumes and the dropped loot chests, with the local player walking in and
// out of them.
#include <gtest/gtest.h>

#include "core/items/ItemBase.h"
#include "core/items/ItemData.h"
#include "core/items/ItemExt.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/Animator.h"
#include "world/WorldServices.h"
#include "world/interact/FairyBehaviour.h"
#include "world/interact/FairyController.h"
#include "world/interact/InteractTemplates.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/interact/WorldInteractables.h"
#include "world/tests/LocalPlayerFixture.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Overrides the hooks that the base class calls after its own checks, so the counters show the
// visits that were accepted, not the raw physics events.
class CountingVolume : public MainPlayerInteractable {
public:
    int enters = 0;
    int exits = 0;
    void TriggerEnter(MainPlayer&) override { ++enters; }
    void TriggerExit(MainPlayer&) override { ++exits; }
};

class InteractableTest : public LocalPlayerTest {
protected:
    void SetUp() override {
        LocalPlayerTest::SetUp();
        {
            // BuildButton also connects the controller's handles, so they are set by the time the
            // scope closes and Step runs the next frame.
            engine::Engine::BuildScope scope;
            BuildButton();
        }
        // The callback reads the player's position at each call, so it follows every StandAt. It
        // captures the fixture and is stored statically, so TearDown has to clear it.
        UICustomButtonController::SetLocalPlayerPosition(
            [this]() -> std::optional<engine::Vector3> { return me->transform().position(); });
        Step();
    }
    void BuildButton() {
        engine::GameObject* canvas = engine::GameObject::Create("Hud");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* buttonObject = engine::GameObject::Create("btnWorldAction", canvas);
        buttonObject->AddComponent<engine::ui::RectTransform>();
        button = buttonObject->AddComponent<engine::ui::Button>();
        caption = engine::GameObject::Create("Text", buttonObject)->AddComponent<engine::ui::Text>();
        // The controller sits beside the button and not on it, so hiding the button leaves the
        // controller's own object active and able to show it again.
        worldButton =
            engine::GameObject::Create("WorldButton", canvas)->AddComponent<UICustomButtonController>();
        worldButton->_btn = engine::Handle<engine::ui::Button>(button);
        worldButton->_txtButtonName = engine::Handle<engine::ui::Text>(caption);
    }
    void TearDown() override {
        // Cleared before the base fixture tears the world down, so nobody can ask for the position
        // of a player who is gone.
        UICustomButtonController::SetLocalPlayerPosition(nullptr);
        LocalPlayerTest::TearDown();
    }

    template <class T>
    T* Volume(engine::Vector3 at, float radius = 2.0f) {
        // Builds a trigger sphere on the trigger layer and adds the tested component last, when
        // the collider is already set up. The default radius of 2 keeps volumes that stand 20
        // apart well separated.
        engine::GameObject* object = engine::GameObject::Create("Volume");
        object->SetLayer(WorldLayers::Trigger);
        object->transform().SetPosition(at);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = radius;
        return object->AddComponent<T>();
    }
    // Sets the position outright instead of walking there, so volumes along the way are not
    // entered. Two frames pass before the caller looks at the result.
    void StandAt(engine::Vector3 at) {
        me->transform().SetPosition(at);
        Step();
        Step();
    }
    bool ButtonShown() const { return button->gameObject().activeSelf(); }

    // A monster of `maxHp` that the server has reported dead and dropped a chest for.
    NpcDropChestInteractable* DropChest(int32_t id, int32_t maxHp, const std::string& key,
                                        vnet::Vector3 at = {4, 0, 0}) {
        NpcInfo info;
        info.position = at;
        info.target = at;
        // No health left with a positive maximum makes this a dead monster from the start, so the
        // loot packet finds it in the state a real drop would.
        info.hp = 0;
        info.maxHp = maxHp;
        Npc* npc = SpawnNpc(id, info);
        // ASSERT_NE cannot be used in a function that returns a value, so this records the failure
        // and carries on; the null check in the return line covers that case.
        EXPECT_NE(npc, nullptr);
        vnet::PacketWriter w(Packets::DROP_LOOT);
        // The id must come before the key, in the order the receiver reads them. The packet goes
        // straight to the handler without passing through a connection.
        w.WriteInt(id);
        w.WriteString(key);
        auto r = Read(w);
        UnitReceivers::ReceivedDropLoot(r);
        Step();
        // The pointer is borrowed and may be null, so callers check it first. A test that runs
        // past the chest's lifetime should hold a Handle instead.
        return npc != nullptr ? npc->NpcDropChestInteractable.get() : nullptr;
    }

    engine::ui::Button* button = nullptr;
    engine::ui::Text* caption = nullptr;
    UICustomButtonController* worldButton = nullptr;
};

TEST_F(InteractableTest, AVolumeReactsToTheLocalPlayerOnlyAndAOneTimeVolumeOnce) {
    auto* volume = Volume<CountingVolume>({10, 0, 0});
    volume->_triggerOneTime = true;
    auto* other = Volume<CountingVolume>({30, 0, 0});
    // Another unit walking through is not the local player.
    NpcInfo wolf;
    wolf.position = {30, 0, 0};
    wolf.target = {30, 0, 0};
    // The monster is spawned right inside the second volume, so a volume that counted any unit
    // would report an enter here.
    SpawnNpc(50, wolf);
    Step();
    EXPECT_EQ(other->enters, 0);

    // Two visits give one enter, because the second is refused by the one-time flag, but two
    // exits.
    for (int round = 0; round < 2; ++round) {
        StandAt({10, 0, 0});
        StandAt({-10, 0, 0});
    }
    EXPECT_EQ(volume->enters, 1);
    // Leaving still counts after the one time.
    EXPECT_EQ(volume->exits, 2);
}

TEST_F(InteractableTest, AVolumeThatDestroysItselfOnEnteringGoesAndRaisesNoExit) {
    auto* volume = Volume<CountingVolume>({10, 0, 0});
    volume->_destroyOnTrigger = true;
    // The volume is destroyed on entering, so the raw pointer must not be used after StandAt; the
    // handle turns empty instead.
    engine::Handle<CountingVolume> kept(volume);
    int invoked = 0;
    volume->_onTriggerEnter.Add([&invoked] { ++invoked; });
    StandAt({10, 0, 0});
    EXPECT_EQ(invoked, 1);
    EXPECT_FALSE(kept);
    // Walking out of the place where the volume stood must run without reaching for the destroyed
    // object.
    StandAt({-10, 0, 0});
}

TEST_F(InteractableTest, AnExitWhileTheVolumeOrTheVisitorIsGoingIsNotReported) {
    auto* volume = Volume<CountingVolume>({10, 0, 0});
    StandAt({10, 0, 0});
    ASSERT_EQ(volume->enters, 1);
    // Both halves of a pair on their way out: the exit the physics step could still report is
    // dropped, whichever side is going.
    engine::Destroy(&volume->gameObject());
    // Called by hand between Destroy and the next frame, while the volume is already marked but
    // still in memory. That is also why its counter is read before Step.
    volume->OnTriggerExit(*walker);
    EXPECT_EQ(volume->exits, 0);
    Step();

    auto* second = Volume<CountingVolume>({-20, 0, 0});
    StandAt({-20, 0, 0});
    ASSERT_EQ(second->enters, 1);
    // Now the visitor is the one going and the volume stays, so its counter can still be read
    // after the frames have passed.
    engine::Destroy(&me->gameObject());
    second->OnTriggerExit(*walker);
    Step();
    Step();
    EXPECT_EQ(second->exits, 0);
}

TEST_F(InteractableTest, TheAnvilOffersOpenAndItsActionOpensTheUpgradeSelection) {
    auto* anvil = Volume<MagicAnvilInteractable>({10, 0, 0}, 3.0f);
    auto* smith = engine::GameObject::Create("Smith")->AddComponent<BlacksmithBehaviour>();
    // The anvil is given its smith by hand; his sound flag goes on when the player enters and off
    // when the player leaves.
    anvil->BlacksmithBehaviour = engine::Handle<BlacksmithBehaviour>(smith);
    int opened = 0;
    StandAt({10, 0, 0});
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(caption->text(), "Open");
    EXPECT_TRUE(smith->PlaySound);
    {
        // Without the item side's window the press says so and does nothing else.
        engine::ScopedLogCapture log;
        // This press has to come before OpenUpgradeSelect is set below, since it covers the case
        // where no handler is there.
        button->onClick.Invoke();
        EXPECT_TRUE(log.Contains("upgrade selection window is not there"));
    }
    WorldServices::OpenUpgradeSelect = [&opened] { ++opened; };
    button->onClick.Invoke();
    EXPECT_EQ(opened, 1);
    // Pressing does not use up the offer: the button stays until the player walks away.
    EXPECT_TRUE(ButtonShown());
    StandAt({-10, 0, 0});
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(smith->PlaySound);
}

TEST_F(InteractableTest, GatesAskForTheirListOnlyForTheirNationAndQuickZonesNeedBothIds) {
    struct Case {
        uint8_t gateNation;
        bool offered;
    };
    me->bNation = 2;
    float x = 10;
    // For a player of nation 2, a gate of nation 0 is open to everyone, one of nation 2 matches,
    // and one of nation 1 offers nothing.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{1, false}}) {
        auto* gate = Volume<WarpListInteractable>({x, 0, 0});
        gate->bNation = c.gateNation;
        StandAt({x, 0, 0});
        EXPECT_EQ(ButtonShown(), c.offered) << int(c.gateNation);
        // Stepping 40 away closes this gate's offer before the next gate is tried, so a button
        // left over from one row cannot pass for the next.
        StandAt({x, 0, 40});
        x += 20;
    }
    // Drops whatever the gates sent, so the count of warp packets below belongs to the quick zone
    // alone.
    sent.clear();
    auto* quick = Volume<WarpQuicklyTeleportInteractable>({-30, 0, 0});
    quick->CurrentWarpID = 4;
    StandAt({-30, 0, 0});
    EXPECT_TRUE(Sent(Packets::WARP).empty());
    // The zone acts on entering, so the player has to leave before the second id can make a
    // difference. The packet then carries 1, the current warp 4 and the list 9, in that order.
    StandAt({-60, 0, 0});
    quick->WarpListID = 9;
    StandAt({-30, 0, 0});
    const auto teleports = Sent(Packets::WARP);
    ASSERT_EQ(teleports.size(), 1u);
    auto r = teleports[0].Reader();
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadInt(), 4);
    EXPECT_EQ(r.ReadInt(), 9);
}

TEST_F(InteractableTest, AnIdleZoneReportsOnceAndGoes) {
    auto* afk = Volume<AfkInteractable>({10, 0, 0});
    engine::Handle<AfkInteractable> kept(afk);
    StandAt({10, 0, 0});
    // Going out and in again would send a second report if the zone were still there; the handle
    // and the packet count both show that it is not.
    StandAt({-10, 0, 0});
    StandAt({10, 0, 0});
    EXPECT_FALSE(kept);
    ASSERT_EQ(Sent(Packets::INTERACTION).size(), 1u);
    auto r = Sent(Packets::INTERACTION)[0].Reader();
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt(), 1);
}

TEST_F(InteractableTest, AFriendlyNpcsTalkZoneSendsTheTalkAndLeavingClosesItsTrade) {
    NpcInfo keeper;
    keeper.type = 1;
    // Chained so that target and position are the same point and the keeper has nowhere to walk to
    // while the player is near.
    keeper.position = keeper.target = {10, 0, 0};
    Npc* npc = SpawnNpc(60, keeper);
    ASSERT_NE(npc, nullptr);
    int closed = 0;
    WorldServices::CloseNpcTrade = [&closed] { ++closed; };
    // No volume is built here: the talk zone comes with the NPC, and standing one unit from it is
    // near enough for the offer.
    StandAt({9, 0, 0});
    ASSERT_TRUE(ButtonShown());
    button->onClick.Invoke();
    const auto talks = Sent(Packets::NPC_INTERACTION);
    ASSERT_EQ(talks.size(), 1u);
    auto r = talks[0].Reader();
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt(), 60);
    StandAt({-20, 0, 0});
    EXPECT_FALSE(ButtonShown());
    // Leaving raises the close callback even though this test never opened a trade window.
    EXPECT_EQ(closed, 1);
}

TEST_F(InteractableTest, AChestOpensAfterItsFirstSecondOutlivesItsNpcAndGoesAfter25Seconds) {
    NpcDropChestInteractable* chest = DropChest(70, 300, "k70");
    ASSERT_NE(chest, nullptr);
    engine::Handle<NpcDropChestInteractable> kept(chest);
    ASSERT_TRUE(chest->SelectedChest);
    EXPECT_EQ(chest->SelectedChest->name(), InteractTemplates::kChests[0]);
    EXPECT_FALSE(chest->_dropOpenCollider->enabled());
    // The collider is still off after 0.8 seconds and on after 1.1, which brackets the one-second
    // wait.
    Advance(0.8f);
    EXPECT_FALSE(chest->_dropOpenCollider->enabled());
    Advance(0.3f);
    EXPECT_TRUE(chest->_dropOpenCollider->enabled());

    // The monster is removed while its chest is still waiting to be looted. The chest must stay
    // alive and still be found by its key.
    units->DestroyUnit(70, false);
    Step();
    Step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(NpcDropChestInteractable::Find("k70"), chest);
    // Together with the 1.1 seconds already spent this makes 25.1, just past the chest's lifetime.
    // The lookup by key must be cleared too, or Find would return a dead chest.
    Advance(24.0f);
    EXPECT_FALSE(kept);
    EXPECT_EQ(NpcDropChestInteractable::Find("k70"), nullptr);
}

TEST_F(InteractableTest, OpeningTwiceAnimatesOnceAndAsksForTheListHalfASecondAfterEachPress) {
    NpcDropChestInteractable* chest = DropChest(71, 300, "k71");
    ASSERT_NE(chest, nullptr);
    auto* animator = chest->SelectedChest->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Clears the packets from the drop itself, so only the requests made by opening are counted.
    sent.clear();
    chest->OpenChest();
    EXPECT_TRUE(chest->opened);
    Advance(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    chest->OpenChest();
    // The first press was at 0 and the second at 0.3. At 0.55 only the first request, due at 0.5,
    // has gone out; the second is due at 0.8 and shows up by 0.9.
    Advance(0.25f);
    ASSERT_EQ(Sent(Packets::DROP_LOOT_ITEM_LIST).size(), 1u);
    Advance(0.35f);
    const auto lists = Sent(Packets::DROP_LOOT_ITEM_LIST);
    ASSERT_EQ(lists.size(), 2u);
    auto r = lists[0].Reader();
    EXPECT_EQ(r.ReadString(), "k71");
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(NpcDropChestInteractable::currentActiveButton.get(), chest);

    // The loot window already showing this chest asks nothing more.
    NpcDropChestInteractable::LootWindowShows = [](const std::string& key) { return key == "k71"; };
    sent.clear();
    chest->OpenChest();
    // Twice the usual delay, so an empty result means the request was never made and not that it
    // is still waiting.
    Advance(1.0f);
    EXPECT_TRUE(Sent(Packets::DROP_LOOT_ITEM_LIST).empty());
    // The callback is static, so it is cleared to keep later tests from finding a loot window that
    // shows this chest.
    NpcDropChestInteractable::LootWindowShows = nullptr;
}

TEST_F(InteractableTest, TheNearestDroppedChestWithinReachOffersOpen) {
    NpcDropChestInteractable* near = DropChest(72, 300, "near", {6, 0, 0});
    NpcDropChestInteractable* far = DropChest(73, 300, "far", {40, 0, 0});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    StandAt({0, 0, 0});
    // The offer is not expected at once; the tests allow 0.3 seconds for the nearest chest to be
    // picked after each move.
    Advance(0.3f);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(worldButton->Source.get(), near);
    // The player is now 2 from the far chest and 32 from the near one, so the button must change
    // its source instead of keeping the first.
    StandAt({38, 0, 0});
    Advance(0.3f);
    EXPECT_EQ(worldButton->Source.get(), far);
    // Out of every chest's reach the button goes.
    StandAt({90, 0, 0});
    Advance(0.3f);
    EXPECT_FALSE(ButtonShown());
}

class FairyTest : public InteractableTest {
protected:
    void SetUp() override {
        InteractableTest::SetUp();
        // The controller lives on the local player's own object and is initialized before any
        // fairy is put on, so it is ready for the equip events that PutOnFairy raises.
        fairy = me->gameObject().AddComponent<FairyController>();
        fairy->Initialize();
        Step();
        // Starts each fairy test with no packets from the set-up, since most of them count exactly
        // what was sent.
        sent.clear();
    }
    void TearDown() override {
        // The claim filter is static, so a test that sets one must not leave it behind.
        FairyController::CanClaimItem = nullptr;
        InteractableTest::TearDown();
    }
    // A worn object carrying a fairy model, put on.
    engine::GameObject* PutOnFairy(const char* name) {
        engine::GameObject* worn = engine::GameObject::Create(name, &me->gameObject());
        // The fairy sits on a child, so the controller has to search below the worn object to find
        // it.
        engine::GameObject::Create("Fairy", worn)->AddComponent<FairyBehaviour>();
        // Raises the equip event directly, with no item data, instead of going through the
        // equipment slots. The returned object is the one to pass to the unequip event.
        me->UnitArmorBehaviour.OnItemEquipped.Invoke(worn, nullptr);
        return worn;
    }
    static ItemDataPtr Known(int32_t id, const std::string& name) {
        // The id and name are written to both the base and the item, so code reading either of
        // them sees the same values.
        auto base = std::make_shared<ItemBase>();
        base->ItemID = id;
        base->Name = name;
        auto item = std::make_shared<ItemData>(base, std::make_shared<ItemExt>());
        item->ID = id;
        item->Name = name;
        return item;
    }
    void FairyList(const std::string& key, int32_t coins,
                   const std::vector<std::array<int32_t, 2>>& entries) {
        vnet::PacketWriter w(Packets::DROP_LOOT_ITEM_LIST_FAIRY);
        w.WriteString(key);
        w.WriteInt(coins);
        w.WriteInt(static_cast<int32_t>(entries.size()));
        for (const auto& [index, id] : entries) {
            // Each entry is five integers: its index in the chest, the item id, and then 1, 0 and
            // 0. The count written before the loop must match the number of entries, or the reader
            // would run out of step.
            for (int32_t v : {index, id, 1, 0, 0}) {
                w.WriteInt(v);
            }
        }
        auto r = Read(w);
        fairy->ReceivedFairyDropList(r);
    }
    // The claims sent, as (key, claim).
    std::vector<std::pair<std::string, int32_t>> Claims() const {
        // Reads back the key and one integer for each claim. That integer is either the coins id
        // or the index of an entry in the chest, not an item id.
        std::vector<std::pair<std::string, int32_t>> out;
        for (const SentPayload& p : Sent(Packets::DROP_LOOT_RECEIVE_ITEM)) {
            auto r = p.Reader();
            std::string key = r.ReadString();
            out.emplace_back(key, r.ReadInt());
        }
        return out;
    }

    FairyController* fairy = nullptr;
};

TEST_F(FairyTest, WithoutAFairyNothingIsAskedAndAListThatComesAnywayIsKeptUnclaimed) {
    NpcDropChestInteractable* chest = DropChest(80, 300, "f80");
    ASSERT_NE(chest, nullptr);
    // DropChest has already run the loot packet, so a request made without a fairy would be
    // visible here.
    EXPECT_TRUE(Sent(Packets::DROP_LOOT_ITEM_LIST_FAIRY).empty());
    FairyList("f80", 20, {{0, 389010000}});
    ASSERT_TRUE(chest->LootItemDatas.has_value());
    EXPECT_EQ(chest->LootItemDatas->size(), 1u);
    // Longer than the half second between claims, so a claim that was only delayed would still be
    // caught.
    Advance(1.0f);
    EXPECT_TRUE(Claims().empty());
    // A list for a chest that is not there is left unread.
    FairyList("nobody", 5, {{0, 1}});
}

TEST_F(FairyTest, ChestsAreClaimedOneAfterAnotherHalfASecondApartInTheOrderTheirListsCame) {
    PutOnFairy("Wings");
    std::vector<NpcDropChestInteractable*> chests;
    for (int32_t i = 0; i < 3; ++i) {
        chests.push_back(DropChest(81 + i, 300, "c" + std::to_string(i)));
        ASSERT_NE(chests.back(), nullptr);
    }
    // With a fairy worn, each drop asks for its list on its own. The lists are then filled in by
    // hand to control the order in which the chests are added.
    EXPECT_EQ(Sent(Packets::DROP_LOOT_ITEM_LIST_FAIRY).size(), 3u);
    for (NpcDropChestInteractable* chest : chests) {
        chest->LootItemDatas = std::vector<LootItemData>{{7, 389010000, 2, 0, 0, Known(389010000, "Potion")}};
        fairy->Add(*chest);
    }
    for (std::size_t claimed = 1; claimed <= 3; ++claimed) {
        // Small frames of 0.02 seconds keep the timing close, so each half second should finish
        // exactly one chest.
        Advance(0.5f, 0.02f);
        const auto claims = Claims();
        // Each chest gives two claims, the coins first and then its item. On the second pass there
        // are four, and the new pair is at positions 2 and 3.
        ASSERT_EQ(claims.size(), 2 * claimed);
        const std::string key = "c" + std::to_string(claimed - 1);
        EXPECT_EQ(claims[2 * claimed - 2], std::make_pair(key, LootItemData::kCoinsItemID));
        EXPECT_EQ(claims[2 * claimed - 1], std::make_pair(key, 7));
    }
    // When the queue has run dry the flag must drop, or a chest added later could be taken for one
    // that has to wait.
    EXPECT_FALSE(fairy->_claiming);
}

TEST_F(FairyTest, OnlyKnownItemsTheFilterTakesAreClaimedAndAnEmptyChestNotAtAll) {
    PutOnFairy("Wings");
    FairyController::CanClaimItem = [](const ItemData& item) { return item.Name != "Junk"; };
    NpcDropChestInteractable* chest = DropChest(90, 300, "f90");
    ASSERT_NE(chest, nullptr);
    chest->LootItemDatas = std::vector<LootItemData>{
        {0, 1, 1, 0, 0, nullptr}, {1, 2, 1, 0, 0, Known(2, "Junk")}, {2, 3, 1, 0, 0, Known(3, "Ring")}};
    // Of the three entries, the first has no known item and the second is refused by the filter.
    // The coins and the Ring are left, and the Ring is claimed as 2, its index, and not as 3, its
    // id.
    fairy->Add(*chest);
    Advance(0.6f);
    const std::vector<std::pair<std::string, int32_t>> want = {{"f90", LootItemData::kCoinsItemID},
                                                               {"f90", 2}};
    EXPECT_EQ(Claims(), want);

    sent.clear();
    NpcDropChestInteractable* empty = DropChest(91, 300, "f91");
    ASSERT_NE(empty, nullptr);
    FairyList("f91", 0, {});
    // The list is stored although it has no entries, so an empty chest can be told apart from one
    // whose list never came. Without coins or items there is nothing to claim.
    ASSERT_TRUE(empty->LootItemDatas.has_value());
    EXPECT_TRUE(empty->LootItemDatas->empty());
    Advance(1.0f);
    EXPECT_TRUE(Claims().empty());
}

TEST_F(FairyTest, TakingOffASecondFairyKeepsTheFirstAndAZoneChangeEmptiesTheQueue) {
    engine::GameObject* first = PutOnFairy("Wings");
    engine::GameObject* second = PutOnFairy("Pet");
    ASSERT_TRUE(fairy->_fairy);
    // The second fairy does not take the place of the first, so taking the second off must leave
    // the field as it was.
    EXPECT_EQ(fairy->_fairy->gameObject().parent(), first);
    me->UnitArmorBehaviour.OnItemUnEquipped.Invoke(second);
    EXPECT_TRUE(fairy->_fairy);
    me->UnitArmorBehaviour.OnItemUnEquipped.Invoke(first);
    EXPECT_FALSE(fairy->_fairy);

    PutOnFairy("Wings again");
    NpcDropChestInteractable* a = DropChest(95, 300, "z1");
    NpcDropChestInteractable* b = DropChest(96, 300, "z2");
    for (NpcDropChestInteractable* chest : {a, b}) {
        // An empty list leaves no items to claim, so each chest can send one claim at most and the
        // number of claims tells how many chests were handled.
        chest->LootItemDatas.emplace();
        fairy->Add(*chest);
    }
    // At this point the first chest is in its half-second wait and the second is queued behind it.
    fairy->ResetFairy();
    // Two seconds would be enough for both chests at half a second each, so a missing second claim
    // means that it was dropped and not late.
    Advance(2.0f);
    // The wait already running claims its chest; the queued one is dropped.
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Claims()[0].first, "z1");
}

}  // namespace
}  // namespace game::testing
