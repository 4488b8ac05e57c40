/*
 * Runs fetch between Zuvudo and her bone as a coordinator the roster calls each pass.
 * beginWorldInteractionPass first ends a fetch whose partners left the list; if none is running,
 * it claims the nearest free, resting, armed bone on a free Zuvudo's screen and sets her seeking
 * it. tick, for the claimed Zuvudo only, checks for interruptions and then steps her phase through
 * walking, picking up, returning and presenting, moving her panel when she is not yet in range.
 * Every end goes through finishFetch, which settles the bone, cancels her phase, releases the
 * claim and clears the active fields.
 */
#include "ZuvudoBoneFetchInteractionCoordinator.h"

#include "Characters/Zuvudo/ZuvudoBoneFetchCatch.h"
#include "Characters/Zuvudo/ZuvudoBoneModel.h"
#include "Characters/Zuvudo/ZuvudoBonePanel.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace glimmets {

namespace {

using Kind = ZuvudoFetchPhase::Kind;
using Reason = ZuvudoBoneFetchTeardownReason;

// The application's creature hosts.
class ControllerPanels final : public ZuvudoBoneFetchInteractionCoordinator::Panels {
public:
    void suppressInteractionPresentation(GlimmetInteractionParticipant& participant) override {
        if (auto* host = controller(participant)) host->suppressInteractionPresentation();
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& participant) override {
        if (auto* host = controller(participant)) host->restoreInteractionPresentation();
    }
    void orderFront(GlimmetInteractionParticipant& participant) override {
        if (auto* host = controller(participant)) host->panel().orderFront();
    }
    void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design) override {
        if (auto* host = controller(participant)) host->applyFrame(origin, design);
    }
    std::optional<DesktopRect> screenFrame(const GlimmetInteractionParticipant& participant) const override {
        const auto* host = controller(participant);
        if (!host) return std::nullopt;
        const GlimmetScreenSource& screens = host->environment().screens;
        const DesktopRect frame = host->panelFrame();
        // The screen matched by the whole frame is tried first, then the one containing the
        // frame's centre.
        std::optional<GlimmetScreen> screen = screens.screenOfFrame(frame);
        if (!screen) screen = screens.screenWithFrameContaining({frame.midX(), frame.midY()});
        if (!screen) return std::nullopt;
        return screen->frame;
    }
    double pixelScale(const GlimmetInteractionParticipant& participant) const override {
        const auto* host = controller(participant);
        return host ? host->environment().settings().pixelScale() : 1;
    }

private:
    // If the participant is not a window controller, the cast yields null. Each Panels call then
    // does nothing, screenFrame answers none and pixelScale answers 1.
    static GlimmetWindowController* controller(const GlimmetInteractionParticipant& participant) {
        return dynamic_cast<GlimmetWindowController*>(const_cast<GlimmetInteractionParticipant*>(&participant));
    }
};

ZuvudoModel* zuvudoOf(const GlimmetInteractionParticipant& participant) {
    return dynamic_cast<ZuvudoModel*>(&participant.behavior());
}

ZuvudoBoneModel* boneOf(const GlimmetInteractionParticipant& participant) {
    return dynamic_cast<ZuvudoBoneModel*>(&participant.behavior());
}

// The frame's horizontal middle on its minY edge: the point by which Zuvudo and bones are compared
// for nearness, and on which a dropped bone's frame starts.
DesktopPoint feetOf(const GlimmetInteractionParticipant& participant) {
    const DesktopRect frame = participant.panelFrame();
    return {frame.midX(), frame.minY()};
}

// Steps above maxDeltaTime are cut to it, and others go through clampedDeltaTime. The clamped step
// drives pickup, presenting and the manual approach, while advanceFetchWalk is given the raw
// deltaTime.
double clampedStep(double deltaTime) {
    return deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                     : GlimmetHostTick::clampedDeltaTime(deltaTime);
}

// The shortest decimal text that reads back as the same number, always with a fraction ("1280.0").
std::string decimal(double value) {
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back exactly. 1280 becomes
    // "1280", so ".0" is added below; "1.5" and "1e+30" already have a fraction or an exponent and
    // stay as they are. Infinite and NaN values are never suffixed.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

ZuvudoBoneFetchInteractionCoordinator::ZuvudoBoneFetchInteractionCoordinator(std::shared_ptr<Panels> panels)
    : panels_(panels ? std::move(panels) : std::make_shared<ControllerPanels>()) {}

ZuvudoBoneFetchInteractionCoordinator::~ZuvudoBoneFetchInteractionCoordinator() = default;

void ZuvudoBoneFetchInteractionCoordinator::installIn(GlimmetRoster& roster) {
    const auto slot = GlimmetInteractionCoordinatorSlot::zuvudoBoneFetch;
    // Repeated installs, one per companion attach, leave a coordinator already in place untouched,
    // along with any fetch it is running.
    if (dynamic_cast<ZuvudoBoneFetchInteractionCoordinator*>(roster.coordinator(slot))) return;
    roster.setCoordinator(slot, std::make_shared<ZuvudoBoneFetchInteractionCoordinator>());
}

std::string ZuvudoBoneFetchInteractionCoordinator::interactionId(const GlimmetInteractionParticipant& participant) {
    return std::to_string(participant.participantId());
}

std::string ZuvudoBoneFetchInteractionCoordinator::screenKey(const std::optional<DesktopRect>& screenFrame) {
    // Every participant off every screen gets the same key, so two of them still count as sharing
    // a screen.
    if (!screenFrame) return "main";
    // For example, a frame at (0, 0) sized 1440 by 900 gives "0.0:0.0:1440.0:900.0".
    return decimal(screenFrame->x) + ":" + decimal(screenFrame->y) + ":" + decimal(screenFrame->width) + ":" +
           decimal(screenFrame->height);
}

std::string ZuvudoBoneFetchInteractionCoordinator::screenIdentifier(
    const GlimmetInteractionParticipant& participant) const {
    return screenKey(panels_->screenFrame(participant));
}

// MARK: Contract

bool ZuvudoBoneFetchInteractionCoordinator::handles(const GlimmetInteractionParticipant& source) {
    return zuvudoOf(source) || boneOf(source);
}

void ZuvudoBoneFetchInteractionCoordinator::beginWorldInteractionPass(
    std::span<GlimmetInteractionParticipant* const> participants) {
    // Reconciling first ends a fetch whose partner left the list and releases its claim before
    // pairing is tried in this same pass.
    reconcileActiveFetch(participants);
    // One fetch at a time.
    if (interaction_.hasActiveOwnership()) return;
    pairIdleZuvudoWithArmedBone(participants);
}

void ZuvudoBoneFetchInteractionCoordinator::pairIdleZuvudoWithArmedBone(
    std::span<GlimmetInteractionParticipant* const> participants) {
    // Free means shown, not dragged by the user and not held by another creature; Zuvudo and bones
    // must both pass it.
    const auto isFree = [](const GlimmetInteractionParticipant& p) {
        return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature();
    };
    // Bones first: without a resting armed one (nearly always) nothing is collected.
    std::vector<GlimmetInteractionParticipant*> bones;
    for (GlimmetInteractionParticipant* p : participants) {
        const ZuvudoBoneModel* bone = boneOf(*p);
        // A suppressed bone is one hidden by a fetch, and an owned one is already claimed. Either
        // is skipped, as is any bone that is not idle or not armed.
        if (bone && isFree(*p) && !p->isInteractionPresentationSuppressed() && bone->state() == ZuvudoBoneState::idle &&
            bone->isFetchArmed() && !interaction_.owner(interactionId(*p))) {
            bones.push_back(p);
        }
    }
    // With no candidate bone, the Zuvudo scan and every screen lookup are skipped.
    if (bones.empty()) return;
    std::vector<GlimmetInteractionParticipant*> zuvudos;
    for (GlimmetInteractionParticipant* p : participants) {
        const ZuvudoModel* zuvudo = zuvudoOf(*p);
        if (!zuvudo || !isFree(*p)) continue;
        // Only a Zuvudo standing or walking is eligible, and only with no fetch of her own, no
        // window peek and stand-still off.
        const bool onFoot = zuvudo->state() == ZuvudoState::idle || zuvudo->state() == ZuvudoState::walking;
        if (onFoot && zuvudo->fetchPhase().isNone() && !zuvudo->windowPeek() && !zuvudo->isStandStillEnabled()) {
            zuvudos.push_back(p);
        }
    }

    // Each bone's screen key is computed once here, not once per Zuvudo.
    std::vector<std::string> boneScreens;
    for (const GlimmetInteractionParticipant* bone : bones) boneScreens.push_back(screenIdentifier(*bone));
    for (GlimmetInteractionParticipant* zuvudoHost : zuvudos) {
        const std::string screen = screenIdentifier(*zuvudoHost);
        std::vector<GlimmetInteractionParticipant*> sameScreen;
        std::vector<DesktopPoint> points;
        // sameScreen and points are filled in step, so the index nearestBoneIndex returns into
        // points also picks the bone out of sameScreen.
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (boneScreens[i] != screen) continue;
            sameScreen.push_back(bones[i]);
            points.push_back(feetOf(*bones[i]));
        }
        const auto nearest = ZuvudoBoneFetchCatch::nearestBoneIndex(feetOf(*zuvudoHost), points);
        // No bone on her screen: the next Zuvudo is tried.
        if (!nearest) continue;
        GlimmetInteractionParticipant* boneHost = sameScreen[*nearest];
        const std::string zuvudoId = interactionId(*zuvudoHost);
        const std::string boneId = interactionId(*boneHost);
        // If the claim is refused, this Zuvudo is skipped and the next one gets a chance.
        if (!interaction_.tryClaim(zuvudoId, boneId)) continue;
        // The bone is disarmed on claim, so once this fetch ends it is not paired again unless
        // something arms it anew.
        boneOf(*boneHost)->clearFetchArm();
        // Where she stood when claimed; returning walks her back to this x.
        presentX_ = zuvudoHost->panelFrame().midX();
        activeZuvudo_ = zuvudoHost->handle();
        activeBone_ = boneHost->handle();
        activeZuvudoId_ = zuvudoHost->participantId();
        activeBoneId_ = boneHost->participantId();
        approachStalledElapsed_ = 0;
        zuvudoOf(*zuvudoHost)->beginSeekingBone(boneId);
        // The first successful pairing ends the scan, which keeps to one fetch at a time.
        return;
    }
}

bool ZuvudoBoneFetchInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    GlimmetInteractionParticipant* zuvudoHost = activeZuvudo_.get();
    // Only the active Zuvudo's tick is handled here. For any other source, the bone included, the
    // answer is false.
    if (!zuvudoHost || &context.source != zuvudoHost) return false;
    ZuvudoModel* zuvudo = zuvudoOf(*zuvudoHost);
    GlimmetInteractionParticipant* boneHost = activeBone_.get();
    ZuvudoBoneModel* bone = boneHost ? boneOf(*boneHost) : nullptr;
    // A handle that no longer resolves, or a behaviour of another kind, ends the fetch with no
    // drop at her feet.
    if (!zuvudo || !bone) {
        finishFetch(Reason::putAwayOrGone, false);
        return true;
    }
    if (const auto reason = interruptionReason(*zuvudoHost, *zuvudo, *boneHost, *bone)) {
        finishFetch(*reason, false);
        return true;
    }

    const double dt = clampedStep(deltaTime);
    const ZuvudoFetchPhase phase = zuvudo->fetchPhase();
    switch (phase.kind) {
    case Kind::seekingBone:
        // Seeking lasts one tick: the first tick after the claim only turns it into walking.
        zuvudo->beginWalkingToBone(phase.boneId);
        break;
    case Kind::walkingToBone: {
        // A bone that left idle, was hidden or is being dragged can no longer be reached, so the
        // fetch ends as unavailable.
        if (bone->state() != ZuvudoBoneState::idle || !boneHost->isPanelVisible() || boneHost->isUserDragging()) {
            finishFetch(Reason::boneUnavailable, false);
            break;
        }
        const double boneX = boneHost->panelFrame().midX();
        const double dx = boneX - zuvudoHost->panelFrame().midX();
        // A zero distance leaves her facing as it was.
        if (dx != 0) zuvudo->faceToward(dx);
        zuvudo->advanceFetchWalk(deltaTime);
        // The range check comes before any move, so a Zuvudo already within pickup radius is not
        // nudged.
        if (ZuvudoBoneFetchCatch::isWithinPickup(zuvudoHost->panelFrame().midX(), boneX)) {
            approachStalledElapsed_ = 0;
            // Her phase changes first, then the bone goes under interaction control and its view
            // is synced. Its panel is hidden last, leaving only the bone drawn in her mouth.
            zuvudo->beginPickingUp(phase.boneId);
            bone->enterInteractionControlled();
            boneHost->syncViewFromBehavior();
            if (!boneHost->isInteractionPresentationSuppressed()) panels_->suppressInteractionPresentation(*boneHost);
            zuvudoHost->syncViewFromBehavior();
        } else {
            approach(*zuvudoHost, boneX, ZuvudoBoneFetchCatch::pickupRadius, dt);
        }
        break;
    }
    case Kind::pickingUp:
        // The bone's panel is hidden again on each carrying tick if it has been shown in the
        // meantime.
        if (!boneHost->isInteractionPresentationSuppressed()) panels_->suppressInteractionPresentation(*boneHost);
        zuvudoHost->syncViewFromBehavior();
        // presentX_ is handed to the returning phase, which from then on carries its own copy as
        // phase.presentX.
        if (zuvudo->advancePickup(dt)) zuvudo->beginReturning(phase.boneId, presentX_);
        break;
    case Kind::returning: {
        if (!boneHost->isInteractionPresentationSuppressed()) panels_->suppressInteractionPresentation(*boneHost);
        zuvudoHost->syncViewFromBehavior();
        const double dx = phase.presentX - zuvudoHost->panelFrame().midX();
        if (dx != 0) zuvudo->faceToward(dx);
        zuvudo->advanceFetchWalk(deltaTime);
        if (ZuvudoBoneFetchCatch::isWithinPresent(zuvudoHost->panelFrame().midX(), phase.presentX)) {
            approachStalledElapsed_ = 0;
            zuvudo->beginPresenting(phase.boneId);
        } else {
            approach(*zuvudoHost, phase.presentX, ZuvudoBoneFetchCatch::presentRadius, dt);
        }
        break;
    }
    case Kind::presenting:
        // While she presents, the bone is framed at her feet and shown on every tick. When the
        // present animation ends, the fetch finishes with the bone dropped idle.
        placeBoneAtFeet(*boneHost, *zuvudoHost);
        showBone(*boneHost);
        if (zuvudo->advancePresent(dt)) finishFetch(Reason::putAwayOrGone, true);
        break;
    case Kind::none:
        // Her fetch phase was cleared without this coordinator, so the claim it still holds is
        // released.
        finishFetch(Reason::putAwayOrGone, false);
        break;
    }
    return true;
}

void ZuvudoBoneFetchInteractionCoordinator::participantRemoved(const GlimmetInteractionParticipant& participant) {
    if (!interaction_.hasActiveOwnership()) return;
    const std::uint64_t id = participant.participantId();
    // Matched by the stored ids, which still compare after a weak handle has stopped resolving.
    if (id == activeZuvudoId_ || id == activeBoneId_) finishFetch(Reason::putAwayOrGone, false);
}

void ZuvudoBoneFetchInteractionCoordinator::participantBeganDirectManipulation(
    GlimmetInteractionParticipant& participant) {
    if (!interaction_.hasActiveOwnership()) return;
    const std::uint64_t id = participant.participantId();
    // A user grabbing the bone counts as taking it, while grabbing her counts as an interruption;
    // the two lead to different teardown plans.
    if (id == activeBoneId_) {
        finishFetch(Reason::userTookBone, false);
    } else if (id == activeZuvudoId_) {
        finishFetch(Reason::zuvudoInterrupted, false);
    }
}

void ZuvudoBoneFetchInteractionCoordinator::dismiss() {
    finishFetch(Reason::putAwayOrGone, false);
    // finishFetch releases only the active pair; dismiss also clears the whole claim table.
    interaction_.reset();
}

// MARK: The fetch's steps

void ZuvudoBoneFetchInteractionCoordinator::approach(GlimmetInteractionParticipant& zuvudoHost, double goalX,
                                                     double radius, double dt) {
    const double before = zuvudoHost.panelFrame().midX();
    const double dx = goalX - before;
    const ZuvudoModel* zuvudo = zuvudoOf(zuvudoHost);
    const double walkSpeed = zuvudo ? zuvudo->tuning().walkSpeed : ZuvudoTuning{}.walkSpeed;
    // For example, dt 0.1, walkSpeed 60 and pixel scale 2 give move 12; with dx 5 the amount is
    // cut to 5, so she never overshoots the goal.
    const double move = dt * walkSpeed * panels_->pixelScale(zuvudoHost);
    const double amount = std::min(move, std::fabs(dx));
    if (amount > 0) zuvudoHost.nudgeFrame({dx < 0 ? -amount : amount, 0});
    const double after = zuvudoHost.panelFrame().midX();
    // She counts as stalled only when the step was big enough to matter, she is still outside the
    // radius, and her panel barely moved. after is read back from the frame, not assumed, for this
    // reason.
    const bool stalled = move >= ZuvudoBoneFetchCatch::approachMinIntendedStep && std::fabs(goalX - after) > radius &&
                         std::fabs(after - before) < ZuvudoBoneFetchCatch::approachStuckMoveEpsilon;
    zuvudoHost.syncViewFromBehavior();
    // Any tick with progress resets the stall time, so only an unbroken run of stalled ticks can
    // reach the timeout.
    if (!stalled) {
        approachStalledElapsed_ = 0;
        return;
    }
    approachStalledElapsed_ += dt;
    if (approachStalledElapsed_ >= ZuvudoBoneFetchCatch::approachStallTimeout) finishFetch(Reason::boneUnavailable, false);
}

std::optional<ZuvudoBoneFetchTeardownReason> ZuvudoBoneFetchInteractionCoordinator::interruptionReason(
    const GlimmetInteractionParticipant& zuvudoHost, const ZuvudoModel& zuvudo,
    const GlimmetInteractionParticipant& boneHost, const ZuvudoBoneModel& bone) const {
    // The checks run in this order, so when several hold, the earlier reason wins: her being
    // grabbed outranks a Magnet's hold, which outranks the user taking the bone.
    if (zuvudoHost.isUserDragging() || zuvudo.state() == ZuvudoState::grabbed || zuvudo.state() == ZuvudoState::flying) {
        return Reason::zuvudoInterrupted;
    }
    if (zuvudoHost.isHeldByAnotherCreature() || boneHost.isHeldByAnotherCreature()) return Reason::magnetPreempt;
    if (boneHost.isUserDragging() || bone.state() == ZuvudoBoneState::grabbed) return Reason::userTookBone;
    if (!zuvudoHost.isPanelVisible()) return Reason::putAwayOrGone;
    // A hidden panel that the fetch suppressed itself is not a missing bone.
    if (boneHost.isPanelVisible() || boneHost.isInteractionPresentationSuppressed()) return std::nullopt;
    // The bone's panel vanished without the fetch hiding it: only a bone in her mouth is not missed.
    const Kind phase = zuvudo.fetchPhase().kind;
    if (phase == Kind::pickingUp || phase == Kind::returning) return std::nullopt;
    return Reason::putAwayOrGone;
}

void ZuvudoBoneFetchInteractionCoordinator::placeBoneAtFeet(GlimmetInteractionParticipant& boneHost,
                                                            const GlimmetInteractionParticipant& zuvudoHost) {
    const GlimmetContentView* view = boneHost.glimmetContentView();
    // The view's preferred size if it has one, else the panel's design size.
    const DesktopSize design = view ? view->preferredSize() : ZuvudoBonePanel::designSize;
    // The scale never goes below 1.
    const double f = std::max(panels_->pixelScale(zuvudoHost), 1.0);
    const DesktopRect her = zuvudoHost.panelFrame();
    // The bone is centred on her by the scaled panel design width, not by the view's size. Its
    // bottom edge is placed on her minY.
    panels_->applyFrame(boneHost, {her.midX() - f * ZuvudoBonePanel::designSize.width * 0.5, her.minY()}, design);
}

void ZuvudoBoneFetchInteractionCoordinator::showBone(GlimmetInteractionParticipant& boneHost) {
    // A bone hidden by the fetch is restored, and one that is simply not shown is brought to the
    // front; a visible, unsuppressed bone is left alone.
    if (boneHost.isInteractionPresentationSuppressed()) {
        panels_->restoreInteractionPresentation(boneHost);
    } else if (!boneHost.isPanelVisible()) {
        panels_->orderFront(boneHost);
    }
}

// MARK: Teardown

void ZuvudoBoneFetchInteractionCoordinator::finishFetch(ZuvudoBoneFetchTeardownReason reason, bool dropBoneIdle) {
    // Re-entry during teardown does nothing, so a callback that reaches finishFetch again cannot
    // tear down twice or clear fields mid-way.
    if (isFinishing_) return;
    isFinishing_ = true;
    GlimmetInteractionParticipant* zuvudoHost = activeZuvudo_.get();
    GlimmetInteractionParticipant* boneHost = activeBone_.get();
    ZuvudoModel* zuvudo = zuvudoHost ? zuvudoOf(*zuvudoHost) : nullptr;
    ZuvudoBoneModel* bone = boneHost ? boneOf(*boneHost) : nullptr;
    const ZuvudoBoneFetchTeardownPlan plan = ZuvudoBoneFetchTeardownPlan::plan(reason);

    if (bone) {
        const Kind phase = zuvudo ? zuvudo->fetchPhase().kind : Kind::none;
        // The bone counts as held if it is hidden, under control, or if her phase means it is in
        // her mouth.
        const bool held = boneHost->isInteractionPresentationSuppressed() || bone->isInteractionControlled() ||
                          phase == Kind::pickingUp || phase == Kind::returning;
        const auto letGo = [&] {
            bone->exitInteractionControlled(std::nullopt);
            boneHost->syncViewFromBehavior();
        };
        if (zuvudoHost) {
            // dropBoneIdle, used after presenting, forces the drop at her feet even when the bone
            // is not held.
            if (dropBoneIdle || (plan.shouldPlaceBoneAtZuvudoFeet && held)) {
                placeBoneAtFeet(*boneHost, *zuvudoHost);
                showBone(*boneHost);
                letGo();
            } else if (held) {
                showBone(*boneHost);
                if (plan.shouldExitBoneControlled) letGo();
            }
        } else {
            // Without her there are no feet to drop it at; a bone hidden in her mouth shows where it was.
            if (held && boneHost->isInteractionPresentationSuppressed()) panels_->restoreInteractionPresentation(*boneHost);
            // Here too, the bone is let go whenever dropBoneIdle is set or the plan exits control
            // for a held bone.
            if (dropBoneIdle || (plan.shouldExitBoneControlled && held)) letGo();
        }
    }

    if (zuvudo) zuvudo->cancelFetch();
    // The claim is released by whichever partner still resolves, Zuvudo first. With neither, the
    // claim table is reset, since no id is left to release by.
    if (zuvudoHost) {
        zuvudoHost->syncViewFromBehavior();
        interaction_.release(interactionId(*zuvudoHost), std::nullopt);
    } else if (boneHost) {
        interaction_.release(std::nullopt, interactionId(*boneHost));
    } else {
        interaction_.reset();
    }
    // The active fields are cleared whatever the reason, and the finishing flag drops last, so the
    // next pass can pair again.
    activeZuvudo_ = {};
    activeBone_ = {};
    activeZuvudoId_.reset();
    activeBoneId_.reset();
    approachStalledElapsed_ = 0;
    isFinishing_ = false;
}

void ZuvudoBoneFetchInteractionCoordinator::reconcileActiveFetch(
    std::span<GlimmetInteractionParticipant* const> participants) {
    if (!interaction_.hasActiveOwnership()) return;
    // A linear search over this pass's participant list.
    const auto takesPart = [&](const GlimmetInteractionParticipant* wanted) {
        return std::find(participants.begin(), participants.end(), wanted) != participants.end();
    };
    GlimmetInteractionParticipant* zuvudoHost = activeZuvudo_.get();
    GlimmetInteractionParticipant* boneHost = activeBone_.get();
    // A partner that is gone for good can never finish the fetch either.
    const bool gone = !zuvudoHost || !boneHost;
    if (gone || !takesPart(zuvudoHost) || !takesPart(boneHost)) finishFetch(Reason::putAwayOrGone, false);
}

}  // namespace glimmets
