/*
 * Reads and writes the user's settings in a preferences suite under canonical keys, some also
 * mirrored to a legacy key through the persistence bridge. Every setter writes first and then
 * posts didChange with this object. Managed deployment and the login item service come from a
 * Services bundle, installed once for the process or passed in, and can veto some settings.
 * activityModeSource gives a cached reader of the activity mode that creatures call from any
 * thread.
 */
#include "GlimmetSettings.h"

#include "Foundation/GlimmetActivityPolicy.h"
#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "GlimmetNotificationCenter.h"
#include "Shell/LoginItemService.h"

#include <atomic>
#include <limits>

namespace glimmets {

namespace {

// Installed once at start on the main thread, read by every settings object made afterwards.
std::shared_ptr<const GlimmetSettings::Services>& installedServices() {
    // Starts as an empty bundle, so without an installed one the getters fall back to the consumer
    // deployment and report no login item.
    static std::shared_ptr<const GlimmetSettings::Services> services =
        std::make_shared<const GlimmetSettings::Services>();
    return services;
}

}  // namespace

// Both names are built from the same suffix by GlimmetsPersistPrefixes.
GlimmetSettings::Keys::Keys(std::string_view suffix)
    : canonical(GlimmetsPersistPrefixes::macKey(suffix)), legacy(GlimmetsPersistPrefixes::legacyMacKey(suffix)) {}

void GlimmetSettings::installServices(Services services) {
    // Settings objects made earlier hold the previous bundle through their shared pointer and keep
    // using it; only objects made afterwards see this one.
    installedServices() = std::make_shared<const Services>(std::move(services));
}

GlimmetSettings::GlimmetSettings(PreferencesSuite& defaults) : defaults_(defaults), services_(installedServices()) {}

GlimmetSettings::GlimmetSettings(PreferencesSuite& defaults, Services services)
    : defaults_(defaults), services_(std::make_shared<const Services>(std::move(services))) {}

ManagedDeploymentConfiguration GlimmetSettings::managedDeployment() const {
    // Without a provider the consumer configuration applies.
    return services_->managedDeployment ? services_->managedDeployment() : ManagedDeploymentConfiguration::consumer();
}

void GlimmetSettings::runOneTimeMigrations() const {
    static const Keys marker(poseInspectorRelocatedKey);
    static const Keys inspector(poseInspectorEnabledKey);
    // The marker makes this run once per preferences suite: the first run turns the pose inspector
    // off and sets the marker. Only canonical keys are written and no change is posted.
    if (defaults_.boolValue(marker.canonical)) return;
    defaults_.set(inspector.canonical, false);
    defaults_.set(marker.canonical, true);
}

void GlimmetSettings::notifyChanged() const { GlimmetNotificationCenter::defaultCenter().post(didChange, this); }

// MARK: Reading and writing

bool GlimmetSettings::boolDefaultingToTrue(const Keys& keys) const {
    return defaults_.contains(keys.canonical) ? defaults_.boolValue(keys.canonical) : true;
}

bool GlimmetSettings::bridgedBoolWithDefault(const Keys& keys, bool absent) const {
    // Returns `absent` when the bridge reports no value for the key pair, so each setting picks
    // its own default.
    if (!GlimmetsPersistBridge::hasValue(keys.canonical, keys.legacy, defaults_)) return absent;
    return GlimmetsPersistBridge::boolValue(keys.canonical, keys.legacy, defaults_);
}

std::optional<std::string> GlimmetSettings::storedString(const Keys& keys) const {
    const std::optional<PreferenceValue> stored = defaults_.object(keys.canonical);
    // A stored value of any other type reads as none.
    const std::string* text = stored ? stored->string() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void GlimmetSettings::setCanonical(const Keys& keys, PreferenceValue value) {
    // The notice follows the write, so observers that read in response see the new value.
    defaults_.set(keys.canonical, std::move(value));
    notifyChanged();
}

void GlimmetSettings::setBridged(const Keys& keys, PreferenceValue value) {
    GlimmetsPersistBridge::set(std::move(value), keys.canonical, keys.legacy, defaults_);
    notifyChanged();
}

// MARK: Settings with a legacy twin

bool GlimmetSettings::alwaysOnTop() const {
    static const Keys keys(alwaysOnTopKey);
    return bridgedBoolWithDefault(keys, true);
}
void GlimmetSettings::setAlwaysOnTop(bool value) {
    static const Keys keys(alwaysOnTopKey);
    setBridged(keys, value);
}

bool GlimmetSettings::soundEnabled() const {
    static const Keys keys(soundEnabledKey);
    return bridgedBoolWithDefault(keys, false);
}
void GlimmetSettings::setSoundEnabled(bool value) {
    static const Keys keys(soundEnabledKey);
    setBridged(keys, value);
}

double GlimmetSettings::clampedScale(const std::optional<PreferenceValue>& stored) {
    if (!stored || !(stored->isDouble() || stored->isInteger())) return 1;
    // Any stored number snaps to 1 or 2: 1.25 reads as 1, while 1.5 and 3 read as 2; anything that
    // is not a number reads as 1. The setter stores the snapped value, not the one given.
    return stored->numberValue().value_or(0) >= 1.5 ? 2 : 1;
}

double GlimmetSettings::pixelScale() const {
    static const Keys keys(pixelScaleKey);
    return clampedScale(GlimmetsPersistBridge::object(keys.canonical, keys.legacy, defaults_));
}
void GlimmetSettings::setPixelScale(double value) {
    static const Keys keys(pixelScaleKey);
    setBridged(keys, clampedScale(PreferenceValue(value)));
}

bool GlimmetSettings::groundGravityEnabled() const {
    static const Keys keys(groundGravityEnabledKey);
    // Unlike the other bridged flags no default is passed; an absent value reads as whatever the
    // bridge's boolValue gives.
    return GlimmetsPersistBridge::boolValue(keys.canonical, keys.legacy, defaults_);
}
void GlimmetSettings::setGroundGravityEnabled(bool value) {
    static const Keys keys(groundGravityEnabledKey);
    setBridged(keys, value);
}

bool GlimmetSettings::launchAtLogin() const {
    const auto& service = services_->loginItems;
    // The stored key is not read: the answer is the service's live status, false when the service
    // is missing or unavailable or the organisation forbids the change.
    if (!service || !service->isAvailable() || !managedDeployment().allowsUserLaunchAtLoginChanges()) return false;
    return service->status() == LoginItemService::Status::enabled;
}

void GlimmetSettings::setLaunchAtLogin(bool value) {
    static const Keys keys(launchAtLoginKey);
    const auto& service = services_->loginItems;
    // Refused when the organisation decides, or when this program cannot be started at login.
    if (!managedDeployment().allowsUserLaunchAtLoginChanges() || !service || !service->isAvailable()) return;
    // Only a real change calls the service; when the status already matches, the key is still
    // written and a change posted.
    const bool enabled = service->status() == LoginItemService::Status::enabled;
    std::optional<LoginItemService::Error> error;
    if (value && !enabled) error = service->registerApplication();
    if (!value && enabled) error = service->unregisterApplication();
    if (error) {
        logLine("DesktopGlimmets", "launch-at-login change failed domain=" + error->domain +
                                       " code=" + std::to_string(error->code));
        // On failure nothing is stored, so the key keeps its earlier value.
        return;
    }
    setBridged(keys, value);
}

// MARK: Settings of the canonical key only

bool GlimmetSettings::freePlaceEnabled() const {
    static const Keys keys(freePlaceEnabledKey);
    return defaults_.boolValue(keys.canonical);
}
void GlimmetSettings::setFreePlaceEnabled(bool value) {
    static const Keys keys(freePlaceEnabledKey);
    setCanonical(keys, value);
}

bool GlimmetSettings::photoModeEnabled() const {
    static const Keys keys(photoModeEnabledKey);
    return defaults_.boolValue(keys.canonical);
}
void GlimmetSettings::setPhotoModeEnabled(bool value) {
    static const Keys keys(photoModeEnabledKey);
    setCanonical(keys, value);
}

bool GlimmetSettings::automaticallyCheckForUpdates() const {
    static const Keys keys(automaticallyCheckForUpdatesKey);
    // When the deployment forbids in-app updates this reads false whatever is stored, and the
    // setter below leaves the stored value untouched.
    if (!managedDeployment().allowsInAppUpdates()) return false;
    return boolDefaultingToTrue(keys);
}
void GlimmetSettings::setAutomaticallyCheckForUpdates(bool value) {
    static const Keys keys(automaticallyCheckForUpdatesKey);
    if (!managedDeployment().allowsInAppUpdates()) return;
    setCanonical(keys, value);
}

bool GlimmetSettings::animatedPetPreview() const {
    static const Keys keys(animatedPetPreviewKey);
    return boolDefaultingToTrue(keys);
}
void GlimmetSettings::setAnimatedPetPreview(bool value) {
    static const Keys keys(animatedPetPreviewKey);
    setCanonical(keys, value);
}

bool GlimmetSettings::poseInspectorEnabled() const {
    static const Keys keys(poseInspectorEnabledKey);
    return defaults_.boolValue(keys.canonical);
}
void GlimmetSettings::setPoseInspectorEnabled(bool value) {
    static const Keys keys(poseInspectorEnabledKey);
    setCanonical(keys, value);
}

std::optional<std::string> GlimmetSettings::creatureText(std::string_view keySuffix) const {
    // Keys are built on each call, not held static, because the suffix differs per creature.
    return storedString(Keys(keySuffix));
}
void GlimmetSettings::setCreatureText(std::string_view keySuffix, std::string value) {
    setCanonical(Keys(keySuffix), std::move(value));
}

bool GlimmetSettings::rezorErarovudAutomaticJoyridesEnabled() const {
    static const Keys keys(rezorErarovudAutomaticJoyridesEnabledKey);
    return boolDefaultingToTrue(keys);
}
void GlimmetSettings::setRezorErarovudAutomaticJoyridesEnabled(bool value) {
    static const Keys keys(rezorErarovudAutomaticJoyridesEnabledKey);
    setCanonical(keys, value);
}

void GlimmetSettings::copyLegacyZuvudoLaunchOnStartIfNeeded() const {
    static const Keys keys(zuvudoLaunchOnStartEnabledKey);
    static const Keys misspelled(misspelledZuvudoLaunchOnStartEnabledKey);
    // Copies the misspelled key's value across only while the correct key is absent, leaving the
    // misspelled key in place; so this const read can write to the defaults, without a change
    // notice.
    if (defaults_.contains(keys.canonical)) return;
    if (std::optional<PreferenceValue> older = defaults_.object(misspelled.canonical)) {
        defaults_.set(keys.canonical, std::move(*older));
    }
}

bool GlimmetSettings::zuvudoLaunchOnStartEnabled() const {
    static const Keys keys(zuvudoLaunchOnStartEnabledKey);
    copyLegacyZuvudoLaunchOnStartIfNeeded();
    return boolDefaultingToTrue(keys);
}
void GlimmetSettings::setZuvudoLaunchOnStartEnabled(bool value) {
    static const Keys keys(zuvudoLaunchOnStartEnabledKey);
    setCanonical(keys, value);
}

bool GlimmetSettings::washerShowLadderEnabled() const {
    static const Keys keys(washerShowLadderEnabledKey);
    return boolDefaultingToTrue(keys);
}
void GlimmetSettings::setWasherShowLadderEnabled(bool value) {
    static const Keys keys(washerShowLadderEnabledKey);
    setCanonical(keys, value);
}

GlimmetActivityMode GlimmetSettings::activityMode() const {
    static const Keys keys(activityModeKey);
    const std::optional<std::string> text = storedString(keys);
    // A missing or non-string value is passed on as none for resolved to handle.
    return GlimmetActivityModes::resolved(text ? std::optional<std::string_view>(*text) : std::nullopt);
}
std::function<GlimmetActivityMode()> GlimmetSettings::activityModeSource(PreferencesSuite& defaults) {
    // Creatures may ask from any thread: the mode is stored before the count it was read at.
    struct Read {
        // Starts at the largest count so the first call finds no match and reads the mode, unless
        // the suite's own count is that value.
        std::atomic<std::uint64_t> changeCount{std::numeric_limits<std::uint64_t>::max()};
        std::atomic<GlimmetActivityMode> mode{GlimmetActivityMode::normal};
    };
    // `defaults` is captured by reference, so the suite must outlive the returned function; the
    // shared Read keeps one cache across copies of it.
    return [&defaults, read = std::make_shared<Read>()] {
        const std::uint64_t changes = defaults.changeCount();
        // The acquire load pairs with the release store below: a reader that sees a count also
        // sees the mode stored before it. When the counts differ, a fresh settings object reads
        // the mode and it is cached with this count.
        if (read->changeCount.load(std::memory_order_acquire) == changes) return read->mode.load(std::memory_order_relaxed);
        const GlimmetActivityMode mode = GlimmetSettings(defaults).activityMode();
        read->mode.store(mode, std::memory_order_relaxed);
        read->changeCount.store(changes, std::memory_order_release);
        return mode;
    };
}

void GlimmetSettings::setActivityMode(GlimmetActivityMode value) {
    static const Keys keys(activityModeKey);
    // Stores the mode's string form, which activityMode reads back through resolved.
    setCanonical(keys, std::string(toString(value)));
}

bool GlimmetSettings::windowInteractionsEnabled() const {
    static const Keys keys(windowInteractionsEnabledKey);
    return defaults_.boolValue(keys.canonical);
}
void GlimmetSettings::setWindowInteractionsEnabled(bool value) {
    static const Keys keys(windowInteractionsEnabledKey);
    setCanonical(keys, value);
}

}  // namespace glimmets
