#pragma once

#include "World/AmbientEventCandidate.h"

#include <string>
#include <string_view>

namespace glimmets {

// The solo beats that creatures offer to the rare-life director: each candidate names the one
// creature (by its position-store id) that plays it, is resource-admitted and always taken once chosen.
namespace RareLifeSoloPilot {

inline constexpr std::string_view duvivedUFOThoughtEventID = "duvived.ufoThought";
inline constexpr std::string_view grandsonCheckNoticedEventID = "grandson.checkNoticed";
inline constexpr std::string_view mopsonDuckGagEventID = "mopson.duckGag";
inline constexpr std::string_view dovevaReadingSequenceEventID = "doveva.readingSequence";

inline constexpr std::string_view duvivedOwnerID = "duvived";
inline constexpr std::string_view grandsonOwnerID = "grandson";
inline constexpr std::string_view mopsonOwnerID = "mopson";
inline constexpr std::string_view dovevaOwnerID = "doveva";

// Minor, short cooldown.
AmbientEventCandidate duvivedUFOThoughtCandidate(std::string participantID);
// Minor, short cooldown, in the "grandson.mischief" repeat group.
AmbientEventCandidate grandsonCheckNoticedCandidate(std::string participantID);
// Minor, medium cooldown.
AmbientEventCandidate mopsonDuckGagCandidate(std::string participantID);
// Minor, medium cooldown.
AmbientEventCandidate dovevaReadingSequenceCandidate(std::string participantID);

}  // namespace RareLifeSoloPilot

}  // namespace glimmets
