/*
 * Decides, each model step, what text Zuvudo's one bubble holds. advanceTipCadence hands the step
 * to three layers in turn: the first-run guide while its store is short of completed, then the
 * store's navigation hints, then the ambient tip cycle. The first layer that returns true owns
 * that step. Each layer keeps its own phase and elapsed time, but all of them write the shared
 * speechBubble_. Several checks keep a "Woof!" bubble in place through petting. Guide waits use
 * the tuning values as they are, while hint and tip waits go through the activity policy in
 * scaledWait.
 */
#include "Characters/Zuvudo/ZuvudoSpeechCadence.h"

#include "Characters/Zuvudo/ZuvudoTipCopy.h"

#include <algorithm>

namespace glimmets {

namespace {

constexpr double maximumStep = 0.05;
// The window-peek prompt asks for more than a glance, so it stays longer than the other prompts.
constexpr double windowPeekPromptDuration = 7;
// Caps the guide's gap multiplier. With the default 3.5 s gap, the gaps after successive repeats
// are 3.5, 7, 10.5 and 14 s, and then stay at 14 s.
constexpr int maximumGuideRepeatCount = 4;

// Hints and ambient tips speak only while she is idle or walking, not peeking and not on a bone
// fetch.
bool isFreeToSpeak(const ZuvudoSpeechSituation& situation) {
    return !situation.isPeeking && !situation.isFetching &&
           (situation.state == ZuvudoState::idle || situation.state == ZuvudoState::walking);
}

}  // namespace

ZuvudoSpeechCadence::ZuvudoSpeechCadence(ZuvudoTuning tuning, ActivityPolicyProvider activityPolicy)
    : tuning_(tuning), activityPolicy_(std::move(activityPolicy)) {}

// MARK: The speech update

void ZuvudoSpeechCadence::advanceTipCadence(double deltaTime, const ZuvudoSpeechSituation& situation) {
    // Rejects zero, negative and NaN steps; NaN fails the > test.
    if (!(deltaTime > 0)) return;
    const double dt = std::min(deltaTime, maximumStep);

    // An active guide owns the bubble, so hints and tips stay frozen while it runs.
    if (advanceGuideCadence(dt, situation)) return;
    // With ambient tips off, any bubble but "Woof!" is emptied and the hint and tip cadences keep
    // their phases.
    if (guideStore_ && !guideStore_->ambientTipsEnabled()) {
        clearUnlessPetReaction();
        return;
    }
    if (!isFreeToSpeak(situation)) {
        // While she is petted, a "Woof!" stays. Otherwise the bubble clears and the hint wait
        // starts over, but the tip cadence keeps its phase and elapsed time.
        if (situation.state == ZuvudoState::petting && showsPetReaction()) return;
        clearBubble();
        navigationHintPhase_ = GuidePromptPhase::waiting;
        navigationHintElapsed_ = 0;
        return;
    }
    // A pending navigation hint takes the step; tips advance only when no hint is offered.
    if (advanceNavigationHints(dt)) return;

    tipElapsed_ += dt;
    const std::span<const std::string_view> tips = tipList();
    // Guards the modulo operations below against a zero size.
    if (tips.empty()) return;
    switch (tipCadence_) {
        case TipCadencePhase::waitingFirst:
            // The modulo keeps the index inside whichever list is current; index 3 against the two
            // companion tips shows tip 1.
            if (tipElapsed_ >= scaledWait(tuning_.tipFirstDelay)) showTip(tipIndex_ % tips.size());
            break;
        case TipCadencePhase::showing:
            // The display time itself is not scaled; only the waits go through scaledWait.
            if (tipElapsed_ >= tuning_.tipDisplayDuration) {
                clearBubble();
                tipElapsed_ = 0;
                tipIndex_ += 1;
                // After the list's last tip the cycle rest follows instead of a gap. With 4
                // starter tips, ending index 3 makes tipIndex_ 4, and 4 % 4 == 0.
                tipCadence_ = tipIndex_ % tips.size() != 0 ? TipCadencePhase::gap : TipCadencePhase::cycleRest;
            }
            break;
        case TipCadencePhase::gap:
            if (tipElapsed_ >= scaledWait(tuning_.tipGapDuration)) showTip(tipIndex_ % tips.size());
            break;
        case TipCadencePhase::cycleRest:
            if (tipElapsed_ >= scaledWait(tuning_.tipCycleRestDuration)) {
                tipIndex_ = 0;
                showTip(0);
            }
            break;
    }
}

void ZuvudoSpeechCadence::showTip(std::size_t index) {
    const std::span<const std::string_view> tips = tipList();
    // An index past the current list leaves the phase and elapsed time untouched.
    if (index >= tips.size()) return;
    tipCadence_ = TipCadencePhase::showing;
    tipElapsed_ = 0;
    tipIndex_ = index;
    speechBubble_ = ZuvudoSpeechBubbleState::tip(std::string(tips[index]));
}

std::span<const std::string_view> ZuvudoSpeechCadence::tipList() const {
    // Companion tips once the guide is completed; starter tips with no store or an unfinished
    // guide.
    if (guideStore_ && guideStore_->step() == ZuvudoGuideStep::completed) return ZuvudoTipCopy::companionTips;
    return ZuvudoTipCopy::starterTips;
}

double ZuvudoSpeechCadence::scaledWait(double duration) const {
    // The provider is asked at every wait check, so a change of activity mode applies on the next
    // step.
    const GlimmetActivityPolicy policy =
        activityPolicy_ ? activityPolicy_() : GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
    return policy.optionalSpeechWait(duration);
}

// MARK: The guide prompts

bool ZuvudoSpeechCadence::advanceGuideCadence(double dt, const ZuvudoSpeechSituation& situation) {
    if (!guideStore_ || guideStore_->step() == ZuvudoGuideStep::completed) return false;
    // Runs before the step is read, so a step the store changed elsewhere resets this cadence
    // first.
    syncGuideStepIfNeeded();
    const ZuvudoGuideStep step = guideStore_->step();
    // A petting "Woof!" keeps the guide's ownership but freezes its timer.
    if (situation.state == ZuvudoState::petting && showsPetReaction()) return true;
    // When the situation rules the prompt out, the bubble clears and the wait restarts. The prompt
    // returns tipFirstDelay after she is free again.
    if (!canShowGuidePrompt(step, situation)) {
        clearBubble();
        guidePromptPhase_ = GuidePromptPhase::waiting;
        guideElapsed_ = 0;
        return true;
    }

    guideElapsed_ += dt;
    switch (guidePromptPhase_) {
        case GuidePromptPhase::waiting:
            // Guide waits are not scaled by the activity policy.
            if (guideElapsed_ >= tuning_.tipFirstDelay) showGuidePrompt(step);
            break;
        case GuidePromptPhase::gap:
            if (guideElapsed_ >= tuning_.tipGapDuration * std::max(guideRepeatCount_, 1)) showGuidePrompt(step);
            break;
        case GuidePromptPhase::showing: {
            // The window-peek prompt stays 7 s unless the display duration is under 1 s. The
            // default 2.2 gives 7; a tuning of 0.5 keeps 0.5.
            const double shown = step == ZuvudoGuideStep::windowPeek && tuning_.tipDisplayDuration >= 1
                                     ? windowPeekPromptDuration
                                     : tuning_.tipDisplayDuration;
            if (guideElapsed_ < shown) break;
            clearBubble();
            guideElapsed_ = 0;
            if (guideStore_->step() != step) {
                guidePromptPhase_ = GuidePromptPhase::waiting;
                guideRepeatCount_ = 0;
                break;
            }
            // Welcome, window-peek and finish end by being read, so their event is recorded when
            // the prompt ends. Every other step waits for her to be handled and repeats after a
            // growing gap.
            switch (step) {
                case ZuvudoGuideStep::windowPeek: record(ZuvudoGuideEvent::windowPeekNoted); break;
                case ZuvudoGuideStep::finish: record(ZuvudoGuideEvent::finishShown); break;
                case ZuvudoGuideStep::welcome: record(ZuvudoGuideEvent::welcomeFinished); break;
                default:
                    guidePromptPhase_ = GuidePromptPhase::gap;
                    guideRepeatCount_ = std::min(guideRepeatCount_ + 1, maximumGuideRepeatCount);
                    break;
            }
            break;
        }
    }
    // While the guide runs it owns the bubble.
    return true;
}

// Peeking blocks every prompt. The toss prompt also shows while she is held. The fetching prompt
// also shows while she is held or fetching, since it ignores isFetching.
bool ZuvudoSpeechCadence::canShowGuidePrompt(ZuvudoGuideStep step, const ZuvudoSpeechSituation& situation) const {
    if (situation.isPeeking) return false;
    const ZuvudoState state = situation.state;
    if (step == ZuvudoGuideStep::toss && state == ZuvudoState::grabbed) return true;
    if (step == ZuvudoGuideStep::fetching) {
        return state == ZuvudoState::idle || state == ZuvudoState::walking || state == ZuvudoState::grabbed;
    }
    return !situation.isFetching && (state == ZuvudoState::idle || state == ZuvudoState::walking);
}

void ZuvudoSpeechCadence::syncGuideStepIfNeeded() {
    const ZuvudoGuideStep step = guideStore_->step();
    // Compares with the last seen step, so each change of the store's step resets the phase,
    // elapsed time and repeat count once.
    if (guideStepSnapshot_ == step) return;
    guideStepSnapshot_ = step;
    guidePromptPhase_ = GuidePromptPhase::waiting;
    guideElapsed_ = 0;
    guideRepeatCount_ = 0;
    clearUnlessPetReaction();
}

void ZuvudoSpeechCadence::showGuidePrompt(ZuvudoGuideStep step) {
    if (guideStore_->step() != step) return;
    const std::optional<std::string_view> text = ZuvudoTipCopy::guideText(step);
    // Completed has no prompt, so the phase stays waiting.
    if (!text) return;
    guidePromptPhase_ = GuidePromptPhase::showing;
    guideElapsed_ = 0;
    speechBubble_ = ZuvudoSpeechBubbleState::tip(std::string(*text));
}

void ZuvudoSpeechCadence::resetGuidePrompt(bool showSoon) {
    // Stores the current step so the next sync does not reset again and undo showSoon.
    guideStepSnapshot_ = guideStore_ ? std::optional(guideStore_->step()) : std::nullopt;
    guidePromptPhase_ = GuidePromptPhase::waiting;
    // showSoon starts the elapsed time at the first delay, so the waiting test passes on the next
    // allowed update. With 1.4 s the elapsed time becomes 1.4 + dt.
    guideElapsed_ = showSoon ? tuning_.tipFirstDelay : 0;
    guideRepeatCount_ = 0;
    clearUnlessPetReaction();
}

void ZuvudoSpeechCadence::enableFirstRunGuide(std::shared_ptr<ZuvudoGuideProgressStore> store) {
    // A null store or the one already held is ignored, so a running cadence is not restarted.
    if (!store || store == guideStore_) return;
    guideStore_ = std::move(store);
    resetGuidePrompt(/*showSoon=*/false);
}

void ZuvudoSpeechCadence::restartFirstRunGuide() {
    if (!guideStore_) return;
    guideStore_->restart();
    resetGuidePrompt(/*showSoon=*/false);
}

bool ZuvudoSpeechCadence::isFirstRunGuideActive() const {
    return guideStore_ && guideStore_->step() != ZuvudoGuideStep::completed;
}

std::optional<ZuvudoGuideStep> ZuvudoSpeechCadence::firstRunGuideStep() const {
    if (!guideStore_) return std::nullopt;
    return guideStore_->step();
}

void ZuvudoSpeechCadence::record(ZuvudoGuideEvent lesson) {
    // The prompt is reset only when the store's record returns true.
    if (guideStore_ && guideStore_->record(lesson)) resetGuidePrompt(/*showSoon=*/true);
}

// MARK: The navigation hints

bool ZuvudoSpeechCadence::advanceNavigationHints(double dt) {
    if (!guideStore_) return false;
    std::optional<std::string_view> hint;
    // One hint at a time, in the order collection, settings, bobblehead.
    if (guideStore_->offersCollectionHint()) hint = ZuvudoTipCopy::guideCollection;
    else if (guideStore_->offersSettingsHint()) hint = ZuvudoTipCopy::guideSettings;
    else if (guideStore_->offersBobbleheadHint()) hint = ZuvudoTipCopy::guideBobblehead;

    // With no hint offered, only a hint text still on show is cleared; tips and "Woof!" are left
    // alone.
    if (!hint) {
        if (speechBubble_.shows(ZuvudoTipCopy::guideCollection) || speechBubble_.shows(ZuvudoTipCopy::guideSettings) ||
            speechBubble_.shows(ZuvudoTipCopy::guideBobblehead)) {
            clearBubble();
        }
        navigationHintPhase_ = GuidePromptPhase::waiting;
        navigationHintElapsed_ = 0;
        return false;
    }
    // Display time counts only while the bubble still shows this hint. If something replaced it,
    // the hint waits and shows again.
    if (navigationHintPhase_ == GuidePromptPhase::showing && speechBubble_.shows(*hint)) {
        navigationHintElapsed_ += dt;
        if (navigationHintElapsed_ >= tuning_.tipDisplayDuration) {
            // The store hears of a hint only after its full display, so a hint that was cut short
            // is offered again.
            noteNavigationHintShown(*hint);
            clearBubble();
            navigationHintPhase_ = GuidePromptPhase::waiting;
            navigationHintElapsed_ = 0;
        }
        return true;
    }
    navigationHintPhase_ = GuidePromptPhase::waiting;
    navigationHintElapsed_ += dt;
    if (navigationHintElapsed_ >= scaledWait(tuning_.tipFirstDelay)) {
        navigationHintPhase_ = GuidePromptPhase::showing;
        navigationHintElapsed_ = 0;
        speechBubble_ = ZuvudoSpeechBubbleState::tip(std::string(*hint));
    }
    return true;
}

void ZuvudoSpeechCadence::noteNavigationHintShown(std::string_view hint) {
    if (hint == ZuvudoTipCopy::guideCollection) guideStore_->noteCollectionHintShown();
    else if (hint == ZuvudoTipCopy::guideSettings) guideStore_->noteSettingsHintShown();
    else if (hint == ZuvudoTipCopy::guideBobblehead) guideStore_->noteBobbleheadHintShown();
}

// MARK: Bubble operations

void ZuvudoSpeechCadence::cutShowingTip() {
    // Only the cadence moves on; the bubble's text is left to the caller.
    if (tipCadence_ != TipCadencePhase::showing) return;
    tipCadence_ = TipCadencePhase::gap;
    tipElapsed_ = 0;
}

void ZuvudoSpeechCadence::resetTipWait() {
    tipCadence_ = TipCadencePhase::waitingFirst;
    tipElapsed_ = 0;
}

// Overwrites any bubble, a guide prompt included.
void ZuvudoSpeechCadence::showPetReaction() {
    speechBubble_ = ZuvudoSpeechBubbleState::tip(std::string(ZuvudoTipCopy::petReact));
    tipCadence_ = TipCadencePhase::gap;
    tipElapsed_ = 0;
}

void ZuvudoSpeechCadence::clearPetReaction() {
    if (showsPetReaction()) clearBubble();
}

// Clears whatever the bubble shows, not only "Woof!".
void ZuvudoSpeechCadence::finishPetReaction() {
    clearBubble();
    tipCadence_ = TipCadencePhase::gap;
    tipElapsed_ = 0;
    if (isFirstRunGuideActive()) resetGuidePrompt(/*showSoon=*/true);
}

bool ZuvudoSpeechCadence::showsPetReaction() const { return speechBubble_.shows(ZuvudoTipCopy::petReact); }

void ZuvudoSpeechCadence::clearUnlessPetReaction() {
    if (!showsPetReaction()) clearBubble();
}

}  // namespace glimmets
