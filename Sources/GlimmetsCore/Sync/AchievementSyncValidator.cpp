/*
 * Checks a snapshot from another device and builds the accepted copy, stopping at the first fault.
 * Header fields come first: schema version, non-negative generation and revision, and the record
 * count. Each record in turn then has its id checked as a member token, its unlock date checked
 * against the window, and its shape checked by `issue`. Only after that is it looked up in the
 * definitions. Unknown ids are kept aside in `preservedUnknown`, and known ones must match their
 * definition's merge class.
 */
#include "AchievementSyncValidator.h"

#include "AchievementSyncDefinitionIndex.h"

namespace glimmets::AchievementSyncValidator {

namespace {

using Reason = AchievementSyncRejection::Reason;

// Shape limits for counter and set records; any other kind has none here. For a counter, the actor
// count is tested first, then each contribution for a negative value, and then the total, which
// `contributionTotal` reports empty when it cannot be summed.
std::optional<Reason> issue(const AchievementSyncProgress& record) {
    if (const auto* counter = record.asCounter()) {
        if (static_cast<std::int64_t>(counter->contributions.size()) > AchievementSyncMerge::actorLimit) {
            return Reason::actorOverflow;
        }
        for (const auto& [actor, count] : counter->contributions) {
            if (count < 0) return Reason::negativeContribution;
        }
        if (!AchievementSyncMerge::contributionTotal(counter->contributions)) return Reason::contributionOverflow;
    } else if (const auto* set = record.asSet()) {
        if (static_cast<std::int64_t>(set->members.size()) > AchievementSyncMerge::memberLimit) {
            return Reason::memberOverflow;
        }
        for (const auto& member : set->members) {
            // A malformed member is reported under the same reason as too many members.
            if (!AchievementSyncMerge::isMemberToken(member)) return Reason::memberOverflow;
        }
    }
    return std::nullopt;
}

// Every reason but the kind mismatch carries an empty id.
AchievementSyncValidation reject(Reason reason) { return AchievementSyncRejection{reason, {}}; }

AchievementDate latestUnlockDate(AchievementDate now) {
    // Saturates instead of overflowing: when `now` lies within the tolerance of the largest date,
    // the limit is the largest date itself.
    const AchievementDate limit = AchievementDate::max() - unlockDateTolerance;
    return now > limit ? AchievementDate::max() : now + unlockDateTolerance;
}

}  // namespace

AchievementSyncValidation validate(const AchievementSyncSnapshot& snapshot,
                                   const std::vector<AchievementDefinition>& definitions, AchievementDate now) {
    if (snapshot.schemaVersion != AchievementSyncSnapshot::currentSchemaVersion) return reject(Reason::unsupportedSchema);
    if (snapshot.resetGeneration < 0) return reject(Reason::invalidGeneration);
    if (snapshot.syncRevision < 0) return reject(Reason::invalidRevision);
    if (static_cast<std::int64_t>(snapshot.progress.size()) > AchievementSyncSnapshot::achievementLimit) {
        return reject(Reason::tooManyAchievements);
    }

    const AchievementSyncDefinitionIndex index(definitions);

    const AchievementDate earliest{earliestUnlockDate};
    // With a tolerance of 86,400 seconds, a date up to one day past `now` is still accepted.
    const AchievementDate latest = latestUnlockDate(now);
    AchievementSyncAccepted accepted;
    accepted.snapshot.resetGeneration = snapshot.resetGeneration;
    accepted.snapshot.syncRevision = snapshot.syncRevision;
    for (const auto& [id, record] : snapshot.progress) {
        // Achievement ids must pass the same token test as set members.
        if (!AchievementSyncMerge::isMemberToken(id.rawValue)) return reject(Reason::invalidAchievementID);
        const auto date = record.unlockedAt();
        if (date && (*date < earliest || *date > latest)) return reject(Reason::invalidTimestamp);
        // A Boolean record that was never satisfied may not carry an unlock date.
        if (const auto* boolean = record.asBoolean(); boolean && !boolean->onceSatisfied && date) {
            return reject(Reason::invalidTimestamp);
        }
        // Shape limits apply to every record, including ones whose id this build does not define.
        if (const auto reason = issue(record)) return reject(*reason);

        const AchievementDefinition* definition = index.find(id);
        if (definition == nullptr) {
            // An id this build does not define is kept unchanged rather than refused, so it is not
            // lost from the snapshot.
            accepted.preservedUnknown.emplace_hint(accepted.preservedUnknown.end(), id, record);
            continue;
        }
        // A record whose case does not fit its definition's progression fails the whole snapshot
        // and names the id.
        if (record.mergeClass() != AchievementSyncMerge::mergeClass(definition->progression)) {
            return AchievementSyncRejection::progressKindMismatch(id);
        }
        accepted.snapshot.progress.emplace_hint(accepted.snapshot.progress.end(), id, record);
    }
    return accepted;
}

}  // namespace glimmets::AchievementSyncValidator
