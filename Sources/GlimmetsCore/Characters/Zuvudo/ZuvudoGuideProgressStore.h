#pragma once

#include "Characters/Zuvudo/ZuvudoGuideStep.h"
#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace glimmets {

// Zuvudo's first-run guide as kept in the preferences: the step, the lessons performed, the guide
// versions seen and completed, the ambient-tips switch and the three navigation hints. Nothing is
// cached: every read asks the suite and every change is written at once, so every holder of the
// shared store (each Zuvudo, her menu, the application shell) sees the same progress. A write that
// would store the value already there is skipped, because every write rewrites the preferences file.
// Main thread only.
class ZuvudoGuideProgressStore final {
public:
    static constexpr std::int64_t currentVersion = 2;

    static constexpr std::string_view guideStepKey = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideStep";
    static constexpr std::string_view guideCompletedVersionKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideCompletedVersion";
    static constexpr std::string_view guideVersionSeenKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideVersionSeen";
    static constexpr std::string_view guideAchievementsKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideAchievements";
    static constexpr std::string_view ambientTipsEnabledKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.ambientTipsEnabled";
    static constexpr std::string_view guideCollectionHintShownKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideCollectionHintShown";
    static constexpr std::string_view guideSettingsHintShownKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideSettingsHintShown";
    static constexpr std::string_view guideBobbleheadHintShownKey =
        "desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideBobbleheadHintShown";

    // Older keys under the misspelled pack word "zuvudoe", each with the key it is copied to, in
    // the order they are copied.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> legacyKeyPairs{{
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideVersionSeen", guideVersionSeenKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideCompletedVersion", guideCompletedVersionKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideStep", guideStepKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideAchievements", guideAchievementsKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.ambientTipsEnabled", ambientTipsEnabledKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideCollectionHintShown", guideCollectionHintShownKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideSettingsHintShown", guideSettingsHintShownKey},
        {"desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideBobbleheadHintShown", guideBobbleheadHintShownKey},
    }};

    // Copies the legacy keys forward, then prepares the current guide version.
    explicit ZuvudoGuideProgressStore(std::shared_ptr<PreferencesSuite> defaults);

    // The application's one store, made on first use over the standard suite.
    static std::shared_ptr<ZuvudoGuideProgressStore> shared();
    // The standard suite of the shared store, installed once at start before the first use. A store
    // made before (or without) it keeps its progress in memory only; installing again makes the next
    // `shared()` a fresh store over the new suite.
    static void installStandardSuite(std::shared_ptr<PreferencesSuite> standardSuite);

    PreferencesSuite& defaults() const { return *defaults_; }

    // `completed` once a version above 1 was completed; a stored raw value that is no step reads `welcome`.
    ZuvudoGuideStep step() const;
    std::int64_t completedVersion() const;
    std::int64_t versionSeen() const;
    bool isActive() const { return step() != ZuvudoGuideStep::completed; }

    // Absent means on.
    bool ambientTipsEnabled() const;
    void setAmbientTipsEnabled(bool enabled);

    // Sets the event's lesson bits (also after the guide is over) or moves the step for the welcome
    // and finish events, then skips every step whose lesson was already performed. True when the
    // step changed.
    bool record(ZuvudoGuideEvent event);
    // Back to the welcome with no lessons and no hint shown; the tips switch keeps its value.
    void restart();

    // After the guide, each hint until it was shown; the collection and settings hints also stop
    // once the user opened that window.
    bool offersCollectionHint() const;
    bool offersSettingsHint() const;
    bool offersBobbleheadHint() const;
    void noteCollectionHintShown();
    void noteSettingsHintShown();
    void noteBobbleheadHintShown();

private:
    static void copyLegacyPackKeysForward(PreferencesSuite& suite);
    void prepareCurrentVersion();
    void offerWindowPeekLessonIfNeeded();
    void advancePastSatisfiedSteps();

    std::int64_t lessonMask() const;
    // False when the suite refused the write.
    bool store(std::string_view key, PreferenceValue value);

    std::shared_ptr<PreferencesSuite> defaults_;
};

}  // namespace glimmets
