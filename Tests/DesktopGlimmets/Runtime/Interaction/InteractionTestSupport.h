/*
 * Test doubles for the interaction runtime. StillBehavior records landings, support losses and
 * contact impulses pushed into a creature model, and WatchingBehavior adds world-observation state
 * that a test can script. FakeParticipant exposes every participant query as a public field and
 * logs each frame change. RecordingCoordinator logs each call the interaction pass makes to it. A
 * test builds FakeParticipants (optionally around a WatchingBehavior), sets their flags, runs the
 * code under test, and then reads the recorded vectors and counters. Several RecordingCoordinators
 * can share one journal, so the order of their begin and tick calls can be asserted.
 */
#pragma once

#include "../../../Support/StubGlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "World/GlimmetWorldObservationReceiver.h"

#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

// A model that does nothing but report the flags the world passes read and count the pushes.
class StillBehavior : public StubGlimmetBehavior {
public:
    bool pointerInterest = false;
    int lands = 0;
    int supportsLeft = 0;
    std::vector<DesktopPoint> impulses;

    // Calls the stub's own land first so whatever state it keeps still changes; lands only counts
    // the calls.
    void land() override {
        StubGlimmetBehavior::land();
        ++lands;
    }
    void leaveSupport() override { ++supportsLeft; }
    void applyContactImpulse(DesktopPoint impulse) override { impulses.push_back(impulse); }
    bool usesPointerMicroPhysics() const override { return pointerInterest; }
};

// A model that watches world events when asked.
class WatchingBehavior : public StillBehavior, public GlimmetWorldObservationReceiver {
public:
    std::optional<std::string> active;
    std::optional<int> activeImportance;
    std::optional<std::string> completed;
    std::vector<std::string> cancelled;
    // When set, beginObservation returns false without touching active or activeImportance, so a
    // test can check how a refusal is handled.
    bool refuses = false;

    std::optional<std::string> activeObservationEventID() const override { return active; }
    std::optional<int> activeObservationImportance() const override { return activeImportance; }
    std::optional<std::string> completedObservationEventID() const override { return completed; }
    bool beginObservation(const std::string& id, int importance) override {
        if (refuses) return false;
        active = id;
        activeImportance = importance;
        return true;
    }
    void cancelObservation(const std::string& id) override {
        cancelled.push_back(id);
        // Both optionals clear only when the cancelled id is the active one; a cancel for any
        // other id is still appended to cancelled.
        if (active == id) active.reset(), activeImportance.reset();
    }
    // Hands out completed once: std::exchange returns the stored id and leaves an empty optional,
    // so a second consume yields nullopt.
    std::optional<std::string> consumeCompletedObservationEventID() override { return std::exchange(completed, {}); }
};

// A creature host without a window: every flag is a field.
class FakeParticipant : public GlimmetInteractionParticipant {
public:
    // Without a model a fresh StillBehavior is made, so behavior() and model() always have an
    // object to dereference; a WatchingBehavior passed here is reachable through model() only as a
    // StillBehavior.
    FakeParticipant(std::string storeId, DesktopRect frame, std::unique_ptr<StillBehavior> model = nullptr)
        : frame(frame),
          storeId_(std::move(storeId)),
          model_(model ? std::move(model) : std::make_unique<StillBehavior>()) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    StillBehavior& model() const { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return window; }
    bool isUserDragging() const override { return dragging; }
    bool isPreviewSession() const override { return preview; }
    bool isHeldByAnotherCreature() const override { return heldByAnotherCreature; }
    bool isPhotoPaused() const override { return photoPaused; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return carriedByAnotherCreature; }
    DesktopPoint lastSimulationVelocity() const override { return lastVelocity; }
    // Moves frame by delta and logs the delta, while setPanelOrigin logs the absolute origin, so a
    // test tells nudges from placements by which vector grew; neither changes width or height.
    void nudgeFrame(DesktopPoint delta) override {
        frame.x += delta.x;
        frame.y += delta.y;
        nudges.push_back(delta);
    }
    void setPanelOrigin(DesktopPoint origin) override {
        frame.x = origin.x;
        frame.y = origin.y;
        placements.push_back(origin);
    }
    bool didSimulateThisFrame() const override { return simulated; }
    double lastSimulationStepDelta() const override { return stepDelta; }
    void syncViewFromBehavior() override { ++syncs; }
    void grabPointerShieldDidDrag(DesktopPoint p) override { shieldDrags.push_back(p); }
    // Records the release point before running onShieldRelease, so the hook already sees it in
    // shieldReleases.
    void grabPointerShieldDidRelease(DesktopPoint p) override {
        shieldReleases.push_back(p);
        if (onShieldRelease) onShieldRelease();
    }

    DesktopRect frame;
    bool visible = true;
    std::uint64_t window = 0;
    bool dragging = false;
    bool preview = false;
    bool heldByAnotherCreature = false;
    bool photoPaused = false;
    bool suppressed = false;
    bool carriedByAnotherCreature = false;
    DesktopPoint lastVelocity;
    std::vector<DesktopPoint> nudges;
    std::vector<DesktopPoint> placements;
    // By default the participant reports having simulated this frame with a 1/60 s step; a test
    // clears simulated to model a skipped frame.
    bool simulated = true;
    double stepDelta = 1.0 / 60;
    int syncs = 0;
    std::vector<DesktopPoint> shieldDrags;
    std::vector<DesktopPoint> shieldReleases;
    std::function<void()> onShieldRelease;

private:
    std::string storeId_;
    std::unique_ptr<StillBehavior> model_;
};

// Records every call; ticks report a change for the creatures listed in `changes`.
class RecordingCoordinator : public GlimmetInteractionCoordinator {
public:
    explicit RecordingCoordinator(std::string name, std::vector<std::string>* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}

    // With ignores unset every source is handled; otherwise only sources whose store id differs
    // from it.
    bool handles(const GlimmetInteractionParticipant& source) override {
        return !ignores || source.positionStoreId() != *ignores;
    }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override {
        passSizes.push_back(participants.size());
        note("begin");
    }
    // Logs the store id and delta, then reports a change only for listed store ids; e.g. changes
    // {"zira"} makes tick return true for zira and false for everyone else.
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override {
        ticks.emplace_back(context.source.positionStoreId(), deltaTime);
        note("tick " + context.source.positionStoreId());
        return changes.contains(context.source.positionStoreId());
    }
    void participantRemoved(const GlimmetInteractionParticipant& p) override { removed.push_back(p.participantId()); }
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& p) override {
        handled.push_back(p.participantId());
    }
    void dismiss() override { ++dismissals; }

    std::optional<std::string> ignores;
    std::set<std::string> changes;
    std::vector<std::size_t> passSizes;
    std::vector<std::pair<std::string, double>> ticks;
    std::vector<std::uint64_t> removed;
    std::vector<std::uint64_t> handled;
    int dismissals = 0;

private:
    // Journal lines carry the coordinator's name, e.g. "front: tick zira"; without a journal only
    // the vectors record.
    void note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + ": " + what);
    }
    std::string name_;
    std::vector<std::string>* journal_;
};

}  // namespace glimmets::testsupport
