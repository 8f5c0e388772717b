// The world's entering and leaving events and the subscriptions that follow them.
#include <gtest/gtest.h>

#include "core/data/Subscription.h"
#include "core/services/WorldEvents.h"

namespace game {
namespace {

TEST(WorldEventsTest, ASubscriptionEndsWithItsOwnerOrWhenMovedAway) {
    int heard = 0;
    Subscription kept;
    {
        Subscription first(WorldEvents::OnEnteredWorld(), [&] { ++heard; });
        kept = std::move(first);
    }
    WorldEvents::OnEnteredWorld().Raise();
    EXPECT_EQ(heard, 1) << "the moved-to subscription still listens";
    kept.Reset();
    WorldEvents::OnEnteredWorld().Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(WorldEvents::OnEnteredWorld().HasSubscribers());
}

}  // namespace
}  // namespace game
