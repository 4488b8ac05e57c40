#pragma once

#include "AchievementJournalReadModel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// What the journal groups its rows by.
enum class AchievementJournalBrowse { glimmet, pack };
std::string_view toString(AchievementJournalBrowse browse);
std::optional<AchievementJournalBrowse> achievementJournalBrowseFromString(std::string_view raw);

// One heading of the journal and its rows. Identified by `id`: "secret", or a prefix ("glimmet",
// "pack", "unpackaged"), a colon and the ids it stands for joined with "|".
struct AchievementJournalGroup {
    std::string id;
    std::string title;  // empty for the secret group
    std::vector<AchievementJournalItem> items;

    bool operator==(const AchievementJournalGroup&) const = default;
};

// Buckets the journal's rows under headings by creature or by pack. Pure apart from the functions
// it is given.
namespace AchievementJournalGroups {

inline constexpr std::string_view secretGroupID = "secret";

// How species and packs are named and titles ordered. An empty member takes its default: the species'
// or pack's display name from the catalogues (the id itself when they do not list it), the packs that
// hold a species in catalogue order, and an ASCII case-insensitive title order. Views pass their
// locale's collation as `titleOrder` (negative, zero or positive, like strcmp).
struct Naming {
    std::function<std::string(const std::string& speciesId)> speciesTitle;
    std::function<std::vector<std::string>(const std::string& speciesId)> packIDs;
    std::function<std::string(const std::string& packId)> packTitle;
    std::function<int(std::string_view, std::string_view)> titleOrder;
};

// Rows that are locked secrets or name no species go to the secret group, which comes last; the rest
// go to the group of their creatures or packs, one group per distinct set, ordered by title, then by
// id. Rows keep their input order inside a group.
std::vector<AchievementJournalGroup> make(const std::vector<AchievementJournalItem>& rows,
                                          AchievementJournalBrowse browse, const Naming& naming = {});

}  // namespace AchievementJournalGroups

}  // namespace glimmets
