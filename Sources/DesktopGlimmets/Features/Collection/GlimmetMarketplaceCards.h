#pragma once

#include "GlimmetCollectionIcon.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Collection/GlimmetMarketplacePresentation.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace glimmets {

// A grid of cards of one height that exist only for the rows on screen: as the list scrolls, the
// cards of rows coming into view are made (and with them their icon requests) and those of rows gone
// out of view are dropped. The grid takes the full height of all its rows, so the scroll bar is
// right before any card exists. Main thread only.
class GlimmetMarketplaceGrid final : public QWidget {
public:
    // Makes the card of one entry, as a child of the grid.
    using MakeCard = std::function<QWidget*(std::size_t index, QWidget* parent)>;

    GlimmetMarketplaceGrid(QScrollArea& scrollArea, int minimumRowHeight, double spacing, MakeCard makeCard,
                           QWidget* parent = nullptr);

    // New entries: every card is dropped and those on screen made again.
    void setEntries(std::vector<std::string> keys);
    void setColumnCount(int columns);
    // Makes the cards of the rows now on screen and drops the others.
    void realize();

    const std::vector<std::string>& keys() const { return keys_; }
    int columnCount() const { return columns_; }
    int rowHeight() const { return rowHeight_; }
    // The card of the entry while its row is on screen.
    QWidget* card(const std::string& key) const;
    std::vector<std::string> realizedKeys() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dropCards();
    void updateHeight();
    void place(std::size_t index, QWidget* card) const;

    QScrollArea& scrollArea_;
    int minimumRowHeight_;
    int rowHeight_;
    double spacing_;
    MakeCard makeCard_;
    std::vector<std::string> keys_;
    int columns_ = 1;
    std::map<std::size_t, QWidget*> cards_;
};

// A pack: its icon, title and second line make one button that opens the pack; under it up to four
// member icons and the count of the others.
class GlimmetMarketplacePackCard final : public GlimmetControlCenterCard {
public:
    static constexpr int minimumHeight = 118;
    static constexpr std::size_t shownMembers = 4;

    GlimmetMarketplacePackCard(const GlimmetCollectionSection& section, const GlimmetControlCenterLayoutState& layout,
                               GlimmetCollectionIcon& loader, std::function<void()> onOpen, QWidget* parent = nullptr);

    QAbstractButton* openButton() const { return open_; }
    GlimmetCollectionThumbnail* icon() const { return icon_; }
    QLabel* titleLabel() const { return title_; }
    // The subtitle or the member count; none when the pack has neither.
    QLabel* secondLine() const { return secondLine_; }
    const std::vector<GlimmetCollectionThumbnail*>& memberIcons() const { return members_; }
    // "+N" beyond the first four; none with four or fewer.
    QLabel* overflowLabel() const { return overflow_; }

private:
    QAbstractButton* open_ = nullptr;
    GlimmetCollectionThumbnail* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* secondLine_ = nullptr;
    std::vector<GlimmetCollectionThumbnail*> members_;
    QLabel* overflow_ = nullptr;
};

// One creature: icon, name, group title, the Coming soon badge when announced, the Curiolog button
// where there is a link, and the summary in two lines.
class GlimmetMarketplaceProductCard final : public GlimmetControlCenterCard {
public:
    static constexpr int minimumHeight = 158;

    GlimmetMarketplaceProductCard(const GlimmetMarketplacePresentation::Product& product,
                                  const GlimmetControlCenterLayoutState& layout, GlimmetCollectionIcon& loader,
                                  std::function<void()> onCuriolog, QWidget* parent = nullptr);

    GlimmetCollectionThumbnail* icon() const { return icon_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* groupLabel() const { return group_; }
    GlimmetControlCenterStatusBadge* badge() const { return badge_; }
    QToolButton* curiologButton() const { return curiolog_; }
    QLabel* summaryLabel() const { return summary_; }

private:
    GlimmetCollectionThumbnail* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* group_ = nullptr;
    GlimmetControlCenterStatusBadge* badge_ = nullptr;
    QToolButton* curiolog_ = nullptr;
    QLabel* summary_ = nullptr;
};

// The marketplace's text of a key, from the application's table.
QString glimmetMarketplaceText(const GlimmetLocalizedText& text);

}  // namespace glimmets
