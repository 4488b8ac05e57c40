#pragma once

#include "SecureItemStore.h"

namespace glimmets {

// Secure items in the desktop's Secret Service (through libsecret): one item per address, with the
// attributes "service", "account" and "synchronizable" ("true"/"false") under this application's schema.
// A locked collection is unlocked through the service's own prompt; a refused unlock is reported as a
// status. Items of the Secret Service never leave this computer, which is what the only accessibility
// in use asks for. Calls block (D-Bus, prompts): make them off the main thread.
class SecretServiceSecureItemStore final : public SecureItemStore {
public:
    // The schema name the items carry.
    static constexpr const char* genericPasswordSchema = "com.zentrova.DesktopGlimmets.GenericPassword";

    // Whether a session bus is reachable and offers the Secret Service (running or startable). Starts
    // nothing itself and never makes a session bus of its own.
    static bool isAvailable();

    SecureItemCopyResult copyMatching(const SecureItemQuery& query) override;
    std::int32_t update(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t add(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t deleteItem(const SecureItemQuery& query) override;
};

}  // namespace glimmets
