/*
 * Builds the production cloud-sync environment and decides from it whether the private record
 * database may be opened at all.
 */
#include "CloudSyncDefaultEnvironment.h"

#include "AppPaths.h"
#include "BundleInfo.h"
#include "DirectoryCloudRecordDatabase.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "ResourceBundle.h"

namespace glimmets {

namespace {

bool isCloudSyncEnabled(const PreferenceValue::Dictionary* info) {
    // A null information dictionary means no entries, so sync is off.
    if (info == nullptr) return false;
    const auto entry = info->find(std::string(CloudSyncDefaultEnvironment::enableCloudKitKey));
    // Only a Boolean counts: the text "true" or a number does not.
    return entry != info->end() && entry->second.isBool() && std::get<bool>(entry->second.storage());
}

}  // namespace

CloudSyncDefaultEnvironment CloudSyncDefaultEnvironment::current() {
    CloudSyncDefaultEnvironment environment;
    environment.info = &BundleInfo::main();
    environment.bundleIdentifier = std::string(GlimmetsBundleIdentifiers::desktopGlimmets);
    // Wrapped in a lambda so the packaged-program check runs only if enabledDatabase gets that
    // far.
    environment.isPackaged = [] { return ResourceBundle::isPackagedProgram(executablePath()); };
    // Captures its own copy of the identifier, so the lambda stays valid after the environment is
    // copied out of this function.
    environment.openPrivateDatabase = [bundleIdentifier = environment.bundleIdentifier] {
        return std::make_shared<DirectoryCloudRecordDatabase>(
            DirectoryCloudRecordDatabase::privateFolder(AppPaths(bundleIdentifier)));
    };
    return environment;
}

std::shared_ptr<CloudRecordDatabase> CloudSyncDefaultEnvironment::enabledDatabase() const {
    // Short-circuit order matters here. An empty isPackaged function is detected before it is
    // called, and openPrivateDatabase runs only after every test has passed.
    if (!isCloudSyncEnabled(info) || bundleIdentifier.empty() || !isPackaged || !isPackaged() || !openPrivateDatabase) {
        return nullptr;
    }
    return openPrivateDatabase();
}

}  // namespace glimmets
