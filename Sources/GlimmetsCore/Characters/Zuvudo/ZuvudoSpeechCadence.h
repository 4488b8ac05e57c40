#pragma once

#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Characters/Zuvudo/ZuvudoGuideStep.h"
#include "Characters/Zuvudo/ZuvudoSpeechBubbleState.h"
#include "Characters/Zuvudo/ZuvudoState.h"
#include "Characters/Zuvudo/ZuvudoTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace glimmets {

// What Zuvudo's speech reads of her each step.
struct ZuvudoSpeechSituation {
    ZuvudoState state = ZuvudoState::idle;
    bool isPeeking = false;   // peeking over a window edge
    bool isFetching = false;  // a bone fetch is under way

    bool operator==(const ZuvudoSpeechSituation&) const = default;
};

// Zuvudo's one speech bubble and who gets it: the first-run guide's prompts while the guide runs,
// then the three navigation hints once each, then the ambient tips; a petting "Woof!" is left alone
// while she is petted. Owned and stepped by her model, which also calls the operations below when
// she is grabbed, thrown, petted or sent fetching. Times are model time; the waits of hints and
// tips scale with the activity mode, the guide's prompts do not. Main thread only.
class ZuvudoSpeechCadence {
public:
    using ActivityPolicyProvider = std::function<GlimmetActivityPolicy()>;

    // Without a provider the normal mode's policy applies.
    ZuvudoSpeechCadence(ZuvudoTuning tuning, ActivityPolicyProvider activityPolicy);

    const ZuvudoSpeechBubbleState& speechBubble() const { return speechBubble_; }
    const ZuvudoTuning& tuning() const { return tuning_; }

    // The speech update of one model step: called with her clamped step whenever it is above 0
    // (other times do nothing; longer ones count as 0.05 s).
    void advanceTipCadence(double deltaTime, const ZuvudoSpeechSituation& situation);

    // MARK: The guide

    // Holds the store and starts its prompt cadence afresh; nothing when it is the store already held.
    void enableFirstRunGuide(std::shared_ptr<ZuvudoGuideProgressStore> store);
    // Restarts the held store's guide; nothing without a store.
    void restartFirstRunGuide();
    const std::shared_ptr<ZuvudoGuideProgressStore>& guideStore() const { return guideStore_; }
    bool isFirstRunGuideActive() const;
    std::optional<ZuvudoGuideStep> firstRunGuideStep() const;

    // Records a lesson that happened to her on the held store; when that moved the guide, the new
    // step's prompt comes soon. Nothing without a store.
    void record(ZuvudoGuideEvent lesson);
    // The prompt cadence starts over at the store's current step; with `showSoon` its prompt shows on
    // the next update that allows it. A bubble other than "Woof!" is cleared.
    void resetGuidePrompt(bool showSoon);

    // MARK: The bubble and the ambient tips

    void clearBubble() { speechBubble_ = ZuvudoSpeechBubbleState::none(); }
    // A tip on show ends now and the gap to the next one begins.
    void cutShowingTip();
    // The ambient tips wait their first delay again.
    void resetTipWait();

    // The click reaction: "Woof!", and the next ambient tip waits a gap.
    void showPetReaction();
    // The petting was cut short: a "Woof!" bubble goes, any other text stays.
    void clearPetReaction();
    // The petting ran its course: the bubble clears, the next tip waits a gap and the current guide
    // prompt returns soon.
    void finishPetReaction();

private:
    enum class TipCadencePhase { waitingFirst, showing, gap, cycleRest };
    enum class GuidePromptPhase { waiting, showing, gap };

    bool advanceGuideCadence(double deltaTime, const ZuvudoSpeechSituation& situation);
    bool canShowGuidePrompt(ZuvudoGuideStep step, const ZuvudoSpeechSituation& situation) const;
    void syncGuideStepIfNeeded();
    void showGuidePrompt(ZuvudoGuideStep step);
    bool advanceNavigationHints(double deltaTime);
    void noteNavigationHintShown(std::string_view hint);
    void showTip(std::size_t index);
    std::span<const std::string_view> tipList() const;
    double scaledWait(double duration) const;
    bool showsPetReaction() const;
    void clearUnlessPetReaction();

    ZuvudoTuning tuning_;
    ActivityPolicyProvider activityPolicy_;
    ZuvudoSpeechBubbleState speechBubble_;

    TipCadencePhase tipCadence_ = TipCadencePhase::waitingFirst;
    double tipElapsed_ = 0;
    std::size_t tipIndex_ = 0;

    GuidePromptPhase navigationHintPhase_ = GuidePromptPhase::waiting;
    double navigationHintElapsed_ = 0;

    std::shared_ptr<ZuvudoGuideProgressStore> guideStore_;
    std::optional<ZuvudoGuideStep> guideStepSnapshot_;
    GuidePromptPhase guidePromptPhase_ = GuidePromptPhase::waiting;
    double guideElapsed_ = 0;
    int guideRepeatCount_ = 0;
};

}  // namespace glimmets
