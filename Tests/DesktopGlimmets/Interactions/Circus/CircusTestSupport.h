/*
 * Fakes for testing the circus act coordinators without windows. Creature is a participant whose
 * visibility, drag, hold and screen are plain fields around a real species model, built by the
 * cannonAt, clownAt, seaLionAt and balloonAt factories. RecordingPanels stands in for the window
 * host: it records each placement, ordering, front, persist and put-away, and applies visibility
 * and frame changes straight to the Creature, so tests can read back both. participantsOf builds
 * the list a pass receives, and countEvents counts one kind in the global CircusActivityLog.
 * RecordingPanels casts every participant to Creature, so only Creatures may be handed to
 * coordinators using it.
 */
#pragma once

#include "Characters/Balloon/BalloonModel.h"
#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/CircusActivityLog.h"
#include "Characters/Circus/ClownModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Interactions/Circus/CircusActPanels.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::circustest {

// A creature host without a window: its flags are fields; hiding it hides its panel.
class Creature final : public GlimmetInteractionParticipant {
public:
    // Takes ownership of the model; behavior() returns a reference to it for the Creature's whole
    // life.
    Creature(std::string storeId, DesktopRect frame, std::unique_ptr<GlimmetBehavior> model)
        : frame(frame), storeId_(std::move(storeId)), model_(std::move(model)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    // Offsetting the participant id by 1000 gives each Creature a distinct window number as long
    // as the ids are distinct.
    std::uint64_t windowNumber() const override { return participantId() + 1000; }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return held; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return false; }
    // Every frame counts as simulated at 60 per second with no velocity, so nothing here depends
    // on a physics step.
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    // Counts syncs and then runs the optional hook, which lets a test react to each view sync.
    void syncViewFromBehavior() override {
        ++syncs;
        if (onSync) onSync(*this);
    }
    // The comma operator applies both axes in one statement.
    void nudgeFrame(DesktopPoint delta) override { frame.x += delta.x, frame.y += delta.y; }
    void setPanelOrigin(DesktopPoint origin) override { frame.x = origin.x, frame.y = origin.y; }

    // dynamic_cast to a reference throws std::bad_cast if the model is of another type.
    template <class Model>
    Model& model() const { return dynamic_cast<Model&>(*model_); }

    DesktopRect frame;
    bool visible = true;
    bool suppressed = false;
    bool dragging = false;
    bool held = false;
    int syncs = 0;
    // Returned as is by RecordingPanels::preferredSize; empty means no preference.
    std::optional<DesktopSize> preferred;
    // Compared as a string by the acts; tests set another value to place a creature on another
    // screen.
    std::string screen = "0:0:1920:1050";
    std::function<void(Creature&)> onSync;

private:
    std::string storeId_;
    std::unique_ptr<GlimmetBehavior> model_;
};

// The model's defaults are used unchanged.
inline std::shared_ptr<Creature> cannonAt(DesktopRect frame) {
    return std::make_shared<Creature>(CannonModel::speciesID, frame, std::make_unique<CannonModel>());
}
inline std::shared_ptr<Creature> clownAt(DesktopRect frame) {
    // No wander or blink of his own: the acts alone move him.
    return std::make_shared<Creature>(std::string(ClownModel::speciesID), frame,
                                      std::make_unique<ClownModel>(ClownTuning{}, ClownHandAnchor::compactDefault,
                                                                   [] { return std::nullopt; }, [] { return 1e9; },
                                                                   [] { return 0.5; }));
}
// The model's defaults are used unchanged.
inline std::shared_ptr<Creature> seaLionAt(DesktopRect frame) {
    return std::make_shared<Creature>(std::string(SeaLionModel::speciesID), frame, std::make_unique<SeaLionModel>());
}
inline std::shared_ptr<Creature> balloonAt(DesktopRect frame) {
    return std::make_shared<Creature>(BalloonModel::speciesID, frame, std::make_unique<BalloonModel>());
}

// Records what the acts asked of the hosts and plays it on the fake creatures.
class RecordingPanels final : public CircusActPanels {
public:
    // One applyFrame call: the origin and the design size before scaling.
    struct Placement {
        std::uint64_t participant;
        DesktopPoint origin;
        DesktopSize design;
    };
    // One order call; below false records orderAbove.
    struct Ordering {
        std::uint64_t participant;
        bool below;
        std::uint64_t relativeTo;
    };

    // Hides the creature as well as flagging it, so isPanelVisible turns false.
    void suppressInteractionPresentation(Participant& p) override {
        auto& c = creature(p);
        c.suppressed = true;
        c.visible = false;
    }
    void restoreInteractionPresentation(Participant& p) override {
        auto& c = creature(p);
        c.suppressed = false;
        c.visible = true;
    }
    // The frame becomes the display size of the design at scale; at scale 1 a 104 × 96 design
    // gives a 104 × 96 frame at origin.
    void applyFrame(Participant& p, DesktopPoint origin, DesktopSize design) override {
        placements.push_back({p.participantId(), origin, design});
        creature(p).frame = DesktopRect::at(origin, GlimmetCharacterPanel::displaySize(design, scale));
    }
    std::optional<DesktopSize> preferredSize(const Participant& p) override { return creature(p).preferred; }
    double pixelScale(const Participant&) override { return scale; }
    void orderBelow(Participant& p, const Participant& r) override {
        orderings.push_back({p.participantId(), true, r.participantId()});
    }
    void orderAbove(Participant& p, const Participant& r) override {
        orderings.push_back({p.participantId(), false, r.participantId()});
    }
    void orderFront(Participant& p) override { fronts.push_back(p.participantId()); }
    std::string screenId(const Participant& p) override { return creature(p).screen; }
    void persistPosition(Participant& p) override { persisted.push_back(p.participantId()); }
    // Hides the creature and records it; nothing else changes.
    void putAway(Participant& p) override {
        creature(p).visible = false;
        putAways.push_back(p.participantId());
    }

    // Display scale used by applyFrame and reported by pixelScale; tests may raise it.
    double scale = 1;
    std::vector<Placement> placements;
    std::vector<Ordering> orderings;
    std::vector<std::uint64_t> fronts;
    std::vector<std::uint64_t> persisted;
    std::vector<std::uint64_t> putAways;

private:
    // Casts away const so hooks receiving a const participant can still set its fields; throws
    // std::bad_cast for any non-Creature.
    static Creature& creature(const Participant& p) { return const_cast<Creature&>(dynamic_cast<const Creature&>(p)); }
};

// The pass's participants as the roster hands them over.
inline std::vector<GlimmetInteractionParticipant*> participantsOf(std::initializer_list<std::shared_ptr<Creature>> creatures) {
    // Raw pointers: the shared_ptrs must outlive the list.
    std::vector<GlimmetInteractionParticipant*> list;
    for (const auto& c : creatures) list.push_back(c.get());
    return list;
}

inline std::size_t countEvents(CircusActivityEvent::Kind kind) {
    // Events recorded since the last CircusActivityLog::reset.
    const auto events = CircusActivityLog::recordedEvents();
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [kind](const auto& e) { return e.kind == kind; }));
}

}  // namespace glimmets::circustest
