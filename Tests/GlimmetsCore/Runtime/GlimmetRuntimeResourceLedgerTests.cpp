/*
 * Checks the resource kind table and the ledger behind it. The ledger counts live leases per kind,
 * keeps peaks, judges admission requests against caps and tallies their outcomes, and hands out
 * diagnostic snapshots whose tallies reset when consumed. A lease from acquire lowers its count
 * once, whether released or dropped. A disabled or reset ledger ignores leases it did not count.
 * The mirror keeps one contact effect lease per identifier on top of a ledger.
 */
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeResourceMirror.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Kind = GlimmetRuntimeResourceKind;

namespace {

GlimmetRuntimeAdmissionRequest constrainedOverlay() {
    // This overlay request has its third field set to true and is used for the cap checks below.
    return {Kind::vfxOverlayPanel, GlimmetRuntimeAdmissionTrigger::optionalAmbient, true};
}

}  // namespace

TEST(GlimmetRuntimeResourceKind, RawValuesAndPoliciesFollowDeclarationOrder) {
    // position gives the declaration index. The round-trip loop checks that each kind's name
    // parses back to that kind, and the capitalised name shows that parsing is case sensitive.
    ASSERT_EQ(allGlimmetRuntimeResourceKinds.size(), 14u);
    EXPECT_EQ(toString(Kind::ordinaryPanel), "ordinaryPanel");
    EXPECT_EQ(toString(Kind::adminChrome), "adminChrome");
    EXPECT_EQ(position(Kind::vfxOverlayPanel), 3u);
    EXPECT_EQ(glimmetRuntimeResourceKindFromString("worldObservationSession"), Kind::worldObservationSession);
    EXPECT_EQ(glimmetRuntimeResourceKindFromString("WorldObservationSession"), std::nullopt);
    EXPECT_EQ(policy(Kind::vfxOverlayPanel), GlimmetRuntimeResourcePolicy::admission);
    EXPECT_EQ(policy(Kind::displayClock), GlimmetRuntimeResourcePolicy::structural);
    EXPECT_EQ(policy(Kind::animationCache), GlimmetRuntimeResourcePolicy::subsystem);
    EXPECT_EQ(policy(Kind::animationPlayer), GlimmetRuntimeResourcePolicy::observed);
    for (auto kind : allGlimmetRuntimeResourceKinds) {
        EXPECT_EQ(glimmetRuntimeResourceKindFromString(toString(kind)), kind);
    }
}

TEST(GlimmetRuntimeResourceLedger, LeaseCountsOnceAndOverReleaseFloorsAtZero) {
    auto ledger = GlimmetRuntimeResourceLedger::make(true);
    auto first = ledger->acquire(Kind::vfxOverlayPanel);
    auto second = ledger->acquire(Kind::vfxOverlayPanel);
    first->release();
    first->release();
    // Releasing the first lease twice lowers the count only once. The log line shows current/peak,
    // and the peak stays 2 after the count drops.
    EXPECT_EQ(ledger->snapshot().current(Kind::vfxOverlayPanel), 1);
    EXPECT_EQ(ledger->snapshot().peak(Kind::vfxOverlayPanel), 2);
    EXPECT_EQ(ledger->consumeDiagnosticSnapshot().logLine(), "GlimmetRuntimeRMH: vfx=1/2");

    second.reset();  // dropping the last reference releases
    EXPECT_EQ(ledger->snapshot().current(Kind::vfxOverlayPanel), 0);
    EXPECT_EQ(ledger->snapshot().peak(Kind::vfxOverlayPanel), 2);
}

TEST(GlimmetRuntimeResourceLedger, DisabledLedgerGivesInertLeasesAndAdmitsEverything) {
    auto ledger = GlimmetRuntimeResourceLedger::make(false);
    auto inert = ledger->acquire(Kind::oneShotAudio);
    // A lease taken while the ledger is disabled gets id 0. It stays inert even after the ledger
    // is enabled.
    EXPECT_EQ(inert->id(), 0u);
    ledger->setEnabled(true);
    auto counted = ledger->acquire(Kind::oneShotAudio);
    inert->release();  // taken while off: changes nothing now
    EXPECT_EQ(ledger->snapshot().current(Kind::oneShotAudio), 1);

    ledger->setEnabled(false);
    counted->release();  // switched off meanwhile: marked released without counting
    EXPECT_TRUE(counted->didRelease());
    EXPECT_EQ(ledger->snapshot().current(Kind::oneShotAudio), 1);

    // These leases come from a disabled ledger, so they count nothing. Admission then admits and
    // tallies nothing.
    for (int live = 0; live < 3; ++live) ledger->acquire(Kind::vfxOverlayPanel);
    EXPECT_EQ(ledger->evaluateAdmission({Kind::vfxOverlayPanel, GlimmetRuntimeAdmissionTrigger::optionalAmbient, false}),
              GlimmetRuntimeAdmissionOutcome::admit);
    EXPECT_EQ(ledger->admissionCounters(), GlimmetRuntimeAdmissionCounters{});
}

TEST(GlimmetRuntimeResourceLedger, AdmissionUsesLiveCountsAndProductionOverlayCaps) {
    auto ledger = GlimmetRuntimeResourceLedger::make(true);
    // The outcome follows the live overlay count: none admits, one admits degraded, two denies.
    EXPECT_EQ(ledger->evaluateAdmission(constrainedOverlay()), GlimmetRuntimeAdmissionOutcome::admit);
    auto one = ledger->acquire(Kind::vfxOverlayPanel);
    EXPECT_EQ(ledger->evaluateAdmission(constrainedOverlay()), GlimmetRuntimeAdmissionOutcome::admitDegraded);
    auto two = ledger->acquire(Kind::vfxOverlayPanel);
    EXPECT_EQ(ledger->evaluateAdmission(constrainedOverlay()), GlimmetRuntimeAdmissionOutcome::denyForNow);

    // The caller's flag and counts are overridden by the ledger's; its own caps stay.
    GlimmetRuntimeAdmissionContext context;
    context.isPolicyEnabled = false;
    context.admissionCaps[Kind::vfxOverlayPanel] = 5;
    // The caller's cap of 5 with two live overlays gives degraded rather than deny, and the policy
    // still applies although the caller turned it off.
    EXPECT_EQ(ledger->evaluateAdmission(constrainedOverlay(), context), GlimmetRuntimeAdmissionOutcome::admitDegraded);

    const auto diagnostic = ledger->consumeDiagnosticSnapshot();
    // Order of tallies: admit, degraded, a third one that stays zero, deny. The zero tally does
    // not appear in the line.
    EXPECT_EQ(diagnostic.admissionCounters, (GlimmetRuntimeAdmissionCounters{1, 2, 0, 1}));
    EXPECT_EQ(diagnostic.logLine(), "GlimmetRuntimeRMH: vfx=2/2 adm=1 deg=2 deny=1");
    // Consuming clears the tallies but not the counts, so a second consume repeats the same
    // resource snapshot.
    const auto again = ledger->consumeDiagnosticSnapshot();
    EXPECT_EQ(again.admissionCounters, GlimmetRuntimeAdmissionCounters{});
    EXPECT_EQ(again.resourceSnapshot, diagnostic.resourceSnapshot);
}

TEST(GlimmetRuntimeResourceLedger, ResetClearsButNeverReusesLeaseIds) {
    auto ledger = GlimmetRuntimeResourceLedger::make(true);
    auto before = ledger->acquire(Kind::contactFX);
    ledger->reset();
    // Reset also disables the ledger and clears counts and peaks.
    EXPECT_FALSE(ledger->isEnabled());
    EXPECT_EQ(ledger->snapshot(), GlimmetRuntimeResourceSnapshot{});
    ledger->setEnabled(true);
    auto after = ledger->acquire(Kind::contactFX);
    // Lease ids keep rising across a reset, so a lease from before it stays distinct from new
    // ones.
    EXPECT_GT(after->id(), before->id());
    before->release();  // from before the reset: must not count down the new lease
    EXPECT_EQ(ledger->snapshot().current(Kind::contactFX), 1);
}

TEST(GlimmetRuntimeResourceLedger, LeaseOutlivingItsLedgerReleasesQuietly) {
    auto ledger = GlimmetRuntimeResourceLedger::make(true);
    auto lease = ledger->acquire(Kind::microSceneSession);
    // The lease outlives its ledger. Releasing it then only marks it released.
    ledger.reset();
    lease->release();
    EXPECT_TRUE(lease->didRelease());
}

TEST(GlimmetRuntimeResourceSnapshot, LogLineListsOnlyReportedKindsThatWereEverLive) {
    GlimmetRuntimeResourceSnapshot snapshot;
    // When no kind has ever been live, the line is empty, with no prefix.
    EXPECT_EQ(snapshot.logLine(), "");
    snapshot.counts[position(Kind::ordinaryPanel)] = {4, 4};  // not a reported kind
    EXPECT_EQ(snapshot.logLine(), "");
    snapshot.counts[position(Kind::oneShotAudio)] = {0, 1};
    snapshot.counts[position(Kind::vfxOverlayPanel)] = {1, 2};
    snapshot.counts[position(Kind::animationCache)] = {7, 9};
    snapshot.counts[position(Kind::contactFX)] = {2, 3};
    // Only certain kinds are reported, in a fixed order that does not depend on the order they
    // were set. Audio at 0/1 still shows because its peak is above zero, while ordinaryPanel at
    // 4/4 never appears.
    EXPECT_EQ(snapshot.logLine(), "vfx=1/2 animCache=7/9 fx=2/3 audio=0/1");
}

TEST(GlimmetRuntimeResourceMirror, KeepsOneContactLeasePerIdAndReleasesAll) {
    auto ledger = GlimmetRuntimeResourceLedger::make(false);
    GlimmetRuntimeResourceMirror mirror(ledger);
    mirror.acquireContactFX(1);  // ledger off: nothing
    ledger->setEnabled(true);
    // The earlier acquire left no lease behind, so enabling afterwards leaves the peak at 0.
    EXPECT_EQ(ledger->snapshot().peak(Kind::contactFX), 0);

    mirror.acquireContactFX(7);
    // A second acquire for id 7 is ignored, so ids 7 and 8 give a count of 2.
    mirror.acquireContactFX(7);
    mirror.acquireContactFX(8);
    EXPECT_EQ(ledger->snapshot().current(Kind::contactFX), 2);
    mirror.releaseContactFX(8);
    // Releasing an id that holds no lease does nothing.
    mirror.releaseContactFX(99);
    EXPECT_EQ(ledger->snapshot().current(Kind::contactFX), 1);
    mirror.acquireContactFX(9);
    // This drops every remaining lease, here ids 7 and 9.
    mirror.releaseAllContactFX();
    EXPECT_EQ(ledger->snapshot().current(Kind::contactFX), 0);
}
