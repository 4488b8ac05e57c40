/*
 * Keeps id-keyed snapshots of Monkeys and Banana Trees plus a Monkey-to-tree reservation map, and
 * reconciles them in refreshReservations. Callers feed snapshots through upsert or
 * replaceParticipants, then call refreshReservations. It first drops each reservation whose Monkey
 * is no longer eligible, whose tree is missing or not present, or whose screens differ. It then
 * gives each Monkey that may acquire one, and has none, the nearest free tree through
 * nearestTreeId. The remove and cancel calls edit the reservation map directly, outside a refresh.
 */
#include "Characters/BananaTree/MonkeyBananaTreeInteraction.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// A reservation may still name a Monkey or tree that is no longer in the maps; the next refresh
// drops it because reservationHolds fails on a missing id.
void MonkeyBananaTreeInteraction::replaceParticipants(const std::vector<MonkeyBananaParticipant>& monkeys,
                                                      const std::vector<BananaTreeParticipant>& trees) {
    monkeys_.clear();
    for (const auto& monkey : monkeys) monkeys_[monkey.id] = monkey;
    trees_.clear();
    for (const auto& tree : trees) trees_[tree.id] = tree;
}

void MonkeyBananaTreeInteraction::removeMonkey(std::uint64_t id) {
    monkeys_.erase(id);
    // Erasing by Monkey id frees the tree for the next refresh.
    reservations_.erase(id);
}

void MonkeyBananaTreeInteraction::removeTree(std::uint64_t id) {
    trees_.erase(id);
    // Reservations are keyed by Monkey, so the holder of this tree has to be found by a scan.
    cancelReservationForTree(id);
}

void MonkeyBananaTreeInteraction::reset() {
    monkeys_.clear();
    trees_.clear();
    reservations_.clear();
}

std::optional<std::uint64_t> MonkeyBananaTreeInteraction::reservation(std::uint64_t monkeyId) const {
    const auto found = reservations_.find(monkeyId);
    if (found == reservations_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::uint64_t> MonkeyBananaTreeInteraction::reservationOwner(std::uint64_t treeId) const {
    // Linear scan over the reservations; it returns the first Monkey found holding the tree.
    for (const auto& [monkey, tree] : reservations_) {
        if (tree == treeId) return monkey;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> MonkeyBananaTreeInteraction::cancelReservation(std::uint64_t monkeyId) {
    const auto found = reservations_.find(monkeyId);
    if (found == reservations_.end()) return std::nullopt;
    const std::uint64_t tree = found->second;
    reservations_.erase(found);
    return tree;
}

std::optional<std::uint64_t> MonkeyBananaTreeInteraction::cancelReservationForTree(std::uint64_t treeId) {
    const std::optional<std::uint64_t> owner = reservationOwner(treeId);
    if (owner) reservations_.erase(*owner);
    return owner;
}

bool MonkeyBananaTreeInteraction::reservationHolds(std::uint64_t monkeyId, std::uint64_t treeId) const {
    const auto monkey = monkeys_.find(monkeyId);
    const auto tree = trees_.find(treeId);
    // Keeping a reservation needs both ids still in the snapshots, an eligible Monkey, a present
    // tree and the same screen. canAcquireReservation and acceptsReservation are not checked here,
    // so an existing pairing survives when those turn false.
    return monkey != monkeys_.end() && monkey->second.isEligible && tree != trees_.end() && tree->second.isPresent &&
           monkey->second.screenId == tree->second.screenId;
}

MonkeyBananaReservationRefresh MonkeyBananaTreeInteraction::refreshReservations() {
    MonkeyBananaReservationRefresh refresh;
    // erase returns the next iterator, which keeps the loop valid while entries are removed.
    for (auto it = reservations_.begin(); it != reservations_.end();) {
        if (reservationHolds(it->first, it->second)) {
            refresh.assignments.push_back({it->first, it->second});
            ++it;
        } else {
            // A dropped Monkey is listed as released for now; if the second pass hands it another
            // tree, it is taken back out of releases.
            refresh.releases.push_back(it->first);
            it = reservations_.erase(it);
        }
    }

    // Trees still held after the first pass are excluded. Each new assignment is added to this
    // set, so no two Monkeys get the same tree in one refresh.
    std::set<std::uint64_t> reserved;
    for (const auto& [monkey, tree] : reservations_) reserved.insert(tree);
    std::vector<const BananaTreeParticipant*> trees;
    trees.reserve(trees_.size());
    // The pointers into trees_ stay valid because that map is not changed during the refresh.
    for (const auto& [id, tree] : trees_) trees.push_back(&tree);

    // The map is ordered by id, so the candidates come in ascending id order.
    for (const auto& [id, monkey] : monkeys_) {
        // A Monkey that kept its reservation is skipped, so it is never moved to a nearer tree.
        if (!monkey.isEligible || !monkey.canAcquireReservation || reservations_.contains(id)) continue;
        const std::optional<std::uint64_t> tree = nearestTreeId(monkey, trees, reserved);
        if (!tree) continue;
        reservations_[id] = *tree;
        reserved.insert(*tree);
        refresh.assignments.push_back({id, *tree});
        // Example: Monkey 4 lost tree 9 to a screen change in the first pass and is given tree 12
        // on its new screen, so it ends up in assignments and not in releases.
        std::erase(refresh.releases, id);
    }
    return refresh;
}

std::optional<std::uint64_t> MonkeyBananaTreeInteraction::nearestTreeId(
    const MonkeyBananaParticipant& monkey, const std::vector<const BananaTreeParticipant*>& trees,
    const std::set<std::uint64_t>& reservedTreeIds) {
    const BananaTreeParticipant* best = nullptr;
    double bestDistance = 0;
    for (const BananaTreeParticipant* tree : trees) {
        if (!tree->acceptsReservation || tree->screenId != monkey.screenId || reservedTreeIds.contains(tree->id)) continue;
        const DesktopPoint offset = tree->position - monkey.position;
        const double distance = std::hypot(offset.x, offset.y);
        // A tree replaces the best when it is nearer by more than 1e-6, or no farther and with a
        // smaller id. Example: trees 7 and 3, both at 100 pt, visited 7 first: tree 3 wins because
        // 100 <= 100 and 3 < 7. Visited 3 first, tree 7 fails on 7 < 3.
        if (!best || (distance <= bestDistance && (bestDistance - distance > 1e-6 || tree->id < best->id))) {
            best = tree;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return best->id;
}

}  // namespace glimmets
