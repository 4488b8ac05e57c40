/*
 * Tests the contact effect pool. It spawns dust and fuzz effects with fixed lifetimes, expires
 * them by tick time, evicts the oldest once more than six are live, and tracks one runtime
 * resource lease per live effect. The fixture's liveLeases and peakLeases read the shared ledger,
 * so tests that count leases use TEST_F and the pure value tests use TEST. IDs come from nextID,
 * which starts at 1 and is kept by every clearing operation.
 */
#include "Keyboard/Stage/KeyboardDuckContactFX.h"

#include "KeyboardDuckStageLedgerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Kind = KeyboardDuckContactFXKind;
using Flags = KeyboardDuckSecondaryMotionFlags;

namespace {

using KeyboardDuckContactFXTest = KeyboardDuckStageLedgerFixture;

// Collects the IDs of the live effects in the active list's order, which the eviction tests read
// to see which effect went.
std::vector<std::uint64_t> liveIDs(const KeyboardDuckContactFX& fx) {
    std::vector<std::uint64_t> ids;
    for (const auto& intent : fx.active) ids.push_back(intent.id);
    return ids;
}

}  // namespace

TEST(KeyboardDuckContactFX, KindsFlagsAndLifetimes) {
    EXPECT_EQ(toString(Kind::landingDust), "landingDust");
    EXPECT_EQ(toString(Kind::contactFuzz), "contactFuzz");
    for (const auto kind : allKeyboardDuckContactFXKinds) {
        EXPECT_EQ(keyboardDuckContactFXKindFromString(toString(kind)), kind);
    }
    EXPECT_EQ(keyboardDuckContactFXKindFromString("dust"), std::nullopt);

    // Dust lives 0.28 and fuzz lives 0.22. The pool holds at most six live effects.
    EXPECT_EQ(KeyboardDuckContactFX::lifetime(Kind::landingDust), 0.28);
    EXPECT_EQ(KeyboardDuckContactFX::lifetime(Kind::contactFuzz), 0.22);
    EXPECT_EQ(KeyboardDuckContactFX::maxConcurrent, 6u);

    EXPECT_EQ(Flags::none, (Flags{false, false, false}));
    EXPECT_EQ(Flags::landingSquash, (Flags{true, true, false}));
    EXPECT_EQ(Flags::hardContactFollowThrough, (Flags{true, false, true}));
    EXPECT_FALSE(Flags::none.hasAny());
    EXPECT_TRUE((Flags{false, false, true}).hasAny());

    const KeyboardDuckContactFX fresh;
    EXPECT_TRUE(fresh.fxEnabled);
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(fresh.nextID, 1u);
}

TEST(KeyboardDuckContactFX, AnEffectExpiresAtExactlyTheEndOfItsLifetime) {
    struct Case {
        Kind kind;
        double stillLive;
        double gone;
    };
    // For each kind, stillLive is just before its lifetime ends and gone is exactly at the end.
    for (const Case c : {Case{Kind::contactFuzz, 0.21, 0.22}, Case{Kind::landingDust, 0.27, 0.28}}) {
        SCOPED_TRACE(toString(c.kind));
        KeyboardDuckContactFX fx;
        const auto spawned = fx.spawn(c.kind, 0);
        ASSERT_TRUE(spawned);
        EXPECT_FALSE(spawned->isExpired(c.stillLive));
        // An effect spawned at 0 counts as expired once the elapsed time reaches its lifetime.
        EXPECT_TRUE(spawned->isExpired(c.gone));
        fx.tick(c.stillLive);
        EXPECT_EQ(fx.occupancy(), 1u);
        fx.tick(c.gone);
        EXPECT_TRUE(fx.isEmpty());

        // The remaining lifetime counts down from the spawn time and clamps at zero once the
        // effect is past its end.
        EXPECT_NEAR(spawned->remainingLifetime(0.1), spawned->lifetimeSeconds - 0.1, 1e-12);
        EXPECT_EQ(spawned->remainingLifetime(5), 0.0);
    }
}

TEST_F(KeyboardDuckContactFXTest, SevenSpawnsAtOnceEvictTheOldestAndReleaseItsLeaseOnce) {
    KeyboardDuckContactFX fx;
    for (int index = 0; index < 7; ++index) ASSERT_TRUE(fx.spawn(Kind::contactFuzz, 0));
    // The seventh spawn evicts ID 1, the oldest, leaving six effects.
    EXPECT_EQ(liveIDs(fx), (std::vector<std::uint64_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(fx.nextID, 8u);
    EXPECT_EQ(liveLeases(), 6);
    EXPECT_EQ(peakLeases(), 6);  // the old lease goes before the new one is taken

    // Each remaining lease goes once as its effect expires; nothing more is released.
    fx.tick(1);
    EXPECT_TRUE(fx.isEmpty());
    EXPECT_EQ(liveLeases(), 0);
    // Clearing after every effect has expired releases nothing more, so the count stays at zero
    // rather than going negative.
    fx.clear();
    EXPECT_EQ(liveLeases(), 0);
}

TEST_F(KeyboardDuckContactFXTest, ExpiredEffectsGoBeforeAnyIsEvicted) {
    KeyboardDuckContactFX fx;
    for (int index = 0; index < 4; ++index) fx.spawn(Kind::contactFuzz, 0);
    fx.spawn(Kind::landingDust, 0.1);
    fx.spawn(Kind::landingDust, 0.1);
    ASSERT_EQ(liveLeases(), 6);

    // At 0.25 the four fuzzes have run out, the two dusts have not: no live effect is evicted.
    const auto spawned = fx.spawn(Kind::contactFuzz, 0.25);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->id, 7u);
    EXPECT_EQ(liveIDs(fx), (std::vector<std::uint64_t>{5, 6, 7}));
    EXPECT_EQ(liveLeases(), 3);
}

TEST_F(KeyboardDuckContactFXTest, DisabledEffectsAreNeitherMadeNorRetired) {
    KeyboardDuckContactFX fx;
    fx.spawn(Kind::contactFuzz, 0);
    // With effects switched off, no new effect is made. The existing fuzz, with its lease, is not
    // retired either, even at time 10.
    fx.fxEnabled = false;
    const auto before = fx;
    EXPECT_EQ(fx.spawn(Kind::landingDust, 10), std::nullopt);
    EXPECT_EQ(fx.onLanding(Action::bellyFlopLanding, 10), std::nullopt);
    EXPECT_EQ(fx.onHardContact(Action::bellyFlopLanding, 10), std::nullopt);
    EXPECT_EQ(fx, before);
    EXPECT_EQ(liveLeases(), 1);
}

TEST(KeyboardDuckContactFX, WhichActionsRaiseDustAndFuzz) {
    // Every action that raises dust also raises fuzz, so one call of each can add zero, one or two
    // effects.
    const std::set<Action> dust{Action::awkwardSideLanding, Action::bellyFlopLanding, Action::returnHeroLanding};
    const std::set<Action> fuzz{Action::awkwardSideLanding, Action::bellyFlopLanding, Action::rebound,
                                Action::wingSlapLeft,       Action::wingSlapRight,    Action::alternatingStomp,
                                Action::multiKeySprawl,     Action::returnHeroLanding};
    for (const auto action : allKeyboardDuckActionIDs) {
        SCOPED_TRACE(toString(action));
        EXPECT_EQ(KeyboardDuckContactFX::suggestsLandingDust(action), dust.contains(action));
        EXPECT_EQ(KeyboardDuckContactFX::suggestsHardContact(action), fuzz.contains(action));

        KeyboardDuckContactFX fx;
        const auto landing = fx.onLanding(action, 1);
        const auto contact = fx.onHardContact(action, 1);
        EXPECT_EQ(landing.has_value(), dust.contains(action));
        EXPECT_EQ(contact.has_value(), fuzz.contains(action));
        EXPECT_EQ(fx.occupancy(), dust.count(action) + fuzz.count(action));
        if (landing) {
            // On a fresh pool the landing is the first effect made, so it takes ID 1. It carries
            // dust's lifetime, the landing squash flags and the action that caused it.
            EXPECT_EQ(*landing,
                      (KeyboardDuckContactFXIntent{1, Kind::landingDust, 1, 0.28, Flags::landingSquash, action}));
        }
        if (contact) {
            EXPECT_EQ(contact->kind, Kind::contactFuzz);
            EXPECT_EQ(contact->secondaryMotion, Flags::hardContactFollowThrough);
            EXPECT_EQ(contact->sourceActionID, action);
            EXPECT_EQ(contact->lifetimeSeconds, 0.22);
        }
    }
}

TEST_F(KeyboardDuckContactFXTest, ClearingKeepsTheSwitchAndNeverReusesAnID) {
    using Clear = void (*)(KeyboardDuckContactFX&);
    // All four operations are expected to clear the pool in the same way.
    const std::vector<std::pair<const char*, Clear>> clears{
        {"clear", [](KeyboardDuckContactFX& fx) { fx.clear(); }},
        {"reset", [](KeyboardDuckContactFX& fx) { fx.reset(); }},
        {"beginNewGeneration", [](KeyboardDuckContactFX& fx) { fx.beginNewGeneration(); }},
        {"suspendForDirectManipulation", [](KeyboardDuckContactFX& fx) { fx.suspendForDirectManipulation(); }},
    };
    for (const auto& [name, clear] : clears) {
        SCOPED_TRACE(name);
        KeyboardDuckContactFX fx;
        fx.spawn(Kind::landingDust, 0);
        fx.spawn(Kind::contactFuzz, 0);
        ASSERT_EQ(liveLeases(), 2);
        clear(fx);
        EXPECT_TRUE(fx.isEmpty());
        EXPECT_TRUE(fx.fxEnabled);
        // nextID stays at 3 after clearing, so the next spawn gets 3 and no ID is ever reused.
        EXPECT_EQ(fx.nextID, 3u);
        EXPECT_EQ(liveLeases(), 0);
        EXPECT_EQ(fx.spawn(Kind::contactFuzz, 0)->id, 3u);
        // Each iteration asserts exactly two leases at its start, so this releases the lease on ID
        // 3 first.
        fx.clear();
    }
}

TEST_F(KeyboardDuckContactFXTest, NoLeasesAreCountedWhileTheLedgerIsOff) {
    // With the ledger off, the first spawn takes no lease.
    GlimmetRuntimeResourceLedger::shared().setEnabled(false);
    KeyboardDuckContactFX fx;
    fx.spawn(Kind::landingDust, 0);
    GlimmetRuntimeResourceLedger::shared().setEnabled(true);
    fx.spawn(Kind::landingDust, 0);
    // A peak of 1 shows that only the spawn made after the ledger came back on was counted.
    EXPECT_EQ(peakLeases(), 1);
    fx.clear();
    // Clearing both effects ends at zero, so the uncounted effect releases nothing.
    EXPECT_EQ(liveLeases(), 0);
}
