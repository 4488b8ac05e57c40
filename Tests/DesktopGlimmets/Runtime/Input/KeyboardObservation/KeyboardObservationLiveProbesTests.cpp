#include "Runtime/Input/KeyboardObservation/KeyboardObservationLiveProbes.h"

#include "FakeKeyboardActivitySource.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(KeyboardObservationLiveProbes, ListenAccessIsWhetherKeysCanBeHeardAndSecureInputComesFromTheDesktop) {
    auto source = std::make_shared<FakeKeyboardActivitySource>();
    LiveCGListenAccessProbe access(source);
    EXPECT_TRUE(access.preflightListenAccessGranted());
    EXPECT_TRUE(access.requestListenAccess());
    source->available = false;
    EXPECT_FALSE(access.preflightListenAccessGranted());
    EXPECT_FALSE(access.requestListenAccess());  // there is no prompt that could grant it
    EXPECT_FALSE(LiveCGListenAccessProbe(nullptr).preflightListenAccessGranted());

    auto desktop = std::make_shared<FakeSecureInputProbe>(false);
    LiveSecureEventInputProbe secure(desktop);
    EXPECT_FALSE(secure.isSecureEventInputEnabled());
    desktop->active = true;
    EXPECT_TRUE(secure.isSecureEventInputEnabled());
    EXPECT_EQ(desktop->queries, 2);
    EXPECT_FALSE(LiveSecureEventInputProbe(nullptr).isSecureEventInputEnabled());
}
