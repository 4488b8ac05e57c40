#pragma once

#include "GlimmetCollectionViewModels.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Collection/GlimmetCollectionLocale.h"
#include "Collection/GlimmetCollectionSection.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace glimmets {

class GlimmetCollectionShelfBlock;
class GlimmetCollectionRow;

// The My Collection pane: the user's creatures on shelves of rows, each row with its icon, name,
// status, star and its one trailing control (Show and Curiolog, Retry, or a caption). It keeps no
// state of its own beyond its widgets: it renders the shelf and search models on every change and
// hands every action to a closure. Rows are kept by `rowKey` across renders, so a row's widgets (its
// loaded icon included) live as long as the row. Main thread only.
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

    // The blocks above the shelves, in display order. Each is an empty, hidden container until its
    // part fills its layout and shows it.
    enum class Slot { accountBanner, searchRow, shelfControls, surpriseCaption, deskSetCard, emptyState };
    static constexpr std::size_t slotCount = 6;

    GlimmetCollectionView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                          GlimmetDeskSetEditorState& deskSetEditor, const GlimmetControlCenterLayoutState& layout,
                          Actions actions, GlimmetCollectionLocale locale, QWidget* parent = nullptr);
    ~GlimmetCollectionView() override;

    // The shelves to show: the shelf model narrowed by the filter, sorted, then searched.
    std::vector<GlimmetCollectionSection> filteredSections() const;

    QWidget* slot(Slot slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    // The detail card of a row (given by the card's part). The row's detail button calls it with the
    // row and its shelf; a detail request of the shelf model calls it with the species id.
    std::function<void(const GlimmetCollectionItem& row, const GlimmetCollectionSection& shelf)> openRowDetail;
    std::function<void(const std::string& speciesId)> openRequestedDetail;
    // Takes the shelf model's detail request, if any: clears it, then asks for the card.
    void takeRequestedDetail();

    const Actions& actions() const { return actions_; }
    GlimmetCollectionShelfModel& shelf() const { return shelf_; }
    GlimmetCollectionSearchModel& search() const { return search_; }
    GlimmetDeskSetEditorState& deskSetEditor() const { return deskSetEditor_; }

    // What is on screen, for the window and its tests.
    std::vector<std::string> shownShelfIds() const;
    std::vector<std::string> shownRowKeys(const std::string& shelfId) const;
    QWidget* shelfBlock(const std::string& shelfId) const;
    QWidget* row(const std::string& shelfId, const std::string& rowKey) const;
    QScrollArea* scrollArea() const { return scrollArea_; }
    int renderCount() const { return renderCount_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    GlimmetCollectionShelfModel& shelf_;
    GlimmetCollectionSearchModel& search_;
    GlimmetDeskSetEditorState& deskSetEditor_;
    const GlimmetControlCenterLayoutState& layout_;
    Actions actions_;
    GlimmetCollectionLocale locale_;
    QScrollArea* scrollArea_ = nullptr;
    std::array<QWidget*, slotCount> slots_{};
    QWidget* shelfList_ = nullptr;
    QVBoxLayout* shelfListLayout_ = nullptr;
    std::map<std::string, GlimmetCollectionShelfBlock*, std::less<>> blocks_;
    int renderCount_ = 0;
};

}  // namespace glimmets
