#pragma once

#include "Foundation/Log.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmets {

// Entries that code registers under a unique key, usually during static initialisation of the
// registering file; read afterwards. The first registration of a key wins: a second one is refused,
// so two pieces of code can never silently replace each other's entry. Keys compare exactly.
template <typename Value>
class GlimmetRegistrationTable {
public:
    bool add(std::string key, Value value) {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            if (entry.first == key) return false;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Like add(), but a refused registration is written to the log, naming the table.
    bool addOrLog(std::string key, Value value, std::string_view tableName) {
        std::string name = key;
        if (add(std::move(key), std::move(value))) return true;
        logLine("GlimmetRegistration", std::string(tableName) + ": second registration of " + name + " ignored");
        return false;
    }

    std::optional<Value> find(std::string_view key) const {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            if (entry.first == key) return entry.second;
        }
        return std::nullopt;
    }

    // Every entry in registration order.
    std::vector<std::pair<std::string, Value>> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace glimmets

#define GLIMMETS_REGISTRATION_CONCAT_INNER(a, b) a##b
#define GLIMMETS_REGISTRATION_CONCAT(a, b) GLIMMETS_REGISTRATION_CONCAT_INNER(a, b)

// Runs one registration while the program starts, from the registering file itself:
//     GLIMMETS_REGISTRATION(registerSpecies({.speciesID = "duve", .makeBehavior = …, .makeView = …}))
// Linking keeps such files although nothing calls into them (the app and its tests link the kit
// whole), so a creature's folder is all a new creature touches.
#define GLIMMETS_REGISTRATION(expression)                                                                  \
    namespace {                                                                                            \
    [[maybe_unused]] const bool GLIMMETS_REGISTRATION_CONCAT(glimmetsRegistration_, __COUNTER__) = (expression); \
    }
