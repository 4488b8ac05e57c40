#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace glimmets {

// Something that happened in the creatures' sky watching; for now the completion of an observation.
struct SpaceActivityEntry {
    std::string eventID;
    std::string observationKind;

    bool operator==(const SpaceActivityEntry&) const = default;
};

// The log of space activity, shared across threads. Keeps the newest `capacity` entries.
class SpaceActivityLog {
public:
    static constexpr std::size_t capacity = 256;

    static SpaceActivityLog& shared();

    void record(SpaceActivityEntry entry);
    std::vector<SpaceActivityEntry> entries() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<SpaceActivityEntry> entries_;
};

}  // namespace glimmets
