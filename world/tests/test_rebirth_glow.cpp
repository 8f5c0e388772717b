// The rebirth glow: the grade sets a steady or pulsing glow on a glow
// material the model owns, every pulsing part of a player runs in one shared
// pulse, and taking a part off or destroying it leaves the other materials be.
#include <gtest/gtest.h>

#include <memory>

#include "core/items/ItemBase.h"
#include "core/items/ItemData.h"
#include "core/items/ItemExt.h"
#include "engine/Templates.h"
#include "engine/world/Renderer.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/PlayerRebirthController.h"
#include "world/looks/RebirthBehaviour.h"
#include "world/tests/WorldFixture.h"

namespace game::testing {
namespace {

// The returned pointer is often a temporary at the call site, as in Item(11, 4).get(). It lives to
// the end of that full expression, so the raw pointer handed to HandleItemEquipped is good for the
// call but must not be read after it.
std::shared_ptr<ItemData> Item(int itemType, int grade) {
    auto base = std::make_shared<ItemBase>();
    auto ext = std::make_shared<ItemExt>();
    ext->RebirthItemGrade = grade;
    auto item = std::make_shared<ItemData>(base, ext);
    item->ItemType = itemType;
    return item;
}

class RebirthTest : public WorldTest {
protected:
    // The shapes are registered before any test body runs, because Blade() instantiates its model
    // by the kBlade name. The controller sits on a bare object called "player", not on a spawned
    // player.
    void SetUp() override {
        WorldTest::SetUp();
        ItemModelShapes::Register();
        controller = engine::GameObject::Create("player")->AddComponent<PlayerRebirthController>();
    }
    // Each call makes a separate model, so two blades in one test share neither renderer nor glow.
    // The result is not checked for null, and the callers use it directly.
    RebirthBehaviour* Blade() {
        engine::GameObject* model = engine::Templates::Instantiate(ItemModelShapes::kBlade, nullptr);
        return model->GetComponent<RebirthBehaviour>();
    }
    // Counts by material name, so a glow added twice would show as 2 and a missing one as 0. The
    // main material has another name and is not counted.
    std::size_t GlowMaterials(const RebirthBehaviour& part) const {
        std::size_t count = 0;
        for (const auto& m : part.Renderer()->materials()) {
            count += m->name() == RebirthBehaviour::kGlowShader ? 1 : 0;
        }
        return count;
    }

    PlayerRebirthController* controller = nullptr;
};

TEST_F(RebirthTest, TheGradeGivesASteadyOrPulsingGlow) {
    struct Case {
        int grade;
        RebirthType type;
        float atStart;
        float atFull;  // at a pulse of 100
    };
    // The grades sit on both sides of a change of type: 4 still pulses from 1.5 to 2.5 while 5 is
    // steady at 2.5, and 20 pulses from 2 to 6 while 21 is steady at 6. A steady type has equal
    // values at both ends.
    const Case cases[] = {
        {0, RebirthType::NONE, 0.0f, 0.0f},    {4, RebirthType::_Reb1, 1.5f, 2.5f},
        {5, RebirthType::_Reb5, 2.5f, 2.5f},   {20, RebirthType::_Reb11, 2.0f, 6.0f},
        {21, RebirthType::_Reb21, 6.0f, 6.0f},
    };
    for (const Case& c : cases) {
        RebirthBehaviour* part = Blade();
        controller->HandleItemEquipped(&part->gameObject(), Item(11, c.grade).get());
        EXPECT_EQ(part->rebirthType(), c.type) << c.grade;
        EXPECT_EQ(GlowMaterials(*part), c.type == RebirthType::NONE ? 0u : 1u) << c.grade;
        // The percentage is handed to the part directly and no time passes, so the two ends of the
        // range are checked without relying on the controller's clock.
        part->PlayRebirthData(0.0f);
        EXPECT_FLOAT_EQ(part->Glow(), c.atStart) << c.grade;
        part->PlayRebirthData(100.0f);
        EXPECT_FLOAT_EQ(part->Glow(), c.atFull) << c.grade;
    }
}

TEST_F(RebirthTest, APartWornMidPulseJoinsItWhereItStands) {
    RebirthBehaviour* first = Blade();
    controller->HandleItemEquipped(&first->gameObject(), Item(12, 3).get());
    // The pulse waits 0.5 s, then rises to 100 over 1 s.
    Advance(1.0f, 0.05f);
    // One second less the 0.5 s wait leaves half of the rise, so the value should be near 50. The
    // wide bounds leave room for the 0.05 s steps.
    const float percent = controller->CurrentPercent;
    EXPECT_GT(percent, 30.0f);
    EXPECT_LT(percent, 70.0f);
    RebirthBehaviour* second = Blade();
    controller->HandleItemEquipped(&second->gameObject(), Item(12, 2).get());
    // No frame runs between equipping and this check, so equipping itself has to apply the current
    // percentage. At 50 percent both parts would show 1.5 + 0.5 = 2.0.
    EXPECT_NEAR(second->Glow(), first->Glow(), 1e-4f);
    EXPECT_NEAR(second->Glow(), 1.5f + percent / 100.0f, 1e-4f);
    // This brings the total to 1.8 s, past the 1.5 s at which the rise ends, and the pulse is
    // expected to be exactly at its top.
    Advance(0.8f, 0.05f);
    EXPECT_FLOAT_EQ(controller->CurrentPercent, 100.0f);
    EXPECT_FLOAT_EQ(second->Glow(), 2.5f);

    // Taken off: the pulse no longer reaches it.
    controller->HandleItemUnEquipped(&second->gameObject());
    Advance(5.0f, 0.1f);
    // The first part is still worn and has dropped from the top, which proves the pulse moved on.
    // The second keeps the last value written to it, since taking a part off does not reset its
    // glow.
    EXPECT_LT(first->Glow(), 2.5f);
    EXPECT_FLOAT_EQ(second->Glow(), 2.5f);
}

TEST_F(RebirthTest, OnlyRebirthKindsGlowUnlessTheModelIsFixed) {
    RebirthBehaviour* plain = Blade();
    // Grade 21 would give a steady 6.0 on item type 11; with type 4 the grade is ignored and no
    // glow material is added.
    controller->HandleItemEquipped(&plain->gameObject(), Item(4, 21).get());
    EXPECT_EQ(plain->rebirthType(), RebirthType::NONE);
    EXPECT_EQ(GlowMaterials(*plain), 0u);

    RebirthBehaviour* fixed = Blade();
    // Both fields are set before UpdateRebirthType, and the item is equipped only afterwards. Had
    // the grade 21 won, the glow would read 6.0 instead of 2.5.
    fixed->PlayRebirth = true;
    fixed->_rebirthType = RebirthType::_Reb5;
    fixed->UpdateRebirthType();
    controller->HandleItemEquipped(&fixed->gameObject(), Item(4, 21).get());
    // The model's own type holds, whatever the item's grade.
    EXPECT_EQ(fixed->rebirthType(), RebirthType::_Reb5);
    EXPECT_FLOAT_EQ(fixed->Glow(), 2.5f);
}

TEST_F(RebirthTest, AGlowMaterialAlreadyThereIsTakenAndDestroyingRemovesOnlyTheOwnInstance) {
    RebirthBehaviour* part = Blade();
    engine::Renderer* renderer = part->Renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->materials().push_back(RebirthBehaviour::GlowTemplate()->Clone());
    // Taken after the clone is pushed, so an equal size later means SetRebirth used that clone and
    // did not add a second glow material.
    const std::size_t before = renderer->materials().size();
    part->SetRebirth(RebirthType::_Reb21);
    EXPECT_EQ(renderer->materials().size(), before);
    EXPECT_FLOAT_EQ(part->Glow(), 6.0f);
    // The shared template is never written.
    EXPECT_FLOAT_EQ(RebirthBehaviour::GlowTemplate()->GetFloat(RebirthBehaviour::kGlowGlobal), 1.0f);

    RebirthBehaviour* other = Blade();
    other->SetRebirth(RebirthType::_Reb11);
    engine::Renderer* otherRenderer = other->Renderer();
    // Kept only to compare addresses after the destroy; the renderer holds the material.
    const engine::Material* main = otherRenderer->materialAt(0);
    // Only the component is destroyed, not its game object, so otherRenderer can still be used
    // below while other cannot. The step comes first so that the destruction has a frame to be
    // carried out.
    engine::Destroy(other);
    Step();
    ASSERT_EQ(otherRenderer->materials().size(), 1u);
    EXPECT_EQ(otherRenderer->materialAt(0), main);
}

TEST_F(RebirthTest, RecordedCallsArePlayedAgainInOrder) {
    controller->AddQeueue = true;
    RebirthBehaviour* part = Blade();
    controller->HandleItemEquipped(&part->gameObject(), Item(11, 4).get());
    controller->HandleItemUnEquipped(&part->gameObject());
    // The type is already set before the recorded calls are played, and taking the part off does
    // not clear it back to NONE.
    ASSERT_EQ(part->rebirthType(), RebirthType::_Reb1);
    controller->ExecuteQueueList();
    EXPECT_FALSE(controller->AddQeueue);
    // Equipped then taken off again: the pulse reaches nothing.
    part->PlayRebirthData(0.0f);
    // 1.5 s is long enough for a full rise, so a part still in the pulse would reach 2.5.
    // Replaying the two calls in the wrong order would leave it equipped and fail here.
    Advance(1.5f, 0.05f);
    EXPECT_FLOAT_EQ(part->Glow(), 1.5f);
}

TEST_F(RebirthTest, EveryPlayerCarriesItsRebirthController) {
    PlayerBase* player = SpawnPlayer(7);
    ASSERT_NE(player, nullptr);
    // The fixture's own controller is on a different object, so this one can only come from
    // spawning the player.
    EXPECT_NE(player->gameObject().GetComponent<PlayerRebirthController>(), nullptr);
}

}  // namespace
}  // namespace game::testing
