#pragma once

#include "GlimmetCollectionViewModels.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Collection/GlimmetCollectionLocale.h"
#include "Collection/GlimmetCollectionSection.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace glimmets {

class GlimmetCollectionAccountBanner;
class GlimmetCollectionDetail;
class GlimmetCollectionDetailSheet;
class GlimmetCollectionEmptyState;
class GlimmetCollectionRow;
class GlimmetCollectionSearchRow;
class GlimmetCollectionSectionCollapseStore;
class GlimmetCollectionSectionHeader;
class GlimmetCollectionShelfBlock;
class GlimmetCollectionShelfControls;
class GlimmetCollectionSurpriseCaption;
class GlimmetDeskSetCard;

// The My Collection pane: above its shelves the account banner, the search field, the filter and sort
// pickers with Surprise Me and its caption, and the desk-set card; then the user's creatures on
// shelves of rows under headers that fold them, each row with its icon, name, status, star and its
// one trailing control (Show and Curiolog, Retry, or a caption), or the empty state when no shelf is
// left. It keeps no state of its own beyond its widgets: it renders the shelf and search models and
// the folded shelves on every change and hands every action to a closure. Rows are kept by `rowKey`
// across renders, so a row's widgets (its loaded icon included) live as long as the row; a row is built
// when it first comes near the visible part of the list or is asked for (`row`). Main thread only.
class GlimmetCollectionView final : public QWidget {
public:
    struct Actions {
        std::function<void(const std::string& speciesId)> onSpawn;
        std::function<void(const std::string& speciesId)> onCuriolog;
        std::function<void(const std::string& speciesId)> onToggleFavorite;
        std::function<void(const std::string& speciesId)> onContentPackRetry;
        std::function<void(const std::string& name)> onCreateDeskSet;
        std::function<void(const std::string& id, const std::string& name)> onRenameDeskSet;
        std::function<void(const std::string& id)> onReplaceDeskSetMembers;
        std::function<void(const std::string& id)> onDeleteDeskSet;
        std::function<std::string(const std::string& id)> onRestoreDeskSet;
        std::function<std::string()> onSurpriseMe;
        std::function<void()> onSignIn;
        std::function<void()> onSignOut;
    };

    // The pane's blocks besides the shelves, in display order: those above the shelves, then the empty
    // state, which stands where the shelves would. The surprise caption and the empty state are shown
    // only while they have something to say.
    enum class Slot { accountBanner, searchRow, shelfControls, surpriseCaption, deskSetCard, emptyState };
    static constexpr std::size_t slotCount = 6;

    GlimmetCollectionView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                          GlimmetDeskSetEditorState& deskSetEditor, const GlimmetControlCenterLayoutState& layout,
                          GlimmetCollectionSectionCollapseStore& sectionCollapse, Actions actions,
                          GlimmetCollectionLocale locale, QWidget* parent = nullptr);
    ~GlimmetCollectionView() override;

    // The shelves to show: the shelf model narrowed by the filter, sorted, then searched.
    std::vector<GlimmetCollectionSection> filteredSections() const;

    QWidget* slot(Slot slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    // The detail card of a row. The row's detail button calls it with the row and its shelf; a detail
    // request of the shelf model calls it with the species id. Both open the pane's detail sheet.
    std::function<void(const GlimmetCollectionItem& row, const GlimmetCollectionSection& shelf)> openRowDetail;
    std::function<void(const std::string& speciesId)> openRequestedDetail;
    // Takes the shelf model's detail request, if any: clears it, then asks for the card.
    void takeRequestedDetail();

    // The card the detail sheet shows, and the sheet.
    GlimmetCollectionDetail& detail() const { return *detail_; }
    GlimmetCollectionDetailSheet* detailSheet() const { return detailSheet_; }

    const Actions& actions() const { return actions_; }
    GlimmetCollectionShelfModel& shelf() const { return shelf_; }
    GlimmetCollectionSearchModel& search() const { return search_; }
    GlimmetDeskSetEditorState& deskSetEditor() const { return deskSetEditor_; }
    GlimmetCollectionSectionCollapseStore& sectionCollapse() const { return sectionCollapse_; }
    const GlimmetCollectionLocale& locale() const { return locale_; }

    // The parts above the shelves.
    GlimmetCollectionAccountBanner* accountChromeBanner() const { return accountBanner_; }
    GlimmetCollectionSearchRow* searchField() const { return searchRow_; }
    GlimmetCollectionShelfControls* shelfControls() const { return shelfControls_; }
    GlimmetCollectionSurpriseCaption* surpriseCaption() const { return surpriseCaption_; }
    GlimmetDeskSetCard* deskSetBlock() const { return deskSetCard_; }
    GlimmetCollectionEmptyState* emptySearchState() const { return emptyState_; }

    // What is on screen, for the window and its tests.
    std::vector<std::string> shownShelfIds() const;
    std::vector<std::string> shownRowKeys(const std::string& shelfId) const;
    QWidget* shelfBlock(const std::string& shelfId) const;
    GlimmetCollectionSectionHeader* sectionHeader(const std::string& shelfId) const;
    QWidget* row(const std::string& shelfId, const std::string& rowKey) const;
    QScrollArea* scrollArea() const { return scrollArea_; }
    int renderCount() const { return renderCount_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    // Builds the rows near the visible part of the list (now, or once the current event is done).
    void buildVisibleRows();
    void scheduleRowBuild();
    GlimmetCollectionShelfBlock* shownBlock(const std::string& shelfId) const;

    GlimmetCollectionShelfModel& shelf_;
    GlimmetCollectionSearchModel& search_;
    GlimmetDeskSetEditorState& deskSetEditor_;
    const GlimmetControlCenterLayoutState& layout_;
    GlimmetCollectionSectionCollapseStore& sectionCollapse_;
    std::uint64_t sectionCollapseObserver_ = 0;
    Actions actions_;
    GlimmetCollectionLocale locale_;
    GlimmetCollectionAccountBanner* accountBanner_ = nullptr;
    GlimmetCollectionSearchRow* searchRow_ = nullptr;
    GlimmetCollectionShelfControls* shelfControls_ = nullptr;
    GlimmetCollectionSurpriseCaption* surpriseCaption_ = nullptr;
    GlimmetDeskSetCard* deskSetCard_ = nullptr;
    GlimmetCollectionEmptyState* emptyState_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    std::array<QWidget*, slotCount> slots_{};
    QWidget* shelfList_ = nullptr;
    QVBoxLayout* shelfListLayout_ = nullptr;
    // Every shelf met so far; those not in `shownShelfIds_` are hidden.
    std::map<std::string, GlimmetCollectionShelfBlock*, std::less<>> blocks_;
    std::unique_ptr<GlimmetCollectionDetail> detail_;
    GlimmetCollectionDetailSheet* detailSheet_ = nullptr;
    std::vector<std::string> shownShelfIds_;
    int renderCount_ = 0;
    bool rowBuildPending_ = false;
};

}  // namespace glimmets
