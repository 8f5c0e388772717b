// The local player walking by the movement stick and toward its target, and its move reports.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/events/PointerEventData.h"
#include "world/tests/LocalPlayerFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Drives the local player frame by frame with the stick, a selected target or replaced service
// callbacks, then checks where it stands and which MOVE packets it sent. Each packet is decoded
// into a moving flag, the reported position and the predicted point. The list of sent packets
// keeps growing across frames, so a test clears it just before the stretch it wants to count.
struct MoveReport {
    bool moving;
    Vector3 position;
    Vector3 predicted;
};

// The reads follow the wire order: flag, position, predicted point. Both vectors have the same
// width, so swapping them would still decode, only with the wrong meaning.
MoveReport ReadMove(const SentPayload& p) {
    auto r = p.Reader();
    MoveReport m;
    m.moving = r.ReadBool();
    const auto a = r.ReadVector3();
    const auto b = r.ReadVector3();
    m.position = {a.x, a.y, a.z};
    m.predicted = {b.x, b.y, b.z};
    return m;
}

class MovementTest : public LocalPlayerTest {
protected:
    std::vector<MoveReport> Moves() const {
        std::vector<MoveReport> out;
        for (const auto& p : Sent(vnet::Packets::MOVE)) {
            out.push_back(ReadMove(p));
        }
        return out;
    }
    // Many short steps rather than one long one, so that work done per frame, such as the wait
    // between reports, gets its turns.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            Step(dt);
        }
    }
};

TEST_F(MovementTest, TheStickWalksWhereTheCameraLooksAndReportsAboutThriceASecond) {
    stick->SetInput({0, 1});
    Frames(20);  // one second
    const Vector3 p = me->transform().position();
    // The pace is 5 units a second, or 0.25 a frame, so the tolerance allows for about one frame
    // more or less.
    EXPECT_NEAR(p.z, 5.0f, 0.3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "on the ground";
    EXPECT_TRUE(me->IsMoving);
    auto moves = Moves();
    ASSERT_GE(moves.size(), 3u);
    EXPECT_LE(moves.size(), 4u);
    EXPECT_TRUE(moves.front().moving);

    // Released just after a report: one more, saying it stopped, at once.
    sent.clear();
    stick->SetInput({0, 0});
    Step(0.05f);
    moves = Moves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0].moving);
    // A stop report predicts no travel: both points are the same.
    EXPECT_EQ(moves[0].position, moves[0].predicted);
    Frames(10);
    EXPECT_EQ(Moves().size(), 1u) << "standing still says nothing more";

    // With the camera turned to look along +x, pushing the stick up walks along +x.
    camera->transform().SetRotation(engine::Quaternion::Euler(30, 90, 0));
    const Vector3 before = me->transform().position();
    stick->SetInput({0, 1});
    Frames(10);
    const Vector3 moved = me->transform().position() - before;
    // Ten frames are half a second, about 2.5 units at the usual pace.
    EXPECT_GT(moved.x, 2.0f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(MovementTest, SharpTurnsReportAtOnceGentleCurvesWait) {
    stick->SetInput({0, 1});
    Frames(4);
    struct Case {
        float degreesPerFrame;
        std::size_t reportsIn3Frames;
    };
    const Case cases[] = {{45.0f, 3u}, {5.0f, 0u}};
    // The heading carries over between cases. The first case ends at 135 degrees, so the second
    // starts with 140, a turn of 5 and not a jump.
    float heading = 0.0f;
    for (const Case& c : cases) {
        Frames(8);  // past the last report's wait
        sent.clear();
        // The regular report is pushed ten seconds away, so whatever is counted in the next three
        // frames was caused by turning.
        me->nextMovePacketTime = static_cast<float>(engine::Time::time()) + 10.0f;
        for (int i = 0; i < 3; ++i) {
            heading += c.degreesPerFrame;
            const float a = heading * engine::Mathf::Deg2Rad;
            // Sine on x and cosine on y make heading 0 straight up and 90 to the right.
            stick->SetInput({std::sin(a), std::cos(a)});
            Step(0.05f);
        }
        EXPECT_EQ(Moves().size(), c.reportsIn3Frames) << c.degreesPerFrame;
    }
}

TEST_F(MovementTest, ThePredictedPointStopsAtTheFirstWallAhead) {
    struct Case {
        bool wall;
        float expected;
    };
    // Open ground puts the predicted point 5 units ahead; a wall face 2 units ahead cuts that to
    // 2.
    const Case cases[] = {{false, 5.0f}, {true, 2.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        me->transform().SetPosition({x, 0, 0});
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            // Its face lies 2 units ahead of where the report is made.
            wall = engine::GameObject::Create("Wall");
            wall->SetLayer(WorldLayers::Wall);
            // 0.25 is the first frame's walk, 2 the gap and 0.5 half the box's depth, so the
            // centre is at z 2.75 and the face at 2.25.
            wall->transform().SetPosition({x, 1, 0.25f + 2.0f + 0.5f});
            wall->AddComponent<engine::BoxCollider>()->size = {4, 2, 1};
        }
        sent.clear();
        stick->SetInput({0, 1});
        Step(0.05f);
        auto moves = Moves();
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(moves[0].predicted.z - moves[0].position.z, c.expected, 1e-3f) << c.wall;
        // The player has to stand still again, so that the next case's first step is a fresh start
        // and reports at once.
        stick->SetInput({0, 0});
        Frames(8);
        if (wall != nullptr) {
            engine::Destroy(wall);
        }
        x += 20.0f;
    }
}

TEST_F(MovementTest, ACastHoldsTheStickAndTouchingTheStickEndsTheCast) {
    bool casting = false;
    int cancels = 0;
    LocalPlayerServices::IsCasting = [&] { return casting; };
    // Like the skill side: cancelling ends a cast that runs, and nothing else.
    LocalPlayerServices::CancelIfCasting = [&](bool) {
        cancels += casting ? 1 : 0;
        casting = false;
    };
    stick->SetInput({0, 1});
    Frames(4);
    // The cast begins with the stick still pushed up, so the halt below is due to the cast and not
    // to missing input.
    casting = true;
    sent.clear();
    const Vector3 held = me->transform().position();
    Frames(4);
    EXPECT_EQ(me->transform().position(), held);
    auto moves = Moves();
    ASSERT_EQ(moves.size(), 1u) << "one report that it stopped";
    EXPECT_FALSE(moves[0].moving);
    engine::ui::PointerEventData press;
    stick->OnPointerDown(press);
    EXPECT_EQ(cancels, 1);
    stick->SetInput({0, 1});
    Step(0.05f);
    EXPECT_GT(me->transform().position().z, held.z) << "the next frame walks";
}

TEST_F(MovementTest, WithoutHealthTheStickDoesNothingButGravityStillPulls) {
    me->iCurrentHealth = 0;
    // Starting 2 units up with the stick pushed right shows both halves: y falls to the ground
    // within 1.5 seconds while x stays 0.
    me->transform().SetPosition({0, 2, 0});
    stick->SetInput({1, 0});
    Frames(30);
    const Vector3 p = me->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(MovementTest, WalkingToTheTargetStopsWithinTwoUnitsAndSaysSo) {
    Npc* wolf = SpawnNpc(50, [] {
        NpcInfo n;
        n.position = {0, 0, 10};
        return n;
    }());
    ASSERT_TRUE(wolf);
    me->SetSelectedTarget(wolf);
    me->SetMoveToTarget(true);
    // The walk needs about 8 units, or 32 frames, so 60 leave plenty to spare.
    Frames(60);
    EXPECT_FALSE(me->moveToTarget);
    const float d = me->Distance(*wolf);
    EXPECT_LT(d, 2.0f);
    // One frame covers 0.25 units, so stopping on the first frame below 2 leaves more than 1.5.
    EXPECT_GT(d, 1.5f);
    auto moves = Moves();
    ASSERT_FALSE(moves.empty());
    EXPECT_FALSE(moves.back().moving);
    EXPECT_TRUE(moves.front().moving);
    // A drag on the stick ends a walk to the target.
    me->SetMoveToTarget(true);
    stick->OnDragEvent.Invoke();
    EXPECT_FALSE(me->moveToTarget);
}

TEST_F(MovementTest, NoGroundBelowSendsThePlayerToTownEveryThreeSeconds) {
    int towns = 0;
    LocalPlayerServices::Town = [&] { ++towns; };
    Frames(10);
    EXPECT_EQ(towns, 0) << "on the ground";
    me->transform().SetPosition({5000, 0, 0});
    // Makes the check due on the next frame; otherwise the time left from the earlier frames would
    // shift the count.
    me->nextGroundCheckTime = 0.0f;
    Advance(7.0f, 0.1f);
    EXPECT_EQ(towns, 3);  // at once, after 3 s and after 6 s
    me->IsInGame = false;
    // Due again at once, so an unchanged count can only come from IsInGame being false.
    me->nextGroundCheckTime = 0.0f;
    Advance(1.0f, 0.1f);
    EXPECT_EQ(towns, 3) << "only while in the game";
}

}  // namespace
}  // namespace game::testing
