#pragma once

#include "GlimmetCollectionViewModels.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Collection/GlimmetCollectionLocale.h"
#include "Collection/GlimmetMarketplacePresentation.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;

namespace glimmets {

class GlimmetCollectionIcon;
class GlimmetCollectionSearchRow;
class GlimmetMarketplaceGrid;
class GlimmetMarketplacePackCard;
class GlimmetMarketplaceProductCard;

// The Marketplace pane: every pack and every creature of the catalogue under an intro and a search
// field, as a grid of pack cards and a grid of creature cards (or one empty-search card). A pack card
// narrows the creature grid to its members and scrolls it into view; "All Glimmets" widens it again.
// It reads only the shelf the control centre built from the catalogue and the shared icon cache, so it
// works offline alike. Its own state is the focused pack and the tracked width; everything else is
// derived from its models on each render. Main thread only.
class GlimmetMarketplaceView final : public QWidget {
public:
    using OnCuriolog = std::function<void(const std::string& speciesId)>;

    static constexpr int scrollMilliseconds = 200;

    GlimmetMarketplaceView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                           const GlimmetControlCenterLayoutState& layout, OnCuriolog onCuriolog,
                           QWidget* parent = nullptr);
    // `locale` and `loader` default to the application's table and the shared icon loader.
    GlimmetMarketplaceView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                           const GlimmetControlCenterLayoutState& layout, OnCuriolog onCuriolog,
                           GlimmetCollectionLocale locale, GlimmetCollectionIcon* loader, QWidget* parent = nullptr);
    ~GlimmetMarketplaceView() override;

    // What the pane shows now.
    GlimmetMarketplacePresentation::Derived derived() const;
    const std::optional<std::string>& focusedPackId() const { return focusedPackId_; }
    double contentWidth() const { return contentWidth_; }
    double layoutWidth() const;
    int packColumnCount() const;
    int productColumnCount() const;

    // A pack card's action: focus the pack and bring the creature grid to the top.
    void openPack(const GlimmetCollectionSection& section);
    // "All Glimmets": no focus, no scrolling.
    void showAllGlimmets();

    // Parts, for the window and its tests.
    QScrollArea* scrollArea() const { return scrollArea_; }
    GlimmetCollectionSearchRow* searchRow() const { return searchRow_; }
    QWidget* packsBlock() const { return packsBlock_; }
    QWidget* browseBlock() const { return browseBlock_; }
    QWidget* emptyCard() const { return emptyCard_; }
    QLabel* browseTitle() const { return browseTitle_; }
    QLabel* browseSubtitle() const { return browseSubtitle_; }
    QPushButton* showAllButton() const { return showAll_; }
    GlimmetMarketplaceGrid* packGrid() const { return packGrid_; }
    GlimmetMarketplaceGrid* productGrid() const { return productGrid_; }
    QPropertyAnimation* scrollAnimation() const { return scrollAnimation_; }
    // Cards while their rows are on screen.
    GlimmetMarketplacePackCard* packCard(const std::string& sectionId) const;
    GlimmetMarketplaceProductCard* productCard(const std::string& speciesId) const;
    int renderCount() const { return renderCount_; }

private:
    void render();
    void layoutGrids();
    void scrollToBrowse();

    GlimmetCollectionShelfModel& shelf_;
    GlimmetCollectionSearchModel& search_;
    const GlimmetControlCenterLayoutState& layout_;
    OnCuriolog onCuriolog_;
    GlimmetCollectionLocale locale_;
    GlimmetCollectionIcon& loader_;
    std::optional<std::string> focusedPackId_;
    double contentWidth_ = GlimmetMarketplacePresentation::initialContentWidth;
    // What the grids were last filled from.
    std::vector<GlimmetCollectionSection> shownPacks_;
    std::vector<GlimmetMarketplacePresentation::Product> shownProducts_;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* column_ = nullptr;
    GlimmetCollectionSearchRow* searchRow_ = nullptr;
    QWidget* packsBlock_ = nullptr;
    QWidget* browseBlock_ = nullptr;
    QWidget* emptyCard_ = nullptr;
    QLabel* browseTitle_ = nullptr;
    QLabel* browseSubtitle_ = nullptr;
    QPushButton* showAll_ = nullptr;
    GlimmetMarketplaceGrid* packGrid_ = nullptr;
    GlimmetMarketplaceGrid* productGrid_ = nullptr;
    QPropertyAnimation* scrollAnimation_ = nullptr;
    int renderCount_ = 0;
};

}  // namespace glimmets
