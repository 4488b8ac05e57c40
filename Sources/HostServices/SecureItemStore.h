#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glimmets {

// Kinds of secure items; the application keeps only generic passwords.
enum class SecureItemClass { genericPassword };

// When an item may be read; the only one used keeps the item on this computer.
enum class SecureItemAccessibility { afterFirstUnlockThisDeviceOnly };

// Which item an operation addresses: class, service, account and the synchronizable flag, all four
// always given, so that an operation never touches an item that is synchronised elsewhere.
struct SecureItemQuery {
    SecureItemClass itemClass = SecureItemClass::genericPassword;
    std::string service;
    std::string account;
    bool synchronizable = false;

    bool operator==(const SecureItemQuery&) const = default;
};

// What a save writes besides the address: the item's bytes and its accessibility.
struct SecureItemAttributes {
    std::string data;
    SecureItemAccessibility accessible = SecureItemAccessibility::afterFirstUnlockThisDeviceOnly;

    bool operator==(const SecureItemAttributes&) const = default;
};

// Results of secure-item calls: 0 for success, itemNotFound when no item matches, and a distinct
// non-zero value for every other failure. Callers pass unknown statuses on unchanged.
namespace SecureItemStatus {
inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t itemNotFound = -25300;
inline constexpr std::int32_t duplicateItem = -25299;
// No secret store answered (the bus or the service went away).
inline constexpr std::int32_t notAvailable = -25291;
// The store is locked and the user refused, or was not asked, to unlock it.
inline constexpr std::int32_t interactionNotAllowed = -25308;
inline constexpr std::int32_t userCanceled = -128;
inline constexpr std::int32_t ioError = -36;
// A stored item could not be read back.
inline constexpr std::int32_t decodeFailed = -26275;
inline constexpr std::int32_t internalError = -26276;
}  // namespace SecureItemStatus

struct SecureItemCopyResult {
    std::int32_t status = SecureItemStatus::itemNotFound;
    std::string data;  // the item's bytes when status is success
};

// A store of small secrets addressed by class, service, account and the synchronizable flag. Calls are
// synchronous and may wait for the user (an unlock prompt): make them away from the main thread.
// Implementations never log item data.
class SecureItemStore {
public:
    virtual ~SecureItemStore() = default;

    // The data of the one item the query matches.
    virtual SecureItemCopyResult copyMatching(const SecureItemQuery& query) = 0;
    // Rewrites the data and accessibility of the existing item; itemNotFound when there is none.
    virtual std::int32_t update(const SecureItemQuery& query, const SecureItemAttributes& attributes) = 0;
    // Adds a new item; duplicateItem when one is already there.
    virtual std::int32_t add(const SecureItemQuery& query, const SecureItemAttributes& attributes) = 0;
    // Removes the item; itemNotFound when there is none.
    virtual std::int32_t deleteItem(const SecureItemQuery& query) = 0;

    // The store of this process, chosen once on first use: the Secret Service when the session bus offers
    // one, otherwise private files in the application's data folder (said once in the log). A Secret
    // Service that later fails or stays locked reports statuses; it never falls back to files.
    static std::shared_ptr<SecureItemStore> processDefault();
    // The choice itself, for a given data folder and probe.
    static std::shared_ptr<SecureItemStore> choose(const std::filesystem::path& dataDirectory,
                                                   const std::function<bool()>& secretServiceAnswers);
};

}  // namespace glimmets
