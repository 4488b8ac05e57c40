#pragma once

#include "SecureItemStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace glimmets {

// Secure items in memory for tests: keeps items per address, records every call with its thread, and
// answers any operation with a status set in advance instead of doing it.
class FakeSecureItemStore final : public SecureItemStore {
public:
    enum class Operation { copyMatching, update, add, deleteItem };

    struct Call {
        Operation operation;
        SecureItemQuery query;
        std::optional<SecureItemAttributes> attributes;  // update and add
        std::thread::id thread;
    };

    SecureItemCopyResult copyMatching(const SecureItemQuery& query) override;
    std::int32_t update(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t add(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t deleteItem(const SecureItemQuery& query) override;

    // From now on the operation returns this status and changes nothing; none restores normal behaviour.
    void setStatus(Operation operation, std::optional<std::int32_t> status);
    // Plants or reads an item directly, bypassing statuses and the call log.
    void putItem(const SecureItemQuery& query, SecureItemAttributes attributes);
    std::optional<SecureItemAttributes> item(const SecureItemQuery& query) const;
    std::size_t itemCount() const;

    std::vector<Call> calls() const;
    void clearCalls();

private:
    using Key = std::tuple<SecureItemClass, std::string, std::string, bool>;
    static Key keyOf(const SecureItemQuery& query);
    std::optional<std::int32_t> forcedLocked(Operation operation) const;
    void recordLocked(Operation operation, const SecureItemQuery& query, const SecureItemAttributes* attributes);

    mutable std::mutex mutex_;
    std::map<Key, SecureItemAttributes> items_;
    std::map<Operation, std::int32_t> forced_;
    std::vector<Call> calls_;
};

}  // namespace glimmets
