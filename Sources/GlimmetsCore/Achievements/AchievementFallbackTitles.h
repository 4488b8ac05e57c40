#pragma once

#include "AchievementIdentity.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// English titles shown where no localised achievement title is at hand: fixed ones for the eleven
// well-known achievements, and for every other one a title made from its dotted name.
namespace AchievementFallbackTitles {

// The fixed title of a well-known achievement ("paratrooper.repeatedLanding" is "Repeated Landing").
std::optional<std::string> knownTitle(const AchievementID& id);

// The last "."-separated piece of the name (the whole name when it has none), split into words at
// "-" and where a lower-case letter meets an upper-case one, each word capitalised (first letter upper
// case, the rest lower case) and joined with single spaces: "circus.firstCannonFire" gives
// "First Cannon Fire", "zira.snack-time" gives "Snack Time". Letter cases change for ASCII only.
std::string derivedTitle(std::string_view name);

// The fixed title when there is one, else the title derived from the id.
std::string title(const AchievementID& id);

// The journal's title for an achievement whose title key has no translation: the fixed title when
// there is one, else the title derived from the key without its "achievement." and ".title" parts
// ("achievement.circus.firstCannonFire.title" gives "First Cannon Fire"); the bare id when nothing of
// the key is left.
std::string title(const AchievementID& id, const LocalizedContentID& titleKey);

}  // namespace AchievementFallbackTitles

}  // namespace glimmets
