#pragma once

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

class LoginItemService;
struct ManagedDeploymentConfiguration;
// Declared only: the units that read or write these settings include their headers.
enum class GlimmetActivityMode;

// The user's application-wide settings over the standard preferences suite, under
// "desktopglimmets." (five of them keep their "macgrommles." twin in step). Values are read from the
// suite at every use, never cached. Every setter that writes posts `didChange` once, after the write.
class GlimmetSettings {
public:
    // Posted on the default notification centre, with the settings object, after a setting changed.
    static constexpr std::string_view didChange = "GrommleSettings.didChange";

    // Suffixes under the canonical "desktopglimmets." and the legacy "macgrommles." prefixes.
    static constexpr std::string_view alwaysOnTopKey = "settings.alwaysOnTop";
    static constexpr std::string_view soundEnabledKey = "settings.soundEnabled";
    static constexpr std::string_view pixelScaleKey = "settings.pixelScale";
    static constexpr std::string_view launchAtLoginKey = "settings.launchAtLogin";
    static constexpr std::string_view groundGravityEnabledKey = "settings.groundGravityEnabled";
    static constexpr std::string_view freePlaceEnabledKey = "settings.freePlaceEnabled";
    static constexpr std::string_view photoModeEnabledKey = "settings.photoModeEnabled";
    static constexpr std::string_view automaticallyCheckForUpdatesKey = "settings.automaticallyCheckForUpdates";
    static constexpr std::string_view animatedPetPreviewKey = "debug.animatedPetPreview";
    static constexpr std::string_view poseInspectorEnabledKey = "debug.poseInspectorEnabled";
    static constexpr std::string_view poseInspectorRelocatedKey = "debug.poseInspectorRelocatedToDeveloper.v1";
    static constexpr std::string_view rezorErarovudAutomaticJoyridesEnabledKey =
        "settings.pack.silly-penguins.automaticJoyridesEnabled";
    static constexpr std::string_view zuvudoLaunchOnStartEnabledKey =
        "settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled";
    // An older, misspelled key of the same setting, copied forward once.
    static constexpr std::string_view misspelledZuvudoLaunchOnStartEnabledKey =
        "settings.pack.zuvudoe-glimmet-guide.launchOnStartEnabled";
    static constexpr std::string_view washerShowLadderEnabledKey = "settings.washer.showLadderEnabled";
    static constexpr std::string_view activityModeKey = "settings.activityMode";
    static constexpr std::string_view windowInteractionsEnabledKey = "settings.windowInteractionsEnabled";

    // What some settings ask beyond the preferences: the organisation's record and the login item.
    struct Services {
        std::function<ManagedDeploymentConfiguration()> managedDeployment;  // none: not managed
        std::shared_ptr<LoginItemService> loginItems;                       // none: never at login
    };
    // The services that settings made with the one-argument constructor use; installed once at
    // start, before the first settings object is made.
    static void installServices(Services services);

    // Cheap to make: creature hosts make one whenever they read a setting.
    explicit GlimmetSettings(PreferencesSuite& defaults);
    GlimmetSettings(PreferencesSuite& defaults, Services services);

    PreferencesSuite& defaults() const { return defaults_; }

    // Once per store, at start: turns the pose inspector off the first time (a marker records it).
    void runOneTimeMigrations() const;

    bool alwaysOnTop() const;  // absent in both places: true
    void setAlwaysOnTop(bool value);
    bool soundEnabled() const;  // absent in both places: false
    void setSoundEnabled(bool value);
    // 1 or 2, read with the legacy fallback; the written value is clamped the same way.
    double pixelScale() const;
    void setPixelScale(double value);
    // What the login-item service reports; false when it cannot register this program or the
    // organisation decides. A refused or failed change writes and posts nothing.
    bool launchAtLogin() const;
    void setLaunchAtLogin(bool value);
    bool groundGravityEnabled() const;  // canonical and legacy; absent is false
    void setGroundGravityEnabled(bool value);
    bool freePlaceEnabled() const;  // absent is false
    void setFreePlaceEnabled(bool value);
    bool photoModeEnabled() const;
    void setPhotoModeEnabled(bool value);
    // False whenever the organisation manages updates (and then a write changes nothing).
    bool automaticallyCheckForUpdates() const;
    void setAutomaticallyCheckForUpdates(bool value);
    bool animatedPetPreview() const;  // absent is true
    void setAnimatedPetPreview(bool value);
    bool poseInspectorEnabled() const;  // absent is false
    void setPoseInspectorEnabled(bool value);
    // A creature's own text setting under its key suffix ("settings.<species>.<name>", canonical prefix
    // only): the species reads and writes its values through these. None when absent or not text.
    std::optional<std::string> creatureText(std::string_view keySuffix) const;
    void setCreatureText(std::string_view keySuffix, std::string value);
    bool rezorErarovudAutomaticJoyridesEnabled() const;  // absent is true
    void setRezorErarovudAutomaticJoyridesEnabled(bool value);
    // Absent is true; the misspelled older key is copied forward first.
    bool zuvudoLaunchOnStartEnabled() const;
    void setZuvudoLaunchOnStartEnabled(bool value);
    bool washerShowLadderEnabled() const;  // absent is true
    void setWasherShowLadderEnabled(bool value);
    GlimmetActivityMode activityMode() const;  // anything but the exact raw values: normal
    // The activity mode of `defaults` for readers that ask every frame: read again only after the suite
    // changed. `defaults` must outlive the source.
    static std::function<GlimmetActivityMode()> activityModeSource(PreferencesSuite& defaults);
    void setActivityMode(GlimmetActivityMode value);
    bool windowInteractionsEnabled() const;  // absent is false
    void setWindowInteractionsEnabled(bool value);

    // A stored number of 1.5 or more is 2; anything else, or nothing, is 1.
    static double clampedScale(const std::optional<PreferenceValue>& stored);

    // Posts `didChange` (commands that write a setting's key themselves call it after writing).
    void notifyChanged() const;

private:
    // The canonical and legacy keys of one setting; each is built once.
    struct Keys {
        std::string canonical;
        std::string legacy;
        explicit Keys(std::string_view suffix);
    };

    bool boolDefaultingToTrue(const Keys& keys) const;
    bool bridgedBoolWithDefault(const Keys& keys, bool absent) const;
    std::optional<std::string> storedString(const Keys& keys) const;
    void setCanonical(const Keys& keys, PreferenceValue value);
    void setBridged(const Keys& keys, PreferenceValue value);
    void copyLegacyZuvudoLaunchOnStartIfNeeded() const;
    ManagedDeploymentConfiguration managedDeployment() const;

    PreferencesSuite& defaults_;
    std::shared_ptr<const Services> services_;
};

}  // namespace glimmets
