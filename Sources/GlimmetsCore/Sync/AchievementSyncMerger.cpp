/*
 * Merges this device's accepted sync state with a remote one of the same reset generation, record
 * by record, and reports which ids changed and which became unlocked. merge first compares reset
 * generations and returns the newer side untouched when they differ. Otherwise it walks both
 * sorted progress maps in one pass and merges each id with mergeProgress. mergeProgress dispatches
 * on the record's class and keeps the local record when the classes differ or a limit is broken.
 * Unlock dates are the earliest known, or `now` once a rule is met; records of unknown
 * achievements are merged separately without rules or stamping.
 */
#include "AchievementSyncMerger.h"

#include "AchievementSyncDefinitionIndex.h"

#include <algorithm>
#include <limits>

namespace glimmets::AchievementSyncMerger {

namespace {

using Date = std::optional<AchievementDate>;
using Progress = AchievementSyncProgress;

Date earliest(Date a, Date b) {
    if (!a) return b;
    if (!b) return a;
    // An absent date loses to a present one; on equal dates the first argument is kept.
    return *b < *a ? b : a;
}

// Whether a record counts as unlocked under a definition's rule, its date aside.
bool unlockedUnderRule(const Progress& record, const AchievementDefinition& definition) {
    const AchievementProgressionRule& rule = definition.progression;
    switch (rule.kind()) {
        case AchievementProgressionRule::Kind::boolean:
        case AchievementProgressionRule::Kind::anyOf: {
            const auto* boolean = record.asBoolean();
            return boolean != nullptr && boolean->onceSatisfied;
        }
        case AchievementProgressionRule::Kind::count: {
            const auto* counter = record.asCounter();
            if (counter == nullptr) return false;
            const auto total = AchievementSyncMerge::contributionTotal(counter->contributions);
            // The counter total must reach the rule's counted target, or 1 when it has none; a
            // total that overflows counts as not unlocked.
            return total && *total >= rule.countedTarget().value_or(1);
        }
        case AchievementProgressionRule::Kind::allOf: {
            const auto* set = record.asSet();
            if (set == nullptr) return false;
            // Empty required events are ignored, so a rule whose events are all empty never
            // unlocks. For example, required {a, b} with members {a} stays locked.
            bool anyRequired = false;
            for (const auto& event : rule.events()) {
                if (event.isEmpty()) continue;
                anyRequired = true;
                if (!set->members.contains(event.rawValue)) return false;
            }
            return anyRequired;
        }
    }
    return false;
}

bool isUnlocked(const Progress* record, const AchievementDefinition* definition) {
    // Without a definition there is no rule, so nothing counts as unlocked.
    return record != nullptr && definition != nullptr && unlockedUnderRule(*record, *definition);
}

bool wasUnlocked(const Progress* record, const AchievementDefinition& definition) {
    if (record == nullptr) return false;
    // A local record counts as unlocked when it has a stored date or meets the rule; a missing
    // local record was never unlocked.
    return record->unlockedAt() || unlockedUnderRule(*record, definition);
}

// A merged counter or set keeps the earlier known date; without one it is stamped `now` once unlocked.
Progress withMergedDate(Progress merged, Date localDate, Date remoteDate, const AchievementDefinition* definition,
                        AchievementDate now) {
    // The earliest known date is kept even if the merged value does not meet the rule.
    if (const Date date = earliest(localDate, remoteDate)) {
        merged.setUnlockedAt(date);
    } else if (isUnlocked(&merged, definition)) {
        merged.setUnlockedAt(now);
    }
    return merged;
}

// A record only the remote side has, with its date completed once it is unlocked.
Progress adopted(const Progress& remote, const AchievementDefinition* definition, AchievementDate now) {
    Progress record = remote;
    // A remote record that already has a date is kept as it is.
    if (record.unlockedAt()) return record;
    const auto* boolean = record.asBoolean();
    // A boolean relies on its own flag, while other classes need the definition's rule; a record
    // that qualifies gets `now` as its date.
    if (boolean != nullptr ? boolean->onceSatisfied : isUnlocked(&record, definition)) record.setUnlockedAt(now);
    return record;
}

Progress mergeProgress(const Progress* local, const Progress* remote, const AchievementDefinition* definition,
                       AchievementDate now) {
    if (remote == nullptr) return *local;
    if (local == nullptr) return adopted(*remote, definition, now);
    // Records of different classes are not combined, and the local one stands.
    if (local->mergeClass() != remote->mergeClass()) return *local;

    if (const auto* l = local->asBoolean()) {
        const auto* r = remote->asBoolean();
        const bool satisfied = AchievementSyncMerge::mergeBoolean(l->onceSatisfied, r->onceSatisfied);
        // The unsatisfied result is built from false alone, without either side's date.
        if (!satisfied) return Progress::boolean(false);
        // A satisfied merge takes the earlier date, or `now` when neither side has one.
        return Progress::boolean(true, earliest(l->unlockedAt, r->unlockedAt).value_or(now));
    }
    if (const auto* l = local->asCounter()) {
        const auto* r = remote->asCounter();
        auto merged = AchievementSyncMerge::mergeContributions(l->contributions, r->contributions);
        // A merge past actorLimit is abandoned, and the local record is returned unchanged.
        if (!merged) return *local;
        return withMergedDate(Progress::counter(std::move(*merged)), l->unlockedAt, r->unlockedAt, definition, now);
    }
    // Both records are sets here, since the class check above matched them and the boolean and
    // counter cases have returned.
    const auto* l = local->asSet();
    const auto* r = remote->asSet();
    auto merged = AchievementSyncMerge::mergeMembers(l->members, r->members);
    if (!merged) return *local;
    return withMergedDate(Progress::set(std::move(*merged)), l->unlockedAt, r->unlockedAt, definition, now);
}

// Records of achievements this build does not know: merged by case alone, never stamped.
AchievementSyncProgressMap mergePreserved(const AchievementSyncProgressMap& local,
                                          const AchievementSyncProgressMap& remote) {
    // Starts from the local map: ids found only remotely are copied in, and a mismatched class
    // keeps the local record.
    AchievementSyncProgressMap merged = local;
    for (const auto& [id, r] : remote) {
        const auto found = merged.find(id);
        if (found == merged.end()) {
            merged.emplace(id, r);
            continue;
        }
        Progress& a = found->second;
        if (a.mergeClass() != r.mergeClass()) continue;
        const Date date = earliest(a.unlockedAt(), r.unlockedAt());
        if (const auto* boolean = a.asBoolean()) {
            const bool satisfied = boolean->onceSatisfied || r.asBoolean()->onceSatisfied;
            // A boolean keeps the date only when satisfied. Counters and sets take the earliest
            // date with no rule check, and a merge past a limit leaves the local record.
            a = Progress::boolean(satisfied, satisfied ? date : std::nullopt);
        } else if (const auto* counter = a.asCounter()) {
            if (auto c = AchievementSyncMerge::mergeContributions(counter->contributions, r.asCounter()->contributions)) {
                a = Progress::counter(std::move(*c), date);
            }
        } else if (auto s = AchievementSyncMerge::mergeMembers(a.asSet()->members, r.asSet()->members)) {
            a = Progress::set(std::move(*s), date);
        }
    }
    return merged;
}

std::int64_t nextRevision(std::int64_t local, std::int64_t remote, bool changed) {
    const std::int64_t larger = std::max(local, remote);
    // An unchanged merge keeps the larger revision, and a change adds 1 unless that would
    // overflow. For example, local 4 and remote 7 give 8 when changed and 7 when not, and the
    // maximum value stays the maximum.
    return changed && larger < std::numeric_limits<std::int64_t>::max() ? larger + 1 : larger;
}

}  // namespace

AchievementSyncSnapshotMerge merge(const AchievementSyncAccepted& local, const AchievementSyncAccepted& remote,
                                   const std::vector<AchievementDefinition>& definitions, AchievementDate now) {
    if (local.snapshot.resetGeneration != remote.snapshot.resetGeneration) {
        // Different generations are not merged. Local 2 against remote 3 returns the remote side
        // exactly as received.
        const bool remoteIsNewer = remote.snapshot.resetGeneration > local.snapshot.resetGeneration;
        return AchievementSyncKeptNewerGeneration{remoteIsNewer ? remote : local};
    }

    const AchievementSyncDefinitionIndex index(definitions);

    const AchievementSyncProgressMap& localProgress = local.snapshot.progress;
    const AchievementSyncProgressMap& remoteProgress = remote.snapshot.progress;
    AchievementSyncMergeProduct product;
    AchievementSyncProgressMap& merged = product.accepted.snapshot.progress;

    // Walking the union of ids in ascending order keeps both lists sorted.
    auto l = localProgress.begin();
    auto r = remoteProgress.begin();
    while (l != localProgress.end() || r != remoteProgress.end()) {
        // On equal ids both flags are true and the two records merge together; otherwise only the
        // side with the smaller id is taken and advanced.
        const bool takeLocal = r == remoteProgress.end() || (l != localProgress.end() && l->first <= r->first);
        const bool takeRemote = l == localProgress.end() || (r != remoteProgress.end() && r->first <= l->first);
        const AchievementID& id = takeLocal ? l->first : r->first;
        const Progress* localRecord = takeLocal ? &l->second : nullptr;
        const Progress* remoteRecord = takeRemote ? &r->second : nullptr;
        const AchievementDefinition* definition = index.find(id);

        const Progress& record =
            merged.emplace_hint(merged.end(), id, mergeProgress(localRecord, remoteRecord, definition, now))->second;
        // An id counts as changed when it was not local before or its merged value differs from
        // the local one.
        if (localRecord == nullptr || record != *localRecord) product.changedProgressIDs.push_back(id);
        // A newly unlocked id needs a definition, a local record with neither a date nor a met
        // rule, and a merged record that meets the rule.
        if (definition != nullptr && !wasUnlocked(localRecord, *definition) && isUnlocked(&record, definition)) {
            product.newlyUnlockedIDs.push_back(id);
        }
        if (takeLocal) ++l;
        if (takeRemote) ++r;
    }

    product.accepted.preservedUnknown = mergePreserved(local.preservedUnknown, remote.preservedUnknown);
    // Changes to unknown achievements' records also count as a change and so raise the revision.
    const bool changed = !product.changedProgressIDs.empty() || product.accepted.preservedUnknown != local.preservedUnknown;
    // The schema and generation are the local ones; the generations are equal by this point.
    product.accepted.snapshot.schemaVersion = local.snapshot.schemaVersion;
    product.accepted.snapshot.resetGeneration = local.snapshot.resetGeneration;
    product.accepted.snapshot.syncRevision = nextRevision(local.snapshot.syncRevision, remote.snapshot.syncRevision, changed);
    return product;
}

}  // namespace glimmets::AchievementSyncMerger
