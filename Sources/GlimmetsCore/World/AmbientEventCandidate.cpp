/*
 * Converts the three ambient-event enums to and from their raw text through one name table each,
 * and builds synthetic solo candidates. Each `toString` looks its case up in its table. Each
 * `FromString` function returns an optional case for the given text. The synthetic factories share
 * one helper that fills the candidate fields apart from the ids, the importance, the cooldown
 * class and the repeat group.
 */
#include "World/AmbientEventCandidate.h"

#include "Foundation/RawValueTable.h"

#include <utility>

namespace glimmets {

namespace {

// The names are listed in the enum's declaration order, one per case.
constexpr RawValueNames<AmbientEventClass, 4> classNames{"solo", "encounter", "microScene", "environment"};

constexpr RawValueNames<AmbientEventImportance, 2> importanceNames{"minor", "major"};

// The text forms are "short" and "long", without the underscore that the enum cases need.
constexpr RawValueNames<AmbientEventCooldownClass, 4> cooldownClassNames{"short", "medium", "long", "sessionOnce"};

// Aggregate order follows the struct: ids, class, importance, cooldown class, repeat group, an
// empty participant list, an offer chance of 1.0 and resource admission set to true. The candidate
// therefore names no creature and is always offered.
AmbientEventCandidate syntheticSolo(std::string eventID, std::string ownerID, AmbientEventImportance importance,
                                    AmbientEventCooldownClass cooldownClass, std::string repeatGroup) {
    return {std::move(eventID), std::move(ownerID), AmbientEventClass::solo, importance, cooldownClass,
            std::move(repeatGroup), {}, 1.0, true};
}

}  // namespace

std::string_view toString(AmbientEventClass eventClass) { return rawValueOf(classNames, eventClass); }

std::optional<AmbientEventClass> ambientEventClassFromString(std::string_view text) {
    return caseForRawValue(classNames, text);
}

std::string_view toString(AmbientEventImportance importance) { return rawValueOf(importanceNames, importance); }

std::optional<AmbientEventImportance> ambientEventImportanceFromString(std::string_view text) {
    return caseForRawValue(importanceNames, text);
}

std::string_view toString(AmbientEventCooldownClass cooldownClass) {
    return rawValueOf(cooldownClassNames, cooldownClass);
}

std::optional<AmbientEventCooldownClass> ambientEventCooldownClassFromString(std::string_view text) {
    return caseForRawValue(cooldownClassNames, text);
}

// Every `minorSolo` candidate shares the group "synthetic.minor", so two of them count as one
// repeat group.
AmbientEventCandidate RareLifeSyntheticCandidates::minorSolo(std::string eventID, std::string ownerID) {
    return syntheticSolo(std::move(eventID), std::move(ownerID), AmbientEventImportance::minor,
                         AmbientEventCooldownClass::short_, "synthetic.minor");
}

// Major candidates get a medium cooldown and a group separate from the minor ones.
AmbientEventCandidate RareLifeSyntheticCandidates::majorSolo(std::string eventID, std::string ownerID) {
    return syntheticSolo(std::move(eventID), std::move(ownerID), AmbientEventImportance::major,
                         AmbientEventCooldownClass::medium, "synthetic.major");
}

}  // namespace glimmets
