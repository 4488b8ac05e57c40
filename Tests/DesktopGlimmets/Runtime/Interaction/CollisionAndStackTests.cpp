#include "Runtime/Interaction/GlimmetCollisionCoordinator.h"
#include "Runtime/Interaction/GlimmetStackCoordinator.h"

#include "InteractionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct Desk {
    GlimmetStackCoordinator stack;
    GlimmetCollisionCoordinator collision{stack};
    std::vector<std::shared_ptr<FakeParticipant>> creatures;
    std::vector<GlimmetInteractionParticipant*> pass;

    FakeParticipant& add(DesktopRect frame, bool airborne = false) {
        creatures.push_back(std::make_shared<FakeParticipant>("c" + std::to_string(creatures.size()), frame));
        creatures.back()->model().airborne = airborne;
        pass.push_back(creatures.back().get());
        return *creatures.back();
    }
    bool tickStack(FakeParticipant& source) { return stack.tick({source, pass}, 1.0 / 60); }
    bool tickCollision(FakeParticipant& source) { return collision.tick({source, pass}, 1.0 / 60); }
};

}  // namespace

TEST(GlimmetCollisionCoordinator, AnAirborneSideHitBouncesOnlyWhenFastEnough) {
    struct Case {
        double speed;
        double bounce;
    };
    for (const Case c : {Case{200, -76}, Case{120, 0}}) {
        Desk desk;
        auto& flyer = desk.add({0, 100, 100, 100}, true);
        desk.add({90, 100, 100, 100});
        flyer.lastVelocity = {c.speed, -30};
        EXPECT_TRUE(desk.tickCollision(flyer));
        EXPECT_EQ(flyer.frame.x, -10);  // pushed out of the overlap
        ASSERT_FALSE(flyer.model().impulses.empty());
        EXPECT_DOUBLE_EQ(flyer.model().impulses.front().x, c.bounce);
        EXPECT_DOUBLE_EQ(flyer.model().impulses.front().y, -30);
    }
}

TEST(GlimmetCollisionCoordinator, AVerticalOverlapOnlyMovesTheSource) {
    Desk desk;
    auto& faller = desk.add({0, 190, 100, 100}, true);
    auto& below = desk.add({0, 100, 100, 100});
    EXPECT_TRUE(desk.tickCollision(faller));
    EXPECT_EQ(faller.frame.y, 200);
    EXPECT_TRUE(faller.model().impulses.empty());
    EXPECT_TRUE(below.model().impulses.empty());
    EXPECT_FALSE(desk.tickCollision(faller));  // apart now: nothing more to do
}

TEST(GlimmetStackCoordinator, AFallingCreatureLandsOnAnotherAndRidesIt) {
    Desk desk;
    auto& support = desk.add({100, 0, 100, 100});
    auto& rider = desk.add({120, 102, 60, 60}, true);
    EXPECT_TRUE(desk.tickStack(rider));
    EXPECT_EQ(desk.stack.supportOf(rider), &support);
    EXPECT_EQ(rider.model().lands, 1);
    EXPECT_EQ(rider.frame.y, 100);  // on the support's top edge

    support.frame.x += 30;  // the support walks; the rider keeps its place on it
    EXPECT_TRUE(desk.tickStack(rider));
    EXPECT_EQ(rider.frame.x, 150);
    rider.frame.x += 0.005;  // too little to write
    EXPECT_FALSE(desk.tickStack(rider));

    support.dragging = true;
    EXPECT_TRUE(desk.tickStack(rider));
    EXPECT_EQ(rider.model().supportsLeft, 1);
    EXPECT_FALSE(desk.stack.hasLink(rider));
}

TEST(GlimmetStackCoordinator, ARiderThatJumpsLeavesSilentlyAndARemovedSupportDropsItsRiders) {
    Desk desk;
    auto& support = desk.add({100, 0, 100, 100});
    auto& rider = desk.add({120, 101, 60, 60}, true);
    desk.tickStack(rider);
    rider.model().airborne = true;
    EXPECT_FALSE(desk.tickStack(rider));
    EXPECT_FALSE(desk.stack.hasLink(rider));
    EXPECT_EQ(rider.model().supportsLeft, 0);

    desk.tickStack(rider);
    ASSERT_TRUE(desk.stack.hasLink(rider));
    desk.stack.participantRemoved(support);
    EXPECT_FALSE(desk.stack.hasLink(rider));
    EXPECT_EQ(rider.model().supportsLeft, 1);
}

TEST(GlimmetCollisionCoordinator, ASideHitKnocksEveryRiderOffTheCarrier) {
    Desk desk;
    auto& carrier = desk.add({100, 0, 100, 100});
    auto& middle = desk.add({110, 101, 80, 80}, true);
    auto& top = desk.add({120, 182, 60, 60}, true);
    desk.tickStack(middle);
    desk.tickStack(top);
    ASSERT_EQ(desk.stack.supportOf(top), &middle);

    for (auto* p : {&middle, &top}) p->model().impulses.clear();
    auto& hitter = desk.add({10, 0, 100, 100});  // overlaps the carrier from the left
    EXPECT_TRUE(desk.tickCollision(hitter));
    EXPECT_EQ(top.model().impulses, (std::vector<DesktopPoint>{{-220, 90}}));
    EXPECT_EQ(middle.model().impulses, (std::vector<DesktopPoint>{{-220, 90}}));
    EXPECT_FALSE(desk.stack.hasLink(top));
    EXPECT_FALSE(desk.stack.hasLink(middle));
    EXPECT_TRUE(carrier.model().impulses.empty());
}
