/*
 * Builds achievement events for single-creature feats and classifies any event against a set of
 * known types. Two tables tie payload kinds to catalogue event types: each creature kind to one
 * type, and interactionCommitted to the three interaction types. payloadFits reads both tables, so
 * disposition can flag a payload that belongs to another type before it looks the type up in the
 * known set. identifiesSameOccurrence and interactionSignature give the keys by which an
 * occurrence, or an interaction's cast of creatures, can be matched.
 */
#include "AchievementSemanticEvent.h"

#include "AchievementCatalog.h"

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

using PayloadKind = AchievementEventPayload::Kind;

// The event type that each creature payload belongs to.
const std::array<std::pair<PayloadKind, const AchievementEventType*>, 8> creatureEventTypes{{
    {PayloadKind::paratrooperLanded, &AchievementCatalog::paratrooperLanded},
    {PayloadKind::slimeSplatted, &AchievementCatalog::slimeSplatted},
    {PayloadKind::sleeperLanded, &AchievementCatalog::sleeperLanded},
    {PayloadKind::dragonHatched, &AchievementCatalog::dragonHatched},
    {PayloadKind::dragonBecameAdult, &AchievementCatalog::dragonBecameAdult},
    {PayloadKind::dididaTrexFled, &AchievementCatalog::dididaTrexFled},
    {PayloadKind::ziraMealFinished, &AchievementCatalog::ziraMealFinished},
    {PayloadKind::ameExtendedSwordCompleted, &AchievementCatalog::ameExtendedSwordCompleted},
}};

// The types an interactionCommitted payload fits; the entries point at catalogue types and are
// compared by value on each lookup.
const std::array<const AchievementEventType*, 3> interactionEventTypes{
    &AchievementCatalog::peanutButterJellyTransform, &AchievementCatalog::peanutButterJellySeparate,
    &AchievementCatalog::circusCannonFired};

// Linear scans over the small tables that compare the pointed-to types with ==, so a type built
// elsewhere with equal contents still matches.
bool isInteractionType(const AchievementEventType& type) {
    return std::any_of(interactionEventTypes.begin(), interactionEventTypes.end(),
                       [&](const AchievementEventType* known) { return *known == type; });
}

bool isCreatureType(const AchievementEventType& type) {
    return std::any_of(creatureEventTypes.begin(), creatureEventTypes.end(),
                       [&](const auto& entry) { return *entry.second == type; });
}

// For interactionCommitted and unspecified, which have no table row, this gives a shared
// default-constructed type. payloadFits never reaches here with those two kinds, and each of the
// eight creature kinds finds its own row.
const AchievementEventType& creatureEventType(PayloadKind kind) {
    for (const auto& [entry, type] : creatureEventTypes) {
        if (entry == kind) return *type;
    }
    static const AchievementEventType none;
    return none;
}

// A creature payload fits only its one table type. An unspecified payload fits anything that is
// neither an interaction type nor a creature type. For example, a slimeSplatted payload on the
// dragonHatched type gives false, and so does an unspecified payload on dragonHatched.
bool payloadFits(const AchievementEventPayload& payload, const AchievementEventType& type) {
    switch (payload.kind) {
        case PayloadKind::interactionCommitted:
            return isInteractionType(type);
        case PayloadKind::unspecified:
            return !isInteractionType(type) && !isCreatureType(type);
        default:
            return creatureEventType(payload.kind) == type;
    }
}

// Every factory ends here. The species string becomes primarySpeciesID and there are no related
// species. The payload kind and the type come from the same table row, so the result passes
// payloadFits.
AchievementSemanticEvent creatureEvent(PayloadKind kind, const char* species, AchievementEventID occurrenceID,
                                       AchievementDate occurredAt) {
    return AchievementSemanticEvent{std::move(occurrenceID),
                                    creatureEventType(kind),
                                    occurredAt,
                                    std::string(species),
                                    {},
                                    AchievementEventPayload::of(kind)};
}

}  // namespace

// Each factory passes its own payload kind and species name; both dragon feats report the species
// "dragon".
AchievementSemanticEvent AchievementSemanticEvent::paratrooperLanded(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::paratrooperLanded, "paratrooper", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::slimeSplatted(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::slimeSplatted, "slime", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::sleeperLanded(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::sleeperLanded, "sleeper", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::dragonHatched(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::dragonHatched, "dragon", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::dragonBecameAdult(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::dragonBecameAdult, "dragon", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::dididaTrexFled(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::dididaTrexFled, "didida", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::ziraMealFinished(AchievementEventID id, AchievementDate at) {
    return creatureEvent(PayloadKind::ziraMealFinished, "zira", std::move(id), at);
}
AchievementSemanticEvent AchievementSemanticEvent::ameExtendedSwordCompleted(AchievementEventID id,
                                                                             AchievementDate at) {
    return creatureEvent(PayloadKind::ameExtendedSwordCompleted, "ame", std::move(id), at);
}

// Issues are gathered in a fixed order (identity, type, payload) so that all problems are reported
// together. The known-type lookup runs only for an event with no issues. For example, an empty id
// on a slimeSplatted payload typed dragonHatched yields invalid with emptyIdentity, then
// payloadDoesNotMatchType.
AchievementEventDisposition AchievementSemanticEvent::disposition(
    const std::set<AchievementEventType>& knownTypes) const {
    std::vector<AchievementEventIssue> issues;
    if (id.isEmpty()) issues.push_back(AchievementEventIssue::emptyIdentity);
    if (type.isEmpty()) issues.push_back(AchievementEventIssue::emptySemanticType);
    if (!payloadFits(payload, type)) issues.push_back(AchievementEventIssue::payloadDoesNotMatchType);
    if (!issues.empty()) return AchievementEventDisposition::invalid(std::move(issues));
    if (knownTypes.contains(type)) return AchievementEventDisposition::recognized(type);
    return AchievementEventDisposition::unknown(type);
}

// Checking emptiness on this side alone is enough, since equal ids are then both non-empty; two
// events with empty ids never match.
bool AchievementSemanticEvent::identifiesSameOccurrence(const AchievementSemanticEvent& other) const {
    return !id.isEmpty() && id == other.id;
}

// Participants' instance ids are left out, so the same roles and species give the same signature
// whatever creatures took part and in whatever order.
std::optional<std::string> AchievementSemanticEvent::interactionSignature() const {
    if (payload.kind != PayloadKind::interactionCommitted) return std::nullopt;
    std::vector<std::string> parts;
    parts.reserve(payload.participants.size());
    for (const auto& p : payload.participants) parts.push_back(p.role.rawValue + ":" + p.speciesID);
    // Byte order of UTF-8 is the order of Unicode scalar values.
    std::sort(parts.begin(), parts.end());
    // For example, participants b:x then a:y give "a:y|b:x". Duplicates are kept, and a committed
    // interaction with no participants gives an empty string, not none.
    std::string signature;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) signature += '|';
        signature += parts[i];
    }
    return signature;
}

}  // namespace glimmets
