#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmets {

// A street fighter's pose or beat enumeration as one table: every case in declaration order with its art
// stem and its seconds (a pose's hold time or a beat's duration). Both fighters describe their poses and
// sequences with these tables; the model and the view read stems, times and the next beat from them.
template <class Case>
struct NeonGauntletBeatRow {
    Case value;
    std::string_view stem;
    double seconds = 0;
};

template <class Case, std::size_t Count>
struct NeonGauntletBeatTable {
    std::array<NeonGauntletBeatRow<Case>, Count> rows;

    constexpr const NeonGauntletBeatRow<Case>& row(Case value) const {
        for (const auto& entry : rows) {
            if (entry.value == value) return entry;
        }
        return rows[0];
    }
    constexpr std::string_view stem(Case value) const { return row(value).stem; }
    constexpr double seconds(Case value) const { return row(value).seconds; }
    constexpr Case first() const { return rows[0].value; }
    // The following case; none after the last.
    constexpr std::optional<Case> next(Case value) const {
        for (std::size_t i = 0; i + 1 < Count; ++i) {
            if (rows[i].value == value) return rows[i + 1].value;
        }
        return std::nullopt;
    }
    constexpr std::array<Case, Count> allCases() const {
        std::array<Case, Count> cases{};
        for (std::size_t i = 0; i < Count; ++i) cases[i] = rows[i].value;
        return cases;
    }
    // Every case's seconds added up: a whole sequence's length.
    constexpr double totalSeconds() const {
        double total = 0;
        for (const auto& entry : rows) total += entry.seconds;
        return total;
    }
};

// The clock of one running sequence: the beat and the time spent in it.
template <class Case>
struct NeonGauntletBeatClock {
    Case beat{};
    double elapsed = 0;

    // Adds the time; at the beat's duration the next beat starts at 0 (the excess is dropped). False once
    // the last beat has run out (the clock then stays on the last beat).
    template <std::size_t Count>
    bool advance(const NeonGauntletBeatTable<Case, Count>& table, double deltaTime) {
        return advance(table, deltaTime, [&](Case value) { return table.next(value); });
    }
    // The same along another order of the table's beats: `next` gives the following beat, none after the last.
    template <std::size_t Count, class Next>
    bool advance(const NeonGauntletBeatTable<Case, Count>& table, double deltaTime, Next next) {
        elapsed += deltaTime;
        if (elapsed < table.seconds(beat)) return true;
        elapsed = 0;
        const std::optional<Case> following = next(beat);
        if (!following) return false;
        beat = *following;
        return true;
    }
    template <std::size_t Count>
    void restart(const NeonGauntletBeatTable<Case, Count>& table) {
        beat = table.first();
        elapsed = 0;
    }
};

}  // namespace glimmets
