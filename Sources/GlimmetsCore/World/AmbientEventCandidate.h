#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

enum class AmbientEventClass { solo, encounter, microScene, environment };
enum class AmbientEventImportance { minor, major };
// `short_` and `long_` carry an underscore only because their raw values are C++ keywords.
enum class AmbientEventCooldownClass { short_, medium, long_, sessionOnce };

std::string_view toString(AmbientEventClass eventClass);
std::optional<AmbientEventClass> ambientEventClassFromString(std::string_view text);
std::string_view toString(AmbientEventImportance importance);
std::optional<AmbientEventImportance> ambientEventImportanceFromString(std::string_view text);
std::string_view toString(AmbientEventCooldownClass cooldownClass);
std::optional<AmbientEventCooldownClass> ambientEventCooldownClassFromString(std::string_view text);

// An ambient event that a creature or coordinator offers to the rare-life director.
struct AmbientEventCandidate {
    // Stable id of the event, e.g. "duvived.ufoThought".
    std::string eventID;
    // At most one candidate per owner survives a decision.
    std::string ownerID;
    AmbientEventClass eventClass = AmbientEventClass::solo;
    // A major event excludes any other major event while it runs.
    AmbientEventImportance importance = AmbientEventImportance::minor;
    AmbientEventCooldownClass cooldownClass = AmbientEventCooldownClass::short_;
    // Events of one group are not picked back to back.
    std::optional<std::string> repeatGroup;
    // The creatures involved; the host finds the creature by the first.
    std::vector<std::string> participantIDs;
    // Chance in 0...1 that the offer is taken; 1 or more means always.
    double authoredOfferChance = 1;
    // False makes the candidate ineligible outright.
    bool resourceAdmitted = true;

    bool operator==(const AmbientEventCandidate&) const = default;
};

// Candidates for exercising the director without creatures: solo, no participants, always offered.
namespace RareLifeSyntheticCandidates {

AmbientEventCandidate minorSolo(std::string eventID, std::string ownerID);
AmbientEventCandidate majorSolo(std::string eventID, std::string ownerID);

}  // namespace RareLifeSyntheticCandidates

}  // namespace glimmets
