/*
 * Runs the hay-bale gag on each world pass. The goats and bales are copied into reused frame
 * vectors, and the desktop is named after the screen under the first participant. The session then
 * decides a step: the goat it names must start a click faint, otherwise the beat is handed back;
 * when the faint starts, each acknowledging goat turns the way it is given.
 */
#include "SillyBillyBaleEnsembleCoordinator.h"

#include "Characters/SillyBillies/SillyBillyDominoCoordinator.h"
#include "Characters/SillyBillies/SillyBillyFloorGoat.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// Returns the area of the intersection, or 0 when the rects only touch or lie apart. For example,
// (0,0,10,10) and (5,5,10,10) give 5 × 5 = 25.
double overlap(const DesktopRect& a, const DesktopRect& b) {
    const double width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The desktop's screens through Qt; the name of the last screen found is kept, so that a pass on the
// same screen does not convert it again.
SillyBillyBaleEnsembleCoordinator::ScreenName desktopScreenName() {
    // The lambda is mutable and owns its cache by value, so each coordinator built with this
    // reader remembers its own last screen.
    return [lastScreen = static_cast<const QScreen*>(nullptr), lastName = std::string()](
               const DesktopRect& frame, std::string& name) mutable {
        const DesktopCoordinateSpace space = QtGlimmetScreenSource::desktopSpace();
        const QScreen* best = nullptr;
        double bestArea = 0;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const double area = overlap(frame, space.toDesktop(QRectF(screen->geometry())));
            // The comparison is strict, so on a tie the earlier screen in Qt's list wins; a frame
            // on no screen leaves best null.
            if (area > bestArea) best = screen, bestArea = area;
        }
        if (!best) return false;
        if (best != lastScreen) {
            lastScreen = best;
            lastName = best->name().toStdString();
        }
        name.assign(lastName);
        return true;
    };
}

}  // namespace

// Empty functions are replaced with the defaults, so reducedMotion_ and screenName_ can always be
// called.
SillyBillyBaleEnsembleCoordinator::SillyBillyBaleEnsembleCoordinator(ReducedMotion reducedMotion, ScreenName screenName)
    : reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      screenName_(screenName ? std::move(screenName) : desktopScreenName()) {}

void SillyBillyBaleEnsembleCoordinator::installIn(GlimmetRoster& roster) {
    // The hook is filled from every goat's registration; a second fill would start the gags over.
    static const GlimmetRoster* hooked = nullptr;
    // The pointer is static, so only the most recently hooked roster is remembered; switching to
    // another roster and back hooks it again.
    if (hooked == &roster) return;
    hooked = &roster;
    // The hook lambda owns one domino chain and one bale coordinator. previous starts as NaN so
    // that the first pass's step is 0.
    roster.setBaleEnsemble([domino = std::make_shared<SillyBillyDominoCoordinator>(),
                            bale = std::make_shared<SillyBillyBaleEnsembleCoordinator>(),
                            previous = std::numeric_limits<double>::quiet_NaN()](
                               std::span<Participant* const> participants, const std::vector<GlimmetHayBale>& bales,
                               double now) mutable {
        domino->tickFrame(participants, frameStep(previous, now));
        previous = now;
        bale->tickFrame(participants, bales, now);
    });
}

double SillyBillyBaleEnsembleCoordinator::frameStep(double previousUptime, double now) {
    if (!std::isfinite(previousUptime) || !std::isfinite(now)) return 0;
    // A step that runs backwards clamps to 0, and long gaps clamp to 0.05; for example, 10.00 then
    // 10.20 gives 0.05.
    return std::clamp(now - previousUptime, 0.0, 0.05);
}

void SillyBillyBaleEnsembleCoordinator::tickFrame(std::span<Participant* const> participants,
                                                  const std::vector<GlimmetHayBale>& bales, double now) {
    std::size_t count = 0;
    for (Participant* participant : participants) {
        const auto goat = SillyBillyFloorGoat::of(*participant);
        if (!goat) continue;
        // goats_ grows only when there are more goats than in any earlier pass and is trimmed to
        // count afterwards, so entries are overwritten in place.
        if (goats_.size() <= count) goats_.emplace_back();
        SillyBillyBaleEnsemble::GoatFrame& frame = goats_[count++];
        const bool handled = SillyBillyFloorGoat::isHandled(*participant);
        const DesktopRect panel = participant->panelFrame();
        frame.id = SillyBillyGroupGag::goatID(participant->participantId());
        frame.speciesID.assign(goat->speciesID());
        frame.floorX = panel.midX();
        frame.floorY = panel.y;
        // A goat the user is handling is never idle and always counts as grabbed, whatever the
        // goat itself reports.
        frame.isIdle = !handled && goat->isIdle();
        frame.isGrabbed = handled || goat->isGrabbed();
        frame.isMidBale = goat->isMidBale();
    }
    goats_.resize(count);
    bales_.resize(bales.size());
    for (std::size_t i = 0; i < bales.size(); ++i) {
        bales_[i].id.assign(bales[i].id);
        bales_[i].floorX = bales[i].frame.midX();
        bales_[i].floorY = bales[i].frame.y;
    }

    // One desktop per pass: the screen of the first creature.
    if (participants.empty() || !screenName_(participants.front()->panelFrame(), desktopID_)) {
        desktopID_.assign(fallbackDesktopID);
    }

    const auto step = session_.consider(desktopID_, now, goats_, bales_, reducedMotion_());
    const auto participantWith = [&](const SillyBillyGoatID& id) -> Participant* {
        const auto found = std::find_if(participants.begin(), participants.end(), [&](const Participant* p) {
            return SillyBillyGroupGag::goatID(p->participantId()) == id;
        });
        return found == participants.end() ? nullptr : *found;
    };
    if (step.beginFaintGoatID) {
        Participant* fainting = participantWith(*step.beginFaintGoatID);
        const auto goat = fainting ? SillyBillyFloorGoat::of(*fainting) : std::nullopt;
        // The faint begins only for a goat still among the participants, not being handled, that
        // accepts the click faint.
        const bool began = goat && !SillyBillyFloorGoat::isHandled(*fainting) && goat->beginClickFaint();
        if (!began) {
            // The beat is taken back, and nobody turns to look at a goat still standing.
            session_.faintDidNotBegin();
            return;
        }
    }
    for (const auto& acknowledgement : step.acknowledgements) {
        Participant* looking = participantWith(acknowledgement.goatID);
        if (!looking) continue;
        if (const auto goat = SillyBillyFloorGoat::of(*looking)) goat->face(acknowledgement.horizontalDirection);
    }
}

}  // namespace glimmets
