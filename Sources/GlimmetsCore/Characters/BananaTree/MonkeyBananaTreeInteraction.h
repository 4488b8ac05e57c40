#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// Ids are roster participant ids: never reused, so a creature made where another was freed starts
// without its reservation.
struct MonkeyBananaParticipant {
    std::uint64_t id = 0;
    DesktopPoint position;                // bottom middle of its panel, screen coordinates
    std::string screenId;                 // only compared for equality
    bool isEligible = false;              // may keep a reservation
    bool canAcquireReservation = false;   // may be given a new one

    bool operator==(const MonkeyBananaParticipant&) const = default;
};

struct BananaTreeParticipant {
    std::uint64_t id = 0;
    DesktopPoint position;
    std::string screenId;
    bool isPresent = false;            // may keep a reservation
    bool acceptsReservation = false;   // may be given a new one

    bool operator==(const BananaTreeParticipant&) const = default;
};

struct MonkeyBananaReservationAssignment {
    std::uint64_t monkeyId = 0;
    std::uint64_t treeId = 0;

    bool operator==(const MonkeyBananaReservationAssignment&) const = default;
};

struct MonkeyBananaReservationRefresh {
    std::vector<MonkeyBananaReservationAssignment> assignments;  // every reservation held after the refresh
    std::vector<std::uint64_t> releases;  // Monkeys that lost theirs in the refresh and got no other

    bool operator==(const MonkeyBananaReservationRefresh&) const = default;
};

// The reservation book of Monkeys and Banana Trees: every tree is held by at most one Monkey, every
// Monkey holds at most one tree of its own screen, and new reservations go out greedily in Monkey id
// order to the nearest free tree, so the same desktop always pairs the same way. Its caller rebuilds the
// snapshots every world pass; the maps are ordered by id, which makes every scan deterministic.
class MonkeyBananaTreeInteraction {
public:
    void upsertMonkey(const MonkeyBananaParticipant& monkey) { monkeys_[monkey.id] = monkey; }
    void upsertTree(const BananaTreeParticipant& tree) { trees_[tree.id] = tree; }
    // Replaces both snapshot maps; the reservations wait for the next refresh.
    void replaceParticipants(const std::vector<MonkeyBananaParticipant>& monkeys,
                             const std::vector<BananaTreeParticipant>& trees);
    void removeMonkey(std::uint64_t id);
    void removeTree(std::uint64_t id);
    void reset();

    std::optional<std::uint64_t> reservation(std::uint64_t monkeyId) const;
    std::optional<std::uint64_t> reservationOwner(std::uint64_t treeId) const;
    // Drops a reservation; answers the other party's id.
    std::optional<std::uint64_t> cancelReservation(std::uint64_t monkeyId);
    std::optional<std::uint64_t> cancelReservationForTree(std::uint64_t treeId);
    // The banana was taken: the tree is free again. Answers the tree's id.
    std::optional<std::uint64_t> completeReservation(std::uint64_t monkeyId) { return cancelReservation(monkeyId); }

    // Drops the reservations that no longer hold, then hands the free trees out.
    MonkeyBananaReservationRefresh refreshReservations();

    // The nearest tree accepting a reservation on the Monkey's screen and not in `reservedTreeIds`; an
    // exact tie goes to the smaller id whatever the order of `trees`.
    static std::optional<std::uint64_t> nearestTreeId(const MonkeyBananaParticipant& monkey,
                                                      const std::vector<const BananaTreeParticipant*>& trees,
                                                      const std::set<std::uint64_t>& reservedTreeIds);

    const std::map<std::uint64_t, MonkeyBananaParticipant>& monkeys() const { return monkeys_; }
    const std::map<std::uint64_t, BananaTreeParticipant>& trees() const { return trees_; }
    const std::map<std::uint64_t, std::uint64_t>& reservations() const { return reservations_; }

private:
    bool reservationHolds(std::uint64_t monkeyId, std::uint64_t treeId) const;

    std::map<std::uint64_t, MonkeyBananaParticipant> monkeys_;
    std::map<std::uint64_t, BananaTreeParticipant> trees_;
    std::map<std::uint64_t, std::uint64_t> reservations_;  // Monkey id → tree id
};

}  // namespace glimmets
