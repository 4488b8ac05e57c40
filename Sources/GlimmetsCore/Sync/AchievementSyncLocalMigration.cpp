/*
 * Turns progress earned before this device joined sync into a sync snapshot, and records in the
 * baseline document that this happened. prepare checks the account token, reads the baseline
 * through the access interface and then does one of four things: throws, creates a fresh baseline
 * with a new actor, binds a token, or marks the stored baseline imported. Only the creating and
 * marking paths call snapshot. snapshot uses a definition index to split records into defined and
 * unknown achievements, and map converts each one. Every write comes after the snapshot is built
 * and before the return, so a throwing write reports nothing.
 */
#include "AchievementSyncLocalMigration.h"

#include "AchievementSyncDefinitionIndex.h"

#include <algorithm>

namespace glimmets::AchievementSyncLocalMigration {

namespace {

using Import = AchievementSyncLocalImport;

// One record as sync progress. Only the kind of the rule matters; its events and target do not.
AchievementSyncProgress map(const AchievementProgressRecord& record, const AchievementProgressionRule* rule,
                            const AchievementSyncActorID& actor) {
    // Empty event types are dropped so they never become set members; the set orders and
    // deduplicates the rest.
    AchievementSyncMembers events;
    for (const auto& type : record.completedEventTypes) {
        if (!type.isEmpty()) events.insert(type.rawValue);
    }
    const auto unlockedAt = record.unlockedAt;
    // A counter holds one contribution, from the given actor, and a negative count is clamped to
    // 0, so count -3 becomes {actor: 0}.
    const auto counter = [&] {
        return AchievementSyncProgress::counter({{actor, std::max<std::int64_t>(record.count, 0)}}, unlockedAt);
    };
    // Without a rule the shape is taken from the record itself. Completed events make a set;
    // otherwise a count of 1 or more makes a counter; otherwise the result is a boolean of the
    // unlocked state. For example, no events and count 2 gives counter {actor: 2}.
    if (rule == nullptr) {
        if (!events.empty()) return AchievementSyncProgress::set(std::move(events), unlockedAt);
        if (record.count >= 1) return counter();
        return AchievementSyncProgress::boolean(record.isUnlocked(), unlockedAt);
    }
    switch (rule->kind()) {
        case AchievementProgressionRule::Kind::boolean:
        case AchievementProgressionRule::Kind::anyOf:
            // A positive count also marks a boolean or any-of record as satisfied, even if the
            // record itself was never unlocked.
            return AchievementSyncProgress::boolean(record.isUnlocked() || record.count > 0, unlockedAt);
        case AchievementProgressionRule::Kind::count:
            return counter();
        // All-of falls through to the set of completed events, the same result as a record with
        // events and no rule.
        case AchievementProgressionRule::Kind::allOf:
            break;
    }
    return AchievementSyncProgress::set(std::move(events), unlockedAt);
}

}  // namespace

AchievementSyncAccepted snapshot(const AchievementProgressState& progress,
                                 const std::vector<AchievementDefinition>& definitions,
                                 const AchievementSyncActorID& actor, std::int64_t resetGeneration) {
    const AchievementSyncDefinitionIndex index(definitions);
    // The schema is the snapshot's current version, the sync revision starts at 1, and both maps
    // start empty.
    AchievementSyncAccepted accepted{{AchievementSyncSnapshot::currentSchemaVersion, resetGeneration, 1, {}}, {}};
    for (const auto& [id, record] : progress.records) {
        // Records with an empty id go into neither map.
        if (id.isEmpty()) continue;
        const AchievementDefinition* definition = index.find(id);
        // A defined id lands in the snapshot's progress and an unknown one in preservedUnknown;
        // the rule is passed to map only for defined ids.
        auto& target = definition != nullptr ? accepted.snapshot.progress : accepted.preservedUnknown;
        target.insert_or_assign(id, map(record, definition != nullptr ? &definition->progression : nullptr, actor));
    }
    return accepted;
}

AchievementSyncLocalImport prepare(const AchievementProgressState& progress, const AchievementSyncBaselineAccess& baselineStore,
                                   const std::vector<AchievementDefinition>& definitions,
                                   const std::optional<std::string>& accountToken,
                                   const std::function<AchievementSyncActorID()>& makeActor) {
    // The token is checked before anything is read, so an invalid token leaves the store untouched
    // and reports no baseline.
    if (accountToken && !AchievementSyncActorID::isOpaque(*accountToken)) {
        return {Import::Kind::invalidAccountToken, std::nullopt, std::nullopt};
    }
    const AchievementSyncBaselineRead read = baselineStore.read();
    // A newer schema or a damaged document throws instead of being overwritten by a fresh
    // baseline.
    switch (read.status) {
        case AchievementDocumentReadStatus::unsupportedSchema:
            throw AchievementSyncBaselineError::unsupportedSchema(read.schemaVersion);
        case AchievementDocumentReadStatus::corrupt:
            throw AchievementSyncBaselineError::corrupt();
        // No baseline exists yet, and this is the only path that calls makeActor. The new baseline
        // has reset generation 0, is marked imported and takes the given token, which may be
        // absent.
        case AchievementDocumentReadStatus::missing: {
            const AchievementSyncActorID actor = makeActor();
            AchievementSyncLocalBaseline baseline;
            baseline.actorRawValue = std::string(actor.rawValue());
            baseline.localProgressImported = true;
            baseline.accountToken = accountToken;
            // The snapshot is built before the write. If the write throws, nothing is returned and
            // the next call finds the document still missing and tries again.
            AchievementSyncAccepted accepted = snapshot(progress, definitions, actor, 0);
            baselineStore.write(baseline);
            return {Import::Kind::imported, std::move(accepted), std::move(baseline)};
        }
        case AchievementDocumentReadStatus::ready:
            break;
    }

    const AchievementSyncLocalBaseline& current = read.state;
    // Only two present tokens that differ cause a refusal; if either side has no token, the call
    // goes on.
    if (current.accountToken && accountToken && *current.accountToken != *accountToken) {
        return {Import::Kind::refusedAccountSwitch, std::nullopt, current};
    }
    if (current.localProgressImported) {
        // If no token was given or one is already stored, nothing changes; a stored token is equal
        // to the given one by the check above. Otherwise the token is bound and written, and no
        // new snapshot is made.
        if (!accountToken || current.accountToken) return {Import::Kind::alreadyImported, std::nullopt, current};
        AchievementSyncLocalBaseline bound = current;
        bound.accountToken = accountToken;
        baselineStore.write(bound);
        return {Import::Kind::bound, std::nullopt, std::move(bound)};
    }
    const auto actor = current.actorID();
    // A stored actor id that is not opaque is treated as a corrupt baseline, and only this path
    // needs the actor.
    if (!actor) throw AchievementSyncBaselineError::corrupt();
    AchievementSyncLocalBaseline marked = current;
    marked.localProgressImported = true;
    // An existing token is kept; a missing one takes the given token, which may itself be absent.
    if (!marked.accountToken) marked.accountToken = accountToken;
    baselineStore.write(marked);
    // The snapshot uses the stored actor and reset generation, so progress imported after a reset
    // lands in that generation.
    return {Import::Kind::imported, snapshot(progress, definitions, *actor, current.resetGeneration), std::move(marked)};
}

}  // namespace glimmets::AchievementSyncLocalMigration
