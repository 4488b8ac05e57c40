#pragma once

#include <optional>
#include <string_view>

namespace glimmets {

// Which zombie a survivor turns into.
namespace SurvivorZombieConversion {
// "survivor-scout" becomes "zombie-rusher", "survivor-scrapper" becomes "zombie-shambler"; none for
// any other id.
constexpr std::optional<std::string_view> zombieSpeciesId(std::string_view survivorSpeciesId) {
    if (survivorSpeciesId == "survivor-scout") return std::string_view("zombie-rusher");
    if (survivorSpeciesId == "survivor-scrapper") return std::string_view("zombie-shambler");
    return std::nullopt;
}
}  // namespace SurvivorZombieConversion

}  // namespace glimmets
