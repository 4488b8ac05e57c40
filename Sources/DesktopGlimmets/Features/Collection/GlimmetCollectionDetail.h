#pragma once

#include "GlimmetCollectionViewModels.h"

#ifndef Q_MOC_RUN
#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Collection/DesktopGlimmetDetailCard.h"
#include "Collection/GlimmetCollectionSection.h"
#endif

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The card the detail sheet presents: the row as it stood on its shelf, and the pack line under the title.
struct GlimmetCollectionDetailSelection {
    GlimmetCollectionItem item;
    std::optional<std::string> packName;

    // One selection per row, whatever shelf it was opened from.
    const std::string& identity() const { return item.rowKey; }
    bool operator==(const GlimmetCollectionDetailSelection&) const = default;
};

// Which species' card the My Collection pane shows and the cards Back returns to, with the rules by
// which a card opens (from a row, on request, through a related link) and is built from the shelves as
// published and the user's achievement progress. It decides; the sheet draws. Main thread only.
class GlimmetCollectionDetail final {
public:
    using Selection = GlimmetCollectionDetailSelection;

    struct Environment {
        // The achievement progress document (default: the desktop's, in the user's data folder).
        std::function<std::filesystem::path()> progressFile;
        // Default: the authored achievements.
        std::optional<std::vector<AchievementDefinition>> definitions;
    };

    explicit GlimmetCollectionDetail(const GlimmetCollectionShelfModel& shelf, Environment environment = {});

    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    // Told after every change of the selection or the history.
    std::function<void()> onChange;

    const std::optional<Selection>& selection() const { return selection_; }
    // Cards Back returns to, the most recent last.
    const std::vector<Selection>& history() const { return history_; }

    // The row's detail button. Opens, with the history emptied, when a card can be made for the row
    // as it stands (no discoveries, progress or desktop presence asked); false when none can.
    bool openFromRow(const GlimmetCollectionItem& row, const GlimmetCollectionSection& shelf);
    // A detail request taken from the shelf model: the first row with exactly this species id, when
    // the id is on the shelves; else nothing.
    bool openRequested(const std::string& speciesId);
    // A related creature: its row as the shelves now stand, the current card pushed for Back.
    bool openRelated(const std::string& speciesId);
    bool back();
    // No card; the history goes with it.
    void close();

    // The first row with the species id that is not hidden, shelves and rows in order, with its pack name.
    std::optional<Selection> shelfMatch(const std::string& speciesId) const;
    // The pack line of a row: the title of its first shelf when that is a pack shelf, else the first
    // pack of the catalogue that lists the species; none when no shelf holds the row.
    std::optional<std::string> packName(const GlimmetCollectionItem& item) const;
    // The pack line of a row on a given shelf.
    static std::optional<std::string> packName(const GlimmetCollectionItem& item, const GlimmetCollectionSection& shelf);

    // Whether the On Desktop shelf holds the species.
    bool isOnDesktop(const std::string& speciesId) const;
    // The card as the shelves and the progress document stand now; reads the document once.
    std::optional<DesktopGlimmetDetailCard> card(const Selection& selection) const;
    // The card's related links that a shelf still offers, as the rows they open.
    std::vector<Selection> relatedRows(const DesktopGlimmetDetailCard& card) const;
    // The progress state when the document reads as ready; none when missing, newer or corrupt.
    std::optional<AchievementProgressState> readProgress() const;
    std::size_t progressReadCount() const { return progressReads_; }
    std::filesystem::path progressFile() const;

private:
    void set(std::optional<Selection> selection, std::vector<Selection> history);

    const GlimmetCollectionShelfModel& shelf_;
    Environment environment_;
    std::optional<Selection> selection_;
    std::vector<Selection> history_;
    mutable std::size_t progressReads_ = 0;
};

}  // namespace glimmets
