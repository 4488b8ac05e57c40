/*
 * Holds the managed preferences suite in a process-wide slot guarded by a mutex. current() parses
 * a fresh configuration from that suite on every call. The file also checks the privacy-policy
 * link taken from the build's information entries.
 */
#include "DesktopManagedDeployment.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Foundation/UnicodeText.h"

#include <mutex>

namespace glimmets {

namespace DesktopManagedDeployment {

namespace {
// Function-local statics are created on first use, so no other file's static initialisation can
// run before them.
std::mutex& suiteMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const PreferencesSuite>& installedSuite() {
    static std::shared_ptr<const PreferencesSuite> suite;
    return suite;
}
}  // namespace

void install(std::shared_ptr<const PreferencesSuite> managedSuite) {
    std::lock_guard lock(suiteMutex());
    installedSuite() = std::move(managedSuite);
}

ManagedDeploymentConfiguration current() {
    std::shared_ptr<const PreferencesSuite> suite;
    {
        std::lock_guard lock(suiteMutex());
        // The shared pointer is copied under the lock and parsed outside it. A concurrent install
        // then cannot free the suite in the middle of a read, and the lock is not held while
        // parsing.
        suite = installedSuite();
    }
    return ManagedDeploymentConfiguration::parse(suite ? suite->dictionaryRepresentation() : PreferenceValue::Dictionary{});
}

}  // namespace DesktopManagedDeployment

namespace DesktopPrivacyDataActions {

std::optional<Url> configuredPrivacyPolicyURL(const PreferenceValue::Dictionary& bundleInfo) {
    const auto entry = bundleInfo.find(privacyPolicyInfoKey);
    if (entry == bundleInfo.end() || !entry->second.string()) return std::nullopt;
    const std::string text = trimmingWhitespaceAndNewlines(*entry->second.string());
    if (text.empty()) return std::nullopt;
    std::optional<Url> url = Url::parse(text);
    // The scheme is compared lower-cased, so "HTTPS" passes. "http" or any other scheme gives
    // nothing.
    if (!url || UnicodeText::asciiLowercased(url->scheme()) != "https") return std::nullopt;
    return url;
}

}  // namespace DesktopPrivacyDataActions

}  // namespace glimmets
