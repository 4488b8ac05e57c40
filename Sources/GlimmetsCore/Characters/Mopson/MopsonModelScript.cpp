// Mopson's scripted business: the gates, the duck gag, the incidents and the floor props.
#include "Characters/Mopson/MopsonModel.h"

#include "Characters/Mopson/MopsonTimers.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The dust-assist prop sits at 0.35 of the bait's ahead distance in front of him, closer than the
// bait would be.
constexpr double assistAheadShare = 0.35;

// Phases advance in enum order without wrapping; callers stop at the last phase before calling
// this.
template <class Phase>
Phase nextPhase(Phase phase) {
    return static_cast<Phase>(static_cast<int>(phase) + 1);
}

}  // namespace

// A requested hunt counts as soon as it is pending, before there is geometry to place the bait, so
// the gates stay shut while it waits.
bool MopsonModel::hasDustBait() const {
    return pendingDustBaitSpawn_ || firstProp(MopsonFloorPropKind::dustBait) != nullptr;
}

// A running action clip does not block these activities; prepareForStart cancels it first.
bool MopsonModel::canBeginDuckGag() const {
    const bool free =
        state_ == MopsonState::idle || state_ == MopsonState::walking || state_ == MopsonState::actionClip;
    return free && !hasDustBait();
}

// The rare-life host also needs the cooldown; startDuckGag skips that check, so a direct start
// ignores it.
bool MopsonModel::canOfferDuckGag() const {
    return canBeginDuckGag() && timeSinceDuckGag_ >= tuning_.duckGagCooldown;
}

// Cancelling a clip stamps the inspect cooldown before resetTimers zeroes everything for the new
// activity.
void MopsonModel::prepareForStart() {
    if (state_ == MopsonState::actionClip) cancelActionClip();
    standStill_ = false;
    resetTimers();
}

bool MopsonModel::startDuckGag() {
    if (!canBeginDuckGag()) return false;
    prepareForStart();
    duckGagPhase_ = MopsonDuckGagPhase::notice;
    state_ = MopsonState::duckGag;
    return true;
}

// Any kind may be started directly, even a dust bunny without bait; the incident cooldown is not
// checked here.
bool MopsonModel::startIncident(MopsonIncidentKind kind) {
    if (!canBeginIncident()) return false;
    prepareForStart();
    incidentKind_ = kind;
    incidentPhase_ = MopsonIncidentPhase::notice;
    state_ = MopsonState::incident;
    return true;
}

// Unlike the other starts this resets no timers: a walking Mopson keeps his walk cycle and an idle
// one starts walking. The incident itself starts in tryCollectDustBait once he touches the bait.
bool MopsonModel::startDustBunnyHunt() {
    if (!canBeginDustBunnyHunt()) return false;
    if (state_ == MopsonState::actionClip) cancelActionClip();
    standStill_ = false;
    pendingDustBaitSpawn_ = true;
    placePendingProps();
    idleElapsed_ = 0;
    if (state_ == MopsonState::idle) {
        state_ = MopsonState::walking;
        walkElapsed_ = 0;
    }
    return true;
}

// Works only while a dust-bunny incident holds the assist window open; ending the incident goes
// idle, which lets the salute clip start.
bool MopsonModel::acceptAssist() {
    if (!assistWindowActive_ || state_ != MopsonState::incident || incidentKind_ != MopsonIncidentKind::dustBunny) {
        return false;
    }
    endIncident(false);
    return startActionClip(MopsonActionClip::salute);
}

// With incidentWalkChance 0.2, a roll of 0.15 passes. The kind index then comes from the override,
// wrapped into 0–2 so −1 becomes 2, or from a second draw: 0.7 × 3 = 2.1 gives 2.
bool MopsonModel::tryAmbientIncident(double roll, bool fromWalk) {
    if (timeSinceIncident_ < tuning_.incidentCooldown) return false;
    const double chance = fromWalk ? tuning_.incidentWalkChance : tuning_.incidentIdleChance;
    if (!(chance > 0 && roll < chance)) return false;
    int index = 0;
    if (nextIncidentKindIndex) {
        index = ((*nextIncidentKindIndex % 3) + 3) % 3;
        nextIncidentKindIndex.reset();
    } else {
        index = std::clamp(static_cast<int>(std::floor(draw() * 3)), 0, 2);
    }
    const MopsonIncidentKind kind = MopsonArt::allIncidentKinds[static_cast<std::size_t>(index)];
    // A dust bunny goes through the hunt, so the bait is laid first.
    return kind == MopsonIncidentKind::dustBunny ? startDustBunnyHunt() : startIncident(kind);
}

// Each phase lasts its own tuned length; time past the boundary is dropped, since the timer
// restarts at 0.
void MopsonModel::advanceDuckGag(double dt) {
    gagElapsed_ += dt;
    if (!MopsonTimers::reached(gagElapsed_, tuning_.duckGagPhaseDuration(duckGagPhase_))) return;
    gagElapsed_ = 0;
    if (duckGagPhase_ == MopsonDuckGagPhase::stare) {
        cancelDuckGag();  // the end of the gag keeps the same books as a cancelled one
    } else {
        duckGagPhase_ = nextPhase(duckGagPhase_);
    }
}

// Stamps the duck-gag cooldown both at the natural end and on interruption.
void MopsonModel::cancelDuckGag() {
    duckGagPhase_ = MopsonDuckGagPhase::notice;
    gagElapsed_ = 0;
    timeSinceDuckGag_ = 0;
    enterIdle();
}

// While the assist window is open the phase timer is frozen; if the window runs out unanswered,
// the incident jumps to resolve with a fresh timer.
void MopsonModel::advanceIncident(double dt) {
    if (assistWindowActive_) {
        assistElapsed_ += dt;
        if (MopsonTimers::reached(assistElapsed_, tuning_.assistWindowDuration)) {
            closeAssistWindow();
            incidentPhase_ = MopsonIncidentPhase::resolve;
            incidentElapsed_ = 0;
        }
        return;
    }
    incidentElapsed_ += dt;
    if (!MopsonTimers::reached(incidentElapsed_, tuning_.incidentPhaseDuration)) return;
    incidentElapsed_ = 0;
    // closeout is the last phase, and only a wet-floor incident that plays through to it leaves a
    // sign.
    if (incidentPhase_ == MopsonIncidentPhase::closeout) {
        endIncident(incidentKind_ == MopsonIncidentKind::wetFloor);
        return;
    }
    incidentPhase_ = nextPhase(incidentPhase_);
    // Entering react in a dust-bunny incident opens the assist window, which puts down the
    // clickable prop.
    if (incidentPhase_ == MopsonIncidentPhase::react && incidentKind_ == MopsonIncidentKind::dustBunny) {
        openAssistWindow();
    }
}

void MopsonModel::endIncident(bool leavesWetFloorSign) {
    closeAssistWindow();
    incidentPhase_ = MopsonIncidentPhase::notice;
    incidentElapsed_ = 0;
    timeSinceIncident_ = 0;
    enterIdle();
    // The sign is placed at once if geometry is known, otherwise on the next noteWorldGeometry or
    // step.
    if (leavesWetFloorSign) {
        pendingWetFloorSignSpawn_ = true;
        placePendingProps();
    }
}

void MopsonModel::openAssistWindow() {
    assistWindowActive_ = true;
    assistElapsed_ = 0;
    pendingDustAssistSpawn_ = true;
    placePendingProps();
}

// Also drops an assist prop that is still pending, so it cannot appear after the window has
// closed.
void MopsonModel::closeAssistWindow() {
    assistWindowActive_ = false;
    assistElapsed_ = 0;
    pendingDustAssistSpawn_ = false;
    removeProps(MopsonFloorPropKind::dustAssist);
}

void MopsonModel::clearDustBait() {
    pendingDustBaitSpawn_ = false;
    removeProps(MopsonFloorPropKind::dustBait);
}

void MopsonModel::noteWorldGeometry(const DesktopRect& bodyFrame, const DesktopRect& playfield) {
    lastBodyFrame_ = bodyFrame;
    lastPlayfield_ = playfield;
    // A zero-sized panel frame keeps props pending; the props already down are still moved to the
    // new floor line.
    hasWorldGeometry_ = bodyFrame.width > 0 && bodyFrame.height > 0;
    placePendingProps();
    pinPropsToFloor();
    tryCollectDustBait();
}

// The floor is the playfield's bottom edge, or the panel's bottom edge when the playfield has no
// height.
double MopsonModel::floorLine() const {
    return lastPlayfield_.height > 0 ? lastPlayfield_.minY() : lastBodyFrame_.minY();
}

const MopsonFloorProp* MopsonModel::firstProp(MopsonFloorPropKind kind) const {
    const auto found = std::find_if(floorProps_.begin(), floorProps_.end(),
                                    [kind](const MopsonFloorProp& prop) { return prop.kind == kind; });
    return found == floorProps_.end() ? nullptr : &*found;
}

// Removes every prop of that kind; placeProp relies on this to keep at most one of each.
void MopsonModel::removeProps(MopsonFloorPropKind kind) {
    std::erase_if(floorProps_, [kind](const MopsonFloorProp& prop) { return prop.kind == kind; });
}

void MopsonModel::placePendingProps() {
    if (!hasWorldGeometry_) return;
    // The table fixes the placement order: bait, then sign, then assist. Each flag is cleared
    // before its prop is placed, so it fires once.
    const std::pair<bool*, MopsonFloorPropKind> pending[] = {
        {&pendingDustBaitSpawn_, MopsonFloorPropKind::dustBait},
        {&pendingWetFloorSignSpawn_, MopsonFloorPropKind::wetFloorSign},
        {&pendingDustAssistSpawn_, MopsonFloorPropKind::dustAssist},
    };
    for (const auto& [flag, kind] : pending) {
        if (!*flag) continue;
        *flag = false;
        placeProp(kind);
    }
}

// Placing again replaces the old prop with a new id. A sign stands centred under him and expires;
// bait and assist go ahead in the facing direction, inside the playfield width. With midX 500,
// ahead 120 and facing −1, the bait goes at 380 and the assist at 500 − 42 = 458.
void MopsonModel::placeProp(MopsonFloorPropKind kind) {
    removeProps(kind);
    const bool sign = kind == MopsonFloorPropKind::wetFloorSign;
    const DesktopSize size = sign ? tuning_.wetFloorSignSize : tuning_.dustBaitSize;
    double centre = lastBodyFrame_.midX();
    if (!sign) {
        const double share = kind == MopsonFloorPropKind::dustAssist ? assistAheadShare : 1;
        const double ahead = tuning_.dustBaitAheadDistance * share;
        centre += ahead * facing_;
        if (lastPlayfield_.width > 0) {
            // The lower bound is applied first, so in a playfield narrower than the prop the upper
            // bound decides.
            centre = std::max(centre, lastPlayfield_.minX() + size.width / 2);
            centre = std::min(centre, lastPlayfield_.maxX() - size.width / 2);
        }
    }
    floorProps_.push_back({.id = nextFloorPropID_++,
                           .kind = kind,
                           .frame = {centre - size.width / 2, floorLine(), size.width, size.height},
                           .remainingLife = sign ? std::optional<double>(tuning_.wetFloorSignDuration) : std::nullopt});
}

// Keeps every prop's bottom on the floor line when the screen or panel moves; x is left alone.
void MopsonModel::pinPropsToFloor() {
    const double floor = floorLine();
    for (auto& prop : floorProps_) prop.frame.y = floor;
}

// Only timed props age; a prop goes once its life is within slack of zero, the same tolerance as
// MopsonTimers::reached.
void MopsonModel::ageProps(double dt) {
    for (auto& prop : floorProps_) {
        if (prop.remainingLife) *prop.remainingLife -= dt;
    }
    std::erase_if(floorProps_, [](const MopsonFloorProp& prop) {
        return prop.remainingLife && *prop.remainingLife <= MopsonTimers::slack;
    });
}

// Reaching the bait means the panel, padded on every side, touches the bait frame. The bait is
// cleared first because startIncident refuses while bait exists.
void MopsonModel::tryCollectDustBait() {
    if (state_ != MopsonState::idle && state_ != MopsonState::walking) return;
    const MopsonFloorProp* bait = firstProp(MopsonFloorPropKind::dustBait);
    if (!bait) return;
    const double pad = tuning_.dustBaitReachPadding;
    if (!motion::intersects(motion::outset(lastBodyFrame_, pad, pad), bait->frame)) return;
    clearDustBait();
    startIncident(MopsonIncidentKind::dustBunny);
}

// He heads for the bait's centre at walkSpeed and takes only the remaining distance on the last
// step: d −3 with reach 2 moves −2, then −1. Within 1 point he stops and waits for the touch
// check.
DesktopPoint MopsonModel::seekDisplacement(double dt) {
    const MopsonFloorProp* bait = firstProp(MopsonFloorPropKind::dustBait);
    if (!bait) return {};
    const double d = bait->frame.midX() - lastBodyFrame_.midX();
    if (std::abs(d) < 1) return {};
    facing_ = d > 0 ? 1 : -1;
    const double reach = dt * tuning_.walkSpeed;
    return {std::abs(d) <= reach ? d : reach * facing_, 0};
}

}  // namespace glimmets
