/*
 * Picks the secure item store. It uses the Secret Service when the given probe answers true, and
 * otherwise logs that items go to private files and returns a file store under the data directory.
 * `processDefault` makes that choice once per process in a function-local static and returns the
 * same shared store afterwards.
 */
#include "SecureItemStore.h"

#include "AppPaths.h"
#include "FileSecureItemStore.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "SecretServiceSecureItemStore.h"
#include "SystemLog.h"

namespace glimmets {

std::shared_ptr<SecureItemStore> SecureItemStore::choose(const std::filesystem::path& dataDirectory,
                                                         const std::function<bool()>& secretServiceAnswers) {
    // A null probe counts as "no Secret Service", which forces the file store.
    if (secretServiceAnswers && secretServiceAnswers()) return std::make_shared<SecretServiceSecureItemStore>();
    const auto folder = FileSecureItemStore::defaultFolder(dataDirectory);
    SystemLog::write("SecureItemStore",
                     "no Secret Service on the session bus; secure items are kept in private files in " + folder.string());
    return std::make_shared<FileSecureItemStore>(folder);
}

std::shared_ptr<SecureItemStore> SecureItemStore::processDefault() {
    // The probe, which blocks on D-Bus, runs only on the first call.
    static const std::shared_ptr<SecureItemStore> store =
        choose(AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets)).dataDirectory(),
               SecretServiceSecureItemStore::isAvailable);
    return store;
}

}  // namespace glimmets
