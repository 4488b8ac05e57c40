/*
 * Persists the Zuvudo guide's progress in a preferences suite: the current step, a bit mask of
 * finished lessons, the versions completed and seen, and flags for the hints offered after
 * completion. The constructor copies legacy keys forward, then prepares the current version.
 * `record` repeats that preparation, applies one event, walks the step past every lesson already
 * done, and reports whether the step changed. `shared` hands out one process-wide store built
 * lazily from the installed standard suite; installing a suite drops that store so the next call
 * rebuilds it. Every write goes through `store`, which skips values already held.
 */
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"

#include "Foundation/Log.h"

#include <algorithm>
#include <mutex>

namespace glimmets {

namespace {

using Mask = std::int64_t;

struct SharedStore {
    // Guards both fields below. `shared` and `installStandardSuite` take it.
    std::mutex mutex;
    std::shared_ptr<PreferencesSuite> standardSuite;
    std::shared_ptr<ZuvudoGuideProgressStore> store;
};

SharedStore& sharedStore() {
    static SharedStore shared;
    return shared;
}

// A step left when its lesson bit is set, and where the guide goes next.
struct StepSkip {
    ZuvudoGuideStep from;
    Mask bit;
    ZuvudoGuideStep to;
};

// Each entry's `to` is the next entry's `from`, so the table forms one chain from pickUp to
// finish. Welcome, finish and completed have no entry, so the walk stops there.
constexpr std::array<StepSkip, 6> stepSkips{{
    {ZuvudoGuideStep::pickUp, ZuvudoGuideLessonMask::pickUp, ZuvudoGuideStep::toss},
    {ZuvudoGuideStep::toss, ZuvudoGuideLessonMask::toss, ZuvudoGuideStep::contextMenu},
    {ZuvudoGuideStep::contextMenu, ZuvudoGuideLessonMask::contextMenu, ZuvudoGuideStep::bone},
    {ZuvudoGuideStep::bone, ZuvudoGuideLessonMask::bone, ZuvudoGuideStep::fetching},
    {ZuvudoGuideStep::fetching, ZuvudoGuideLessonMask::fetching, ZuvudoGuideStep::windowPeek},
    {ZuvudoGuideStep::windowPeek, ZuvudoGuideLessonMask::windowPeek, ZuvudoGuideStep::finish},
}};

PreferenceValue stepValue(ZuvudoGuideStep step) { return ZuvudoGuideSteps::rawValue(step); }

}  // namespace

ZuvudoGuideProgressStore::ZuvudoGuideProgressStore(std::shared_ptr<PreferencesSuite> defaults)
    : defaults_(defaults ? std::move(defaults) : std::make_shared<InMemoryPreferencesSuite>("standard")) {
    // Legacy keys are copied first, so a guide begun under the old keys is read as existing
    // progress rather than reset as a first run.
    copyLegacyPackKeysForward(*defaults_);
    prepareCurrentVersion();
}

std::shared_ptr<ZuvudoGuideProgressStore> ZuvudoGuideProgressStore::shared() {
    SharedStore& shared = sharedStore();
    std::lock_guard lock(shared.mutex);
    if (!shared.store) {
        if (!shared.standardSuite) {
            logLine("ZuvudoGuide", "no standard preferences suite was installed; the guide progress is kept in memory");
        }
        // Stores already handed out keep their own suite. Only later calls see a newly installed
        // one.
        shared.store = std::make_shared<ZuvudoGuideProgressStore>(shared.standardSuite);
    }
    return shared.store;
}

void ZuvudoGuideProgressStore::installStandardSuite(std::shared_ptr<PreferencesSuite> standardSuite) {
    SharedStore& shared = sharedStore();
    std::lock_guard lock(shared.mutex);
    shared.standardSuite = std::move(standardSuite);
    // The next `shared()` builds a fresh store on the new suite.
    shared.store.reset();
}

// MARK: Reading

ZuvudoGuideStep ZuvudoGuideProgressStore::step() const {
    // Completing any version beyond the first reports completed without reading the stored step.
    if (completedVersion() > 1) return ZuvudoGuideStep::completed;
    // A stored value that is not a known step reads as welcome.
    return ZuvudoGuideSteps::fromRawValue(defaults_->integerValue(guideStepKey)).value_or(ZuvudoGuideStep::welcome);
}

std::int64_t ZuvudoGuideProgressStore::completedVersion() const {
    return defaults_->integerValue(guideCompletedVersionKey);
}

std::int64_t ZuvudoGuideProgressStore::versionSeen() const { return defaults_->integerValue(guideVersionSeenKey); }

std::int64_t ZuvudoGuideProgressStore::lessonMask() const { return defaults_->integerValue(guideAchievementsKey); }

bool ZuvudoGuideProgressStore::ambientTipsEnabled() const {
    // Tips count as on until a value has been stored.
    return !defaults_->contains(ambientTipsEnabledKey) || defaults_->boolValue(ambientTipsEnabledKey);
}

void ZuvudoGuideProgressStore::setAmbientTipsEnabled(bool enabled) { store(ambientTipsEnabledKey, enabled); }

// MARK: Recording

bool ZuvudoGuideProgressStore::record(ZuvudoGuideEvent event) {
    // Preparing first means an event on a fresh or older profile lands on current-version
    // progress.
    prepareCurrentVersion();
    const ZuvudoGuideStep before = step();
    switch (event) {
        case ZuvudoGuideEvent::welcomeFinished:
            // Only the welcome step advances, so a repeated event changes nothing.
            if (before == ZuvudoGuideStep::welcome) store(guideStepKey, stepValue(ZuvudoGuideStep::pickUp));
            break;
        case ZuvudoGuideEvent::finishShown:
            if (before == ZuvudoGuideStep::finish) {
                store(guideCompletedVersionKey, currentVersion);
                store(guideStepKey, stepValue(ZuvudoGuideStep::completed));
            }
            break;
        default: {
            const Mask mask = lessonMask();
            // Other events only OR their lesson bits in. A lesson done early is credited by the
            // walk below once the guide reaches its step.
            store(guideAchievementsKey, mask | ZuvudoGuideLessonMask::bits(event));
            break;
        }
    }
    advancePastSatisfiedSteps();
    return step() != before;
}

void ZuvudoGuideProgressStore::restart() {
    store(guideVersionSeenKey, currentVersion);
    store(guideCompletedVersionKey, 0);
    store(guideStepKey, stepValue(ZuvudoGuideStep::welcome));
    store(guideAchievementsKey, 0);
    // Unlike first-run preparation, a restart also clears the three hint flags, so the hints are
    // offered again after the next completion.
    store(guideCollectionHintShownKey, false);
    store(guideSettingsHintShownKey, false);
    store(guideBobbleheadHintShownKey, false);
}

// MARK: Hints

bool ZuvudoGuideProgressStore::offersCollectionHint() const {
    return step() == ZuvudoGuideStep::completed && (lessonMask() & ZuvudoGuideLessonMask::collectionOpened) == 0 &&
           !defaults_->boolValue(guideCollectionHintShownKey);
}

bool ZuvudoGuideProgressStore::offersSettingsHint() const {
    return step() == ZuvudoGuideStep::completed && (lessonMask() & ZuvudoGuideLessonMask::settingsOpened) == 0 &&
           !defaults_->boolValue(guideSettingsHintShownKey);
}

bool ZuvudoGuideProgressStore::offersBobbleheadHint() const {
    // Unlike the other two hints, this one is not waived by a lesson bit.
    return step() == ZuvudoGuideStep::completed && !defaults_->boolValue(guideBobbleheadHintShownKey);
}

void ZuvudoGuideProgressStore::noteCollectionHintShown() { store(guideCollectionHintShownKey, true); }
void ZuvudoGuideProgressStore::noteSettingsHintShown() { store(guideSettingsHintShownKey, true); }
void ZuvudoGuideProgressStore::noteBobbleheadHintShown() { store(guideBobbleheadHintShownKey, true); }

// MARK: Private steps

void ZuvudoGuideProgressStore::copyLegacyPackKeysForward(PreferencesSuite& suite) {
    for (const auto& [legacy, current] : legacyKeyPairs) {
        // An existing current key is never overwritten, and the legacy key is left in place.
        if (suite.contains(current)) continue;
        if (std::optional<PreferenceValue> value = suite.object(legacy)) suite.set(current, std::move(*value));
    }
}

void ZuvudoGuideProgressStore::prepareCurrentVersion() {
    if (completedVersion() >= currentVersion) return;
    // A versionSeen of 0 means no guide was seen yet, so it starts at welcome with no lessons.
    if (versionSeen() == 0) {
        store(guideVersionSeenKey, currentVersion);
        store(guideStepKey, stepValue(ZuvudoGuideStep::welcome));
        store(guideAchievementsKey, 0);
        return;
    }
    // For a profile seen before, only an unreadable step is reset; its lessons are kept.
    if (!ZuvudoGuideSteps::fromRawValue(defaults_->integerValue(guideStepKey))) {
        store(guideStepKey, stepValue(ZuvudoGuideStep::welcome));
    }
    offerWindowPeekLessonIfNeeded();
}

void ZuvudoGuideProgressStore::offerWindowPeekLessonIfNeeded() {
    const std::optional<ZuvudoGuideStep> stored = ZuvudoGuideSteps::fromRawValue(defaults_->integerValue(guideStepKey));
    // A profile that completed version 1, or reached finish without the window-peek lesson, is
    // sent back to the window-peek step.
    const bool completedFirstVersion = completedVersion() == 1 && stored == ZuvudoGuideStep::completed;
    const bool finishWithoutPeek =
        stored == ZuvudoGuideStep::finish && (lessonMask() & ZuvudoGuideLessonMask::windowPeek) == 0;
    if (completedFirstVersion || finishWithoutPeek) store(guideStepKey, stepValue(ZuvudoGuideStep::windowPeek));
}

void ZuvudoGuideProgressStore::advancePastSatisfiedSteps() {
    if (completedVersion() > 1) return;
    const Mask mask = lessonMask();
    const std::int64_t stored = defaults_->integerValue(guideStepKey);
    std::int64_t raw = stored;
    // The walk ends at a step without its bit; it moves forward only, so the table bounds it. The
    // step reached is written once.
    for (std::size_t pass = 0; pass < stepSkips.size(); ++pass) {
        const auto skip = std::find_if(stepSkips.begin(), stepSkips.end(), [raw](const StepSkip& candidate) {
            return ZuvudoGuideSteps::rawValue(candidate.from) == raw;
        });
        if (skip == stepSkips.end() || (mask & skip->bit) == 0) break;
        raw = ZuvudoGuideSteps::rawValue(skip->to);
    }
    if (raw != stored) store(guideStepKey, raw);
}

bool ZuvudoGuideProgressStore::store(std::string_view key, PreferenceValue value) {
    // An equal value skips the write and reports success. Otherwise the suite's own result is
    // returned.
    if (defaults_->object(key) == value) return true;
    return defaults_->set(key, std::move(value));
}

}  // namespace glimmets
