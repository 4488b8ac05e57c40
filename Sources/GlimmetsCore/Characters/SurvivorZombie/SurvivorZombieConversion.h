#pragma once

#include <optional>
#include <string_view>

namespace glimmets {

// Which zombie a survivor turns into, and back.
namespace SurvivorZombieConversion {
// "survivor-scout" becomes "zombie-rusher", "survivor-scrapper" becomes "zombie-shambler"; none for
// any other id.
constexpr std::optional<std::string_view> zombieSpeciesId(std::string_view survivorSpeciesId) {
    if (survivorSpeciesId == "survivor-scout") return std::string_view("zombie-rusher");
    if (survivorSpeciesId == "survivor-scrapper") return std::string_view("zombie-shambler");
    return std::nullopt;
}
// The other way round; none for any other id.
constexpr std::optional<std::string_view> survivorSpeciesId(std::string_view zombieSpeciesId) {
    if (zombieSpeciesId == "zombie-rusher") return std::string_view("survivor-scout");
    if (zombieSpeciesId == "zombie-shambler") return std::string_view("survivor-scrapper");
    return std::nullopt;
}
}  // namespace SurvivorZombieConversion

}  // namespace glimmets
