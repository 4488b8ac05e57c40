#pragma once

#include "CloudRecordDatabase.h"
#include "Foundation/PreferenceValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glimmets {

// What the cloud transports' `makeDefault` tests and opens. Achievement and companion sync use the same
// tests and the same switch, so both are on or off together.
struct CloudSyncDefaultEnvironment {
    // The information entry that must be the Boolean true for cloud sync to be used at all.
    static constexpr std::string_view enableCloudKitKey = "TuckitGrommlesEnableCloudKit";

    const PreferenceValue::Dictionary* info = nullptr;  // none reads as no entries
    std::string bundleIdentifier;
    std::function<bool()> isPackaged;
    std::function<std::shared_ptr<CloudRecordDatabase>()> openPrivateDatabase;  // may offer none

    // The application bundle's information entries, its identifier, the shell's packaged-program rule,
    // and this computer's private database folder.
    static CloudSyncDefaultEnvironment current();

    // The private database only when, tested in this order, the information entry is the Boolean true,
    // the bundle identifier is not empty, the program is packaged, and a database is offered; otherwise
    // none, and the database is never opened.
    std::shared_ptr<CloudRecordDatabase> enabledDatabase() const;
};

}  // namespace glimmets
