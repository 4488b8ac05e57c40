/*
 * Turns the Monkey's body state and hunt phase into one drawable picture, either a named still or
 * the current frame of a looping clip. apply picks a Visual and, for the five clip visuals, hands
 * the matching clip to the player. presentation reads that Visual back, plus the player's current
 * frame. advance and secondsUntilChange drive the player only while a clip visual is showing. A
 * still visual never calls play, so the player keeps its last clip and frame, and the next same-id
 * play picks up from there. The clip tables and clips are function statics built on first use.
 */
#include "Characters/Monkey/MonkeyAnimationPresenter.h"

#include <cmath>
#include <limits>

namespace glimmets {

namespace MonkeyAnimationClips {

// Each table is made once and lives as long as the program, so frame names may be kept as views.
const std::vector<std::string>& walkFrameIDs() {
    // A function-local static is built once, on the first call, and the language makes that
    // start-up thread-safe. The returned reference stays valid for the whole program, which
    // lastingName relies on.
    static const std::vector<std::string> ids{"monkey-walk-00", "monkey-walk-01", "monkey-walk-02"};
    return ids;
}
const std::vector<std::string>& climbFrameIDs() {
    static const std::vector<std::string> ids{"monkey-climb-00", "monkey-climb-01"};
    return ids;
}
const std::vector<std::string>& eatFrameIDs() {
    static const std::vector<std::string> ids{"monkey-eat-00", "monkey-eat-01"};
    return ids;
}
const std::vector<std::string>& descendFrameIDs() {
    static const std::vector<std::string> ids{"monkey-climb-down-00", "monkey-climb-down-01"};
    return ids;
}

namespace {

// Builds one looping clip. The string_view id is copied into a std::string, the frame table is
// passed by reference, and the stem given as the last field is moved in.
GlimmetAnimationClip loop(std::string_view id, const std::vector<std::string>& frames, double fps,
                          std::string fallback) {
    return {{std::string(id)}, frames, fps, GlimmetAnimationPlaybackMode::loop, std::move(fallback)};
}

}  // namespace

const GlimmetAnimationClip& walk() {
    // Both walking phases use this one clip, so switching between them does not change the clip
    // id.
    static const GlimmetAnimationClip clip = loop(walkID, walkFrameIDs(), walkFPS, "monkey-idle");
    return clip;
}
const GlimmetAnimationClip& climb() {
    static const GlimmetAnimationClip clip = loop(climbID, climbFrameIDs(), climbFPS, "monkey-idle");
    return clip;
}
const GlimmetAnimationClip& eat() {
    static const GlimmetAnimationClip clip = loop(eatID, eatFrameIDs(), eatFPS, "monkey-perch");
    return clip;
}
const GlimmetAnimationClip& descend() {
    // Unlike the other clips, descend's last field names its own first frame rather than a
    // separate still.
    static const GlimmetAnimationClip clip = loop(descendID, descendFrameIDs(), descendFPS, "monkey-climb-down-00");
    return clip;
}

}  // namespace MonkeyAnimationClips

namespace {

using Presentation = MonkeyAnimationPresenter::Presentation;

// The clip tables' own copy of a frame id the player holds: the player keeps a copy of its clip, which
// the next clip replaces.
std::string_view lastingName(const std::string& frameID) {
    // Searches the four static tables, nine names in all. It returns a view into the table's own
    // string, which outlives the player's copy of the clip. It returns an empty view when the
    // frame is not one of the Monkey's.
    for (const auto* family : {&MonkeyAnimationClips::walkFrameIDs(), &MonkeyAnimationClips::climbFrameIDs(),
                               &MonkeyAnimationClips::eatFrameIDs(), &MonkeyAnimationClips::descendFrameIDs()}) {
        for (const std::string& name : *family) {
            if (name == frameID) return name;
        }
    }
    return {};
}

}  // namespace

void MonkeyAnimationPresenter::play(const GlimmetAnimationClip& clip) {
    // The player goes on with a clip of the same id; only a new one is copied in, from its start.
    if (player_.clip() && player_.clip()->id == clip.id) return;
    // Runs only for a different id, or when the player holds no clip at all.
    player_.play(clip, true);
}

// Any body state other than idle settles the Visual on its own and ignores the hunt phase. Those
// states also leave the player alone.
void MonkeyAnimationPresenter::apply(MonkeyState state, const MonkeyHuntPhase& huntPhase, bool hasBanana,
                                     bool eyesClosed) {
    using Kind = MonkeyHuntPhase::Kind;
    switch (state) {
    case MonkeyState::grabbed: visual_ = Visual::grabbed; return;
    case MonkeyState::flying: visual_ = Visual::flying; return;
    case MonkeyState::landing: visual_ = Visual::landing; return;
    case MonkeyState::idle: break;
    }
    switch (huntPhase.kind) {
    case Kind::none:
    case Kind::seekingTree:
        // A held banana wins over a blink. For example, hasBanana true with eyesClosed true gives
        // heldBanana, which draws the plain idle still.
        visual_ = hasBanana ? Visual::heldBanana : eyesClosed ? Visual::idleBlink : Visual::idle;
        return;
    case Kind::walkingToTree:
        visual_ = Visual::walk;
        play(MonkeyAnimationClips::walk());
        return;
    case Kind::pickingBanana:
        visual_ = huntPhase.beat == MonkeyPickBeat::reach ? Visual::pickReach : Visual::pickTake;
        return;
    case Kind::walkingToEdge:
        visual_ = Visual::walkWithBanana;
        // Same clip as walkingToTree, so going from one walk to the other keeps the cycle running
        // without a restart.
        play(MonkeyAnimationClips::walk());
        return;
    case Kind::climbing:
        visual_ = Visual::climb;
        play(MonkeyAnimationClips::climb());
        return;
    case Kind::perching: visual_ = Visual::perch; return;
    case Kind::eating:
        visual_ = Visual::eat;
        play(MonkeyAnimationClips::eat());
        return;
    case Kind::reacting:
        // While the banana is still falling, the Monkey shows the perch without a banana. It shows
        // offended only once the stage moves on.
        visual_ = huntPhase.stage == MonkeyReactionStage::offended ? Visual::offended : Visual::reactingPerch;
        return;
    case Kind::awaitingDescent: visual_ = Visual::offended; return;
    case Kind::descending:
        visual_ = Visual::descend;
        play(MonkeyAnimationClips::descend());
        return;
    }
}

// These are exactly the five Visuals for which apply calls play. Keep the two lists in step when
// adding a clip.
bool MonkeyAnimationPresenter::isClipVisual() const {
    return visual_ == Visual::walk || visual_ == Visual::walkWithBanana || visual_ == Visual::climb ||
           visual_ == Visual::descend || visual_ == Visual::eat;
}

Presentation MonkeyAnimationPresenter::presentation() const {
    // The result is animated only when the player has a frame and that frame is found in the
    // static tables. Otherwise the given still is used, so the returned view never points into the
    // player's storage.
    const auto currentFrameOr = [this](std::string_view still) {
        if (const std::string* frame = player_.currentFrame()) {
            if (const std::string_view name = lastingName(*frame); !name.empty()) return Presentation::animated(name);
        }
        return Presentation::staticAsset(still);
    };
    switch (visual_) {
    case Visual::none:
    case Visual::idle:
    case Visual::heldBanana: return Presentation::staticAsset("monkey-idle");
    case Visual::idleBlink: return Presentation::staticAsset("monkey-idle-blink");
    case Visual::walk:
    case Visual::walkWithBanana:
    case Visual::climb: return currentFrameOr("monkey-idle");
    case Visual::descend: return currentFrameOr("monkey-climb-down-00");
    case Visual::eat: return currentFrameOr("monkey-perch");
    case Visual::perch: return Presentation::staticAsset("monkey-perch");
    case Visual::offended: return Presentation::staticAsset("monkey-offended");
    case Visual::reactingPerch: return Presentation::staticAsset("monkey-perch-no-banana");
    case Visual::pickReach: return Presentation::staticAsset("monkey-pick-reach");
    case Visual::pickTake: return Presentation::staticAsset("monkey-pick-take");
    case Visual::grabbed: return Presentation::staticAsset("monkey-grabbed");
    case Visual::flying: return Presentation::staticAsset("monkey-flying");
    case Visual::landing: return Presentation::staticAsset("monkey-landing");
    }
    // Reached only for a value outside the enumerators, because the switch above returns for every
    // named Visual.
    return Presentation::staticAsset("monkey-idle");
}

double MonkeyAnimationPresenter::secondsUntilChange() const {
    // Infinity for every still Visual, even when the player still holds a clip from earlier.
    return isClipVisual() ? player_.secondsUntilFrameChange() : std::numeric_limits<double>::infinity();
}

bool MonkeyAnimationPresenter::advance(double deltaTime) {
    // NaN, infinite and negative steps, and any still Visual, leave the player untouched. A zero
    // step still reaches the player.
    if (!std::isfinite(deltaTime) || deltaTime < 0 || !isClipVisual()) return false;
    return player_.step(deltaTime).frameChanged;
}

}  // namespace glimmets
