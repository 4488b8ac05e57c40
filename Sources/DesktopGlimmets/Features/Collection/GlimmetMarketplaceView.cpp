/*
 * Shows the marketplace pane inside a scroll area. A column holds an intro card, the search row, a
 * packs block with its grid, a browse block with a Show all button and the product grid, and a
 * card shown when a search finds nothing. Each change of the shelf or search model runs render().
 * render() derives the view from the sections, the search text, the focused pack and the locale,
 * then refills a grid only when its list changed. Opening a pack sets the focus, renders again and
 * scrolls to the browse block, and Show all clears the focus. Column counts follow the tracked
 * content width, which stays still during a live resize.
 */
#include "GlimmetMarketplaceView.h"

#include "GlimmetCollectionChrome.h"
#include "GlimmetCollectionIcon.h"
#include "GlimmetCollectionQtLocale.h"
#include "GlimmetControlCenterControls.h"
#include "GlimmetControlCenterSymbols.h"
#include "GlimmetMarketplaceCards.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;
namespace Presentation = GlimmetMarketplacePresentation;
namespace Texts = GlimmetMarketplaceTexts;

constexpr int viewShadow = GlimmetControlCenterCard::shadowMargin;

QString viewText(const std::string& value) { return QString::fromStdString(value); }

// A block's heading: title over a caption, 2 points in from the sides.
QWidget* heading(QLabel*& title, QLabel*& subtitle, const QString& titleText, const QString& subtitleText,
                 QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(2, 0, 2, 0);
    stack->setSpacing(3);
    title = new QLabel(titleText, box);
    title->setObjectName(QStringLiteral("headingTitle"));
    title->setFont(textFont(*title, 17, QFont::DemiBold));
    title->setWordWrap(true);
    subtitle = captionLabel(subtitleText, box);
    subtitle->setWordWrap(true);
    subtitle->setObjectName(QStringLiteral("headingSubtitle"));
    stack->addWidget(title);
    stack->addWidget(subtitle);
    return box;
}

QWidget* introCard(QWidget* parent) {
    auto* card = new GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent);
    card->setObjectName(QStringLiteral("intro"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12 + viewShadow, 12 + viewShadow, 12 + viewShadow, 12 + viewShadow);
    row->setSpacing(12);
    row->addWidget(symbolLabel(QStringLiteral("dazovovs.rectangle.stack"), *card, static_cast<int>(title2Size), card));
    auto* lines = new QVBoxLayout();
    lines->setSpacing(3);
    auto* title = new QLabel(glimmetMarketplaceText(Texts::introTitle()), card);
    title->setObjectName(QStringLiteral("introTitle"));
    title->setFont(textFont(*title, headlineSize, QFont::DemiBold));
    title->setWordWrap(true);
    QLabel* subtitle = wrappingCaptionLabel(glimmetMarketplaceText(Texts::introSubtitle()), card);
    subtitle->setObjectName(QStringLiteral("introSubtitle"));
    lines->addWidget(title);
    lines->addWidget(subtitle);
    row->addLayout(lines, 1);
    row->addSpacing(8);
    return card;
}

QWidget* emptySearchCard(QWidget* parent) {
    auto* card = new GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent);
    card->setObjectName(QStringLiteral("emptySearch"));
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(20 + viewShadow, 30 + viewShadow, 20 + viewShadow, 30 + viewShadow);
    stack->setSpacing(8);
    stack->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), *card, static_cast<int>(title2Size), card), 0,
                     Qt::AlignHCenter);
    auto* title = new QLabel(glimmetMarketplaceText(Texts::emptyTitle()), card);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(textFont(*title, headlineSize, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QLabel* subtitle = captionLabel(glimmetMarketplaceText(Texts::emptySubtitle()), card);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    stack->addWidget(title);
    stack->addWidget(subtitle);
    card->setAccessibleName(title->text() + QStringLiteral(". ") + subtitle->text());
    return card;
}

}  // namespace

// Uses the application's locale and no loader of its own, so the shared icon loader is used.
GlimmetMarketplaceView::GlimmetMarketplaceView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                                               const GlimmetControlCenterLayoutState& layout, OnCuriolog onCuriolog,
                                               QWidget* parent)
    : GlimmetMarketplaceView(shelf, search, layout, std::move(onCuriolog), glimmetCollectionQtLocale(), nullptr,
                             parent) {}

GlimmetMarketplaceView::GlimmetMarketplaceView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                                               const GlimmetControlCenterLayoutState& layout, OnCuriolog onCuriolog,
                                               GlimmetCollectionLocale locale, GlimmetCollectionIcon* loader,
                                               QWidget* parent)
    : QWidget(parent),
      shelf_(shelf),
      search_(search),
      layout_(layout),
      onCuriolog_(std::move(onCuriolog)),
      locale_(std::move(locale)),
      loader_(loader ? *loader : GlimmetCollectionIcon::shared()) {
    setObjectName(QStringLiteral("marketplacePane"));
    setMinimumSize(280, 240);
    scrollArea_ = paneScrollArea(this);

    // Created without a parent. setWidget below places it inside the scroll area.
    column_ = new QWidget();
    column_->setObjectName(QStringLiteral("marketplaceColumn"));
    column_->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(2, 0, 2, 8);
    stack->setSpacing(18);
    stack->addWidget(introCard(column_));
    searchRow_ = new GlimmetCollectionSearchRow(
        search_,
        {glimmetMarketplaceText(Texts::searchPlaceholder()), glimmetMarketplaceText(Texts::searchAccessibility()),
         glimmetMarketplaceText(Texts::searchClear())},
        column_);
    stack->addWidget(searchRow_);

    // Packs block.
    packsBlock_ = new QWidget(column_);
    packsBlock_->setObjectName(QStringLiteral("packsBlock"));
    auto* packs = new QVBoxLayout(packsBlock_);
    packs->setContentsMargins(0, 0, 0, 0);
    packs->setSpacing(10);
    QLabel* packsTitle = nullptr;
    QLabel* packsSubtitle = nullptr;
    packs->addWidget(heading(packsTitle, packsSubtitle, glimmetMarketplaceText(Texts::packsHeading()),
                             glimmetMarketplaceText(Texts::packsSubtitle()), packsBlock_));
    packGrid_ = new GlimmetMarketplaceGrid(
        *scrollArea_, GlimmetMarketplacePackCard::minimumHeight, Presentation::columnSpacing,
        [this](std::size_t index, QWidget* parent) -> QWidget* {
            // The section is copied, because the open callback keeps its own copy and render can
            // replace shownPacks_ while the card still lives.
            const GlimmetCollectionSection section = shownPacks_[index];
            return new GlimmetMarketplacePackCard(
                section, layout_, loader_, [this, section] { openPack(section); }, parent);
        },
        packsBlock_);
    packGrid_->setObjectName(QStringLiteral("packGrid"));
    packs->addWidget(packGrid_);
    stack->addWidget(packsBlock_);

    // Browse block.
    browseBlock_ = new QWidget(column_);
    browseBlock_->setObjectName(QStringLiteral("marketplace-browse"));
    auto* browse = new QVBoxLayout(browseBlock_);
    browse->setContentsMargins(0, 0, 0, 0);
    browse->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->addWidget(heading(browseTitle_, browseSubtitle_, QString(), QString(), browseBlock_), 1);
    header->addSpacing(8);
    showAll_ = borderedButton(glimmetMarketplaceText(Texts::showAllGlimmets()), browseBlock_);
    showAll_->setObjectName(QStringLiteral("showAll"));
    header->addWidget(showAll_, 0, Qt::AlignBottom);
    connect(showAll_, &QPushButton::clicked, this, [this] { showAllGlimmets(); });
    browse->addLayout(header);
    productGrid_ = new GlimmetMarketplaceGrid(
        *scrollArea_, GlimmetMarketplaceProductCard::minimumHeight, Presentation::columnSpacing,
        [this](std::size_t index, QWidget* parent) -> QWidget* {
            const Presentation::Product& product = shownProducts_[index];
            // The id is copied into the callback for the same reason: shownProducts_ can be
            // replaced while the card still exists.
            const std::string id = product.item.id;
            return new GlimmetMarketplaceProductCard(
                product, layout_, loader_,
                [this, id] {
                    if (onCuriolog_) onCuriolog_(id);
                },
                parent);
        },
        browseBlock_);
    productGrid_->setObjectName(QStringLiteral("productGrid"));
    browse->addWidget(productGrid_);
    stack->addWidget(browseBlock_);

    emptyCard_ = emptySearchCard(column_);
    stack->addWidget(emptyCard_);
    stack->addStretch(1);
    scrollArea_->setWidget(column_);

    // The animation runs on the scroll bar's value, so scrolling goes through the scroll bar's own
    // range.
    scrollAnimation_ = new QPropertyAnimation(scrollArea_->verticalScrollBar(), "value", this);
    scrollAnimation_->setDuration(scrollMilliseconds);
    scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);

    // The column's width in 32-point steps, held still while the window is live-resized.
    GlimmetControlCenterVisualSystem::trackWidth(
        column_,
        [this](double width) {
            // While the window is being live-resized the width is ignored, so contentWidth_ and
            // the column counts stay as they were.
            if (layout_.isLiveResizing()) return;
            contentWidth_ = width;
            layoutGrids();
        },
        [this] { return contentWidth_; });
    connect(&layout_, &GlimmetControlCenterLayoutState::changed, this, [this] {
        // The resize is over: take the width it ended at.
        if (!layout_.isLiveResizing()) {
            // When the tracker has no width to give, the earlier contentWidth_ is kept.
            if (const auto width = GlimmetControlCenterVisualSystem::trackedWidth(column_->width(), contentWidth_)) {
                contentWidth_ = *width;
            }
        }
        // The grids are laid out again on every layout change, including the start and end of a
        // live resize.
        layoutGrids();
    });
    connect(&shelf_, &GlimmetCollectionShelfModel::changed, this, [this] { render(); });
    connect(&search_, &GlimmetCollectionSearchModel::changed, this, [this] { render(); });
    // The first render fills the grids and sets which blocks are visible.
    render();
}

GlimmetMarketplaceView::~GlimmetMarketplaceView() = default;

Presentation::Derived GlimmetMarketplaceView::derived() const {
    // The result depends only on the models, the focused pack and the locale, so rendering twice
    // in a row gives the same result.
    return Presentation::derive(shelf_.sections(), search_.text(), focusedPackId_, locale_);
}

double GlimmetMarketplaceView::layoutWidth() const {
    // Chooses between the tracked width and the frozen content width, according to whether a live
    // resize is running.
    return Presentation::layoutWidth(contentWidth_, layout_.isLiveResizing(), layout_.frozenContentWidth());
}

int GlimmetMarketplaceView::packColumnCount() const {
    return GlimmetControlCenterVisualSystem::columnCount(layoutWidth(), Presentation::packColumnMinimum,
                                                         Presentation::columnSpacing);
}

int GlimmetMarketplaceView::productColumnCount() const {
    return GlimmetControlCenterVisualSystem::columnCount(layoutWidth(), Presentation::productColumnMinimum,
                                                         Presentation::columnSpacing);
}

void GlimmetMarketplaceView::layoutGrids() {
    // setColumnCount returns early when the count is unchanged, so calling this on every render
    // costs little.
    packGrid_->setColumnCount(packColumnCount());
    productGrid_->setColumnCount(productColumnCount());
}

void GlimmetMarketplaceView::render() {
    ++renderCount_;
    Presentation::Derived now = derived();
    searchRow_->refresh();

    if (now.focusedPackTitle) {
        browseTitle_->setText(viewText(*now.focusedPackTitle));
        browseSubtitle_->setText(glimmetMarketplaceText(Texts::browsePackSubtitle()));
    } else {
        browseTitle_->setText(glimmetMarketplaceText(Texts::browseHeading()));
        browseSubtitle_->setText(glimmetMarketplaceText(Texts::browseSubtitle()));
    }
    // Show all is offered only while a pack is focused.
    showAll_->setVisible(focusedPackId_.has_value());

    // The column counts are set before any refill. setEntries realizes its cards at once, using
    // the grid's current column count.
    layoutGrids();
    // The grids are refilled only when what they list changed, so their cards (and loaded icons) stay
    // through a redraw that changes nothing for them.
    if (now.packSections != shownPacks_) {
        shownPacks_ = std::move(now.packSections);
        std::vector<std::string> keys;
        for (const auto& section : shownPacks_) keys.push_back(section.id);
        packGrid_->setEntries(std::move(keys));
    }
    if (now.products != shownProducts_) {
        shownProducts_ = std::move(now.products);
        std::vector<std::string> keys;
        for (const auto& product : shownProducts_) keys.push_back(product.item.id);
        productGrid_->setEntries(std::move(keys));
    }
    // A grid that becomes visible here gets its show event, which realizes its cards.
    packsBlock_->setVisible(now.showsPacksBlock);
    browseBlock_->setVisible(now.showsBrowseBlock);
    // The empty-search card shows only when the derived view has no results.
    emptyCard_->setVisible(!now.hasResults);
}

void GlimmetMarketplaceView::openPack(const GlimmetCollectionSection& section) {
    // The focus narrows the browse block to this pack's creatures. The scroll then brings that
    // block into view.
    focusedPackId_ = Presentation::packFocusId(section);
    render();
    scrollToBrowse();
}

void GlimmetMarketplaceView::showAllGlimmets() {
    // The focus is cleared without scrolling, so the view stays where it is.
    focusedPackId_.reset();
    render();
}

void GlimmetMarketplaceView::scrollToBrowse() {
    // After the column has been laid out for the narrowed grid, so the block's place is known.
    QPointer<GlimmetMarketplaceView> self(this);
    // The view pointer is checked when the timer fires, and a hidden browse block means there is
    // nowhere to scroll to.
    QTimer::singleShot(0, this, [self] {
        if (!self || self->browseBlock_->isHidden()) return;
        // Posted layout requests are handled first, so mapTo reads the block's place after the
        // grids have been resized.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = self->scrollArea_->verticalScrollBar();
        const int top = self->browseBlock_->mapTo(self->column_, QPoint(0, 0)).y();
        // Stopping first lets a new scroll replace one still running, starting from the bar's
        // current value.
        self->scrollAnimation_->stop();
        self->scrollAnimation_->setStartValue(bar->value());
        // The target is clamped to the scroll range. A block near the bottom of the column scrolls
        // only as far as the bar allows.
        self->scrollAnimation_->setEndValue(std::clamp(top, bar->minimum(), bar->maximum()));
        self->scrollAnimation_->start();
    });
}

GlimmetMarketplacePackCard* GlimmetMarketplaceView::packCard(const std::string& sectionId) const {
    // The pack grid's cards are all made by the pack lambda, so the cast matches. An entry whose
    // row is off screen gives nullptr.
    return static_cast<GlimmetMarketplacePackCard*>(packGrid_->card(sectionId));
}

GlimmetMarketplaceProductCard* GlimmetMarketplaceView::productCard(const std::string& speciesId) const {
    // The product grid's cards are all product cards. An entry not on screen gives nullptr.
    return static_cast<GlimmetMarketplaceProductCard*>(productGrid_->card(speciesId));
}

}  // namespace glimmets
