#include "GlimmetCollectionView.h"

#include "GlimmetCollectionChrome.h"
#include "GlimmetCollectionDetail.h"
#include "GlimmetCollectionDetailSheet.h"
#include "GlimmetCollectionIcon.h"
#include "GlimmetCollectionSectionHeader.h"
#include "GlimmetControlCenterControls.h"
#include "GlimmetControlCenterSymbols.h"
#include "GlimmetDeskSetCard.h"

#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;

QString collectionText(const std::string& value) { return QString::fromStdString(value); }

QFont pixelFont(const QWidget& widget, int pixels, QFont::Weight weight = QFont::Normal) {
    return textFont(widget, pixels, weight);
}

QToolButton* symbolButton(const QString& symbol, const QColor& color, const QString& accessibleName, QWidget* parent) {
    return GlimmetControlCenterControls::symbolButton(symbol, color, 16, accessibleName, parent);
}

}  // namespace

// MARK: Row

class GlimmetCollectionRow final : public GlimmetControlCenterCard {
public:
    GlimmetCollectionRow(GlimmetCollectionView& view, const GlimmetControlCenterLayoutState& layout)
        : GlimmetControlCenterCard(/*interactive=*/true, &layout), view_(view) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(12 + shadowMargin, 12 + shadowMargin - 1, 12 + shadowMargin, 12 + shadowMargin + 1);
        outer->setSpacing(6);
        line_ = new QHBoxLayout();
        line_->setSpacing(10);
        outer->addLayout(line_);

        name_ = new QLabel(this);
        name_->setObjectName(QStringLiteral("name"));
        name_->setFont(pixelFont(*name_, 13, QFont::Medium));
        name_->setTextInteractionFlags(Qt::NoTextInteraction);
        badgeHolder_ = new QHBoxLayout();
        badgeHolder_->setContentsMargins(0, 0, 0, 0);
        details_ = symbolButton(QStringLiteral("info.circle"), GlimmetControlCenterVisualSystem::secondaryLabel(*this),
                                glimmetLocalized("collection.action.details", "Details"), this);
        details_->setObjectName(QStringLiteral("details"));
        favorite_ = new QToolButton(this);
        favorite_->setObjectName(QStringLiteral("favorite"));
        favorite_->setAutoRaise(true);
        favorite_->setIconSize(QSize(16, 16));
        favorite_->setCursor(Qt::PointingHandCursor);
        favorite_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
        trailing_ = new QWidget(this);
        trailing_->setObjectName(QStringLiteral("trailing"));
        trailingLayout_ = new QHBoxLayout(trailing_);
        trailingLayout_->setContentsMargins(0, 0, 0, 0);
        trailingLayout_->setSpacing(6);

        line_->addWidget(name_);
        line_->addLayout(badgeHolder_);
        line_->addSpacing(8);
        line_->addStretch(1);
        line_->addWidget(details_);
        line_->addWidget(favorite_);
        line_->addWidget(trailing_);

        summary_ = wrappingCaptionLabel(QString());
        summary_->setObjectName(QStringLiteral("summary"));
        summary_->setContentsMargins(50, 0, 0, 0);
        outer->addWidget(summary_);

        connect(details_, &QToolButton::clicked, this, [this] {
            if (view_.openRowDetail && shelf_) view_.openRowDetail(item_, *shelf_);
        });
        connect(favorite_, &QToolButton::clicked, this, [this] {
            if (view_.actions().onToggleFavorite) view_.actions().onToggleFavorite(item_.id);
        });
    }

    // Brings the row up to date; parts whose inputs did not change are left as they are.
    void apply(const GlimmetCollectionItem& item, const GlimmetCollectionSection& shelf, bool isFavorite) {
        const bool first = !applied_;
        const GlimmetCollectionItem before = item_;
        item_ = item;
        shelf_ = &shelf;
        if (first || before.iconStem != item.iconStem) {
            delete thumbnail_;
            thumbnail_ = new GlimmetCollectionThumbnail(item.iconStem, 40, this);
            thumbnail_->setObjectName(QStringLiteral("icon"));
            line_->insertWidget(0, thumbnail_);
        }
        const bool spawnable = item.canSpawn();
        if (first || before.canSpawn() != spawnable) {
            if (spawnable) {
                thumbnail_->setGraphicsEffect(nullptr);
                name_->setPalette(palette());
            } else {
                auto* dim = new QGraphicsOpacityEffect(thumbnail_);
                dim->setOpacity(0.55);
                thumbnail_->setGraphicsEffect(dim);
                setSecondary(name_);
            }
        }
        if (first || before.displayName != item.displayName) name_->setText(collectionText(item.displayName));
        if (first || before.contentPackAction != item.contentPackAction) rebuildBadge();
        if (first || isFavorite_ != isFavorite) {
            isFavorite_ = isFavorite;
            const QColor color = isFavorite ? GlimmetControlCenterVisualSystem::accent(*this)
                                            : GlimmetControlCenterVisualSystem::secondaryLabel(*this);
            favorite_->setIcon(GlimmetControlCenterSymbols::icon(
                isFavorite ? QStringLiteral("star.fill") : QStringLiteral("star"), color, 16));
            const QString label = isFavorite ? glimmetLocalized("collection.favorite.remove", "Unfavorite")
                                             : glimmetLocalized("collection.favorite.add", "Favorite");
            favorite_->setAccessibleName(label);
            favorite_->setToolTip(label);
        }
        if (first || before.isPublicationLocked != item.isPublicationLocked ||
            before.contentPackAction != item.contentPackAction || before.canOpenCuriolog() != item.canOpenCuriolog()) {
            rebuildTrailing();
        }
        if (first || before.summary != item.summary) {
            summary_->setText(item.summary ? collectionText(*item.summary) : QString());
            summary_->setVisible(item.summary.has_value());
        }
        applied_ = true;
    }

private:
    void rebuildBadge() {
        delete badge_;
        badge_ = nullptr;
        switch (item_.contentPackAction) {
        case GlimmetContentPackShelfAction::retry:
            badge_ = new GlimmetControlCenterStatusBadge(glimmetLocalized("collection.filter.locked", "Needs Attention"),
                                                         QStringLiteral("exclamationmark.triangle.fill"),
                                                         GlimmetControlCenterStatusTone::attention, this);
            break;
        case GlimmetContentPackShelfAction::installing:
            badge_ = new GlimmetControlCenterStatusBadge(glimmetLocalized("collection.access.installingContent", "Installing"),
                                                         QStringLiteral("arrow.down.circle"),
                                                         GlimmetControlCenterStatusTone::neutral, this);
            break;
        case GlimmetContentPackShelfAction::none:
            return;
        }
        badge_->setObjectName(QStringLiteral("badge"));
        badgeHolder_->addWidget(badge_, 0, Qt::AlignVCenter);
    }

    // Exactly one of: the Coming soon caption, Show (with Curiolog), Retry, the installing caption.
    void rebuildTrailing() {
        while (QLayoutItem* child = trailingLayout_->takeAt(0)) {
            delete child->widget();
            delete child;
        }
        const GlimmetCollectionView::Actions& actions = view_.actions();
        const std::string id = item_.id;
        if (item_.isPublicationLocked) {
            auto* caption = captionLabel(glimmetLocalized("collection.access.comingSoon", "Coming soon"));
            caption->setObjectName(QStringLiteral("caption"));
            trailingLayout_->addWidget(caption);
            return;
        }
        if (item_.canSpawn()) {
            auto* show = prominentButton(glimmetLocalized("collection.action.show", "Show"), trailing_);
            show->setObjectName(QStringLiteral("show"));
            show->setAccessibleName(show->text());
            connect(show, &QPushButton::clicked, this, [&actions, id] {
                if (actions.onSpawn) actions.onSpawn(id);
            });
            trailingLayout_->addWidget(show);
            if (item_.canOpenCuriolog()) {
                auto* curiolog = borderedButton(glimmetLocalized("collection.action.curiolog", "Curiolog"), trailing_);
                curiolog->setObjectName(QStringLiteral("curiolog"));
                curiolog->setAccessibleName(curiolog->text());
                curiolog->setAccessibleDescription(glimmetLocalized(
                    "collection.action.curiolog.hint", "Opens this Glimmet’s encyclopedia page in your browser."));
                curiolog->setToolTip(curiolog->accessibleDescription());
                connect(curiolog, &QPushButton::clicked, this, [&actions, id] {
                    if (actions.onCuriolog) actions.onCuriolog(id);
                });
                trailingLayout_->addWidget(curiolog);
            }
            return;
        }
        if (item_.contentPackAction == GlimmetContentPackShelfAction::retry) {
            auto* retry = prominentButton(glimmetLocalized("collection.action.retryContentInstall", "Retry"), trailing_);
            retry->setObjectName(QStringLiteral("retry"));
            retry->setAccessibleName(retry->text());
            connect(retry, &QPushButton::clicked, this, [&actions, id] {
                if (actions.onContentPackRetry) actions.onContentPackRetry(id);
            });
            trailingLayout_->addWidget(retry);
            return;
        }
        auto* caption = captionLabel(glimmetLocalized("collection.access.installingContent", "Installing content…"));
        caption->setObjectName(QStringLiteral("caption"));
        trailingLayout_->addWidget(caption);
    }

    GlimmetCollectionView& view_;
    QHBoxLayout* line_ = nullptr;
    GlimmetCollectionThumbnail* thumbnail_ = nullptr;
    QLabel* name_ = nullptr;
    QHBoxLayout* badgeHolder_ = nullptr;
    GlimmetControlCenterStatusBadge* badge_ = nullptr;
    QToolButton* details_ = nullptr;
    QToolButton* favorite_ = nullptr;
    QWidget* trailing_ = nullptr;
    QHBoxLayout* trailingLayout_ = nullptr;
    QLabel* summary_ = nullptr;
    GlimmetCollectionItem item_;
    // The shelf as its block last showed it; the block outlives the row.
    const GlimmetCollectionSection* shelf_ = nullptr;
    bool isFavorite_ = false;
    bool applied_ = false;
};

// MARK: Shelf block

// One shelf: its header and, unless the shelf is folded, its rows in order. Rows that a filter or a
// search leaves out are hidden, not dropped, so that they come back at once when the text changes
// again; a folded shelf leaves its rows as they were until it opens.
class GlimmetCollectionShelfBlock final : public QWidget {
public:
    GlimmetCollectionShelfBlock(GlimmetCollectionView& view, const GlimmetControlCenterLayoutState& layout)
        : view_(view), layoutState_(layout) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(10);
        header_ = new GlimmetCollectionSectionHeader(view.sectionCollapse(), this);
        header_->setObjectName(QStringLiteral("header"));
        outer->addWidget(header_);
        body_ = new QWidget(this);
        body_->setObjectName(QStringLiteral("body"));
        rowsLayout_ = new QVBoxLayout(body_);
        rowsLayout_->setContentsMargins(0, 0, 0, 0);
        rowsLayout_->setSpacing(10);
        outer->addWidget(body_);
    }

    // `onScreen`: the pane is showing the list (a fold or unfold then slides).
    void apply(const GlimmetCollectionSection& section, const std::unordered_set<std::string>& favorites,
               bool onScreen) {
        shelf_ = section;
        const GlimmetCollectionSection& shelf = shelf_;
        header_->apply(shelf);
        order_.clear();
        for (const GlimmetCollectionItem& item : shelf.items) {
            if (std::find(order_.begin(), order_.end(), item.rowKey) == order_.end()) order_.push_back(item.rowKey);
        }
        const bool wasExpanded = expanded_;
        expanded_ = header_->isExpanded();
        // A fold or unfold on screen slides the rows in or out; anything else shows the state at once.
        const bool slide = wasExpanded != expanded_ && onScreen && !isHidden() && !reduceMotion();
        if (!slide) {
            if (folding_) folding_->stop();
            body_->setMaximumHeight(QWIDGETSIZE_MAX);
            body_->setVisible(expanded_);
        }
        if (!expanded_) {
            if (slide) slideBody(false);
            return;
        }

        std::unordered_set<std::string> shown;
        int index = 0;
        for (const GlimmetCollectionItem& item : shelf.items) {
            // A key met twice on one shelf keeps its first row.
            if (!shown.insert(item.rowKey).second) continue;
            GlimmetCollectionRow*& row = rows_[item.rowKey];
            if (!row) {
                row = new GlimmetCollectionRow(view_, layoutState_);
                row->setObjectName(collectionText(item.rowKey));
            }
            row->apply(item, shelf, favorites.contains(item.id));
            if (rowsLayout_->indexOf(row) != index) {
                rowsLayout_->removeWidget(row);
                rowsLayout_->insertWidget(index, row);
            }
            row->setVisible(true);
            ++index;
        }
        for (auto& [key, row] : rows_) {
            if (!shown.contains(key)) row->setVisible(false);
        }
        if (slide) slideBody(true);
    }

    GlimmetCollectionSectionHeader* header() const { return header_; }
    const std::vector<std::string>& rowKeys() const { return order_; }
    bool isSliding() const { return folding_ && folding_->state() == QAbstractAnimation::Running; }
    // The row while it is on screen.
    QWidget* row(const std::string& key) const {
        if (!expanded_) return nullptr;
        const auto found = rows_.find(key);
        return found == rows_.end() || found->second->isHidden() ? nullptr : found->second;
    }

private:
    static constexpr int slideMilliseconds = 150;

    static bool reduceMotion() {
        const auto settings = GlimmetAccessibilitySettings::shared();
        return settings && settings->reduceMotion();
    }

    // Eases the body's height between nothing and all of it; folded, the body ends hidden.
    void slideBody(bool opening) {
        if (!folding_) {
            folding_ = new QPropertyAnimation(body_, "maximumHeight", this);
            folding_->setDuration(slideMilliseconds);
            folding_->setEasingCurve(QEasingCurve::InOutQuad);
            connect(folding_, &QPropertyAnimation::finished, this, [this] {
                body_->setMaximumHeight(QWIDGETSIZE_MAX);
                body_->setVisible(expanded_);
            });
        }
        const int from = body_->isHidden() ? 0 : std::min(body_->height(), body_->maximumHeight());
        folding_->stop();
        int to = 0;
        if (opening) {
            body_->setMaximumHeight(from);
            body_->setVisible(true);
            to = body_->hasHeightForWidth() ? body_->heightForWidth(width()) : body_->sizeHint().height();
        }
        folding_->setStartValue(from);
        folding_->setEndValue(to);
        folding_->start();
    }

    GlimmetCollectionView& view_;
    const GlimmetControlCenterLayoutState& layoutState_;
    GlimmetCollectionSectionHeader* header_ = nullptr;
    QPropertyAnimation* folding_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::map<std::string, GlimmetCollectionRow*, std::less<>> rows_;
    std::vector<std::string> order_;
    GlimmetCollectionSection shelf_;
    bool expanded_ = true;
};

// MARK: View

GlimmetCollectionView::GlimmetCollectionView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                                             GlimmetDeskSetEditorState& deskSetEditor,
                                             const GlimmetControlCenterLayoutState& layout,
                                             GlimmetCollectionSectionCollapseStore& sectionCollapse, Actions actions,
                                             GlimmetCollectionLocale locale, QWidget* parent)
    : QWidget(parent),
      shelf_(shelf),
      search_(search),
      deskSetEditor_(deskSetEditor),
      layout_(layout),
      sectionCollapse_(sectionCollapse),
      actions_(std::move(actions)),
      locale_(std::move(locale)) {
    setMinimumSize(280, 240);
    scrollArea_ = paneScrollArea(this);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("collectionContent"));
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(2, 0, 2, 4);
    stack->setSpacing(14);
    for (std::size_t i = 0; i < slotCount; ++i) {
        auto* container = new QWidget(content);
        auto* slotLayout = new QVBoxLayout(container);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        container->hide();
        slots_[i] = container;
        if (static_cast<Slot>(i) != Slot::emptyState) stack->addWidget(container);
    }
    shelfList_ = new QWidget(content);
    shelfList_->setObjectName(QStringLiteral("shelfList"));
    shelfListLayout_ = new QVBoxLayout(shelfList_);
    shelfListLayout_->setContentsMargins(0, 0, 0, 0);
    shelfListLayout_->setSpacing(18);
    stack->addWidget(shelfList_);
    stack->addWidget(slot(Slot::emptyState));
    stack->addStretch(1);
    scrollArea_->setWidget(content);

    auto fill = [this](Slot which, QWidget* part) {
        slot(which)->layout()->addWidget(part);
        slot(which)->show();
    };
    accountBanner_ = new GlimmetCollectionAccountBanner(*this);
    fill(Slot::accountBanner, accountBanner_);
    searchRow_ = new GlimmetCollectionSearchRow(search_, GlimmetCollectionSearchRow::collectionTexts());
    fill(Slot::searchRow, searchRow_);
    shelfControls_ = new GlimmetCollectionShelfControls(*this);
    fill(Slot::shelfControls, shelfControls_);
    surpriseCaption_ = new GlimmetCollectionSurpriseCaption(*this);
    fill(Slot::surpriseCaption, surpriseCaption_);
    deskSetCard_ = new GlimmetDeskSetCard(*this);
    fill(Slot::deskSetCard, deskSetCard_);
    emptyState_ = new GlimmetCollectionEmptyState(*this);
    fill(Slot::emptyState, emptyState_);

    detail_ = std::make_unique<GlimmetCollectionDetail>(shelf_);
    detailSheet_ = new GlimmetCollectionDetailSheet(*detail_, locale_, actions_.onSpawn, this);
    detail_->onChange = [this] { detailSheet_->sync(); };
    openRowDetail = [this](const GlimmetCollectionItem& row, const GlimmetCollectionSection& shelf) {
        detail_->openFromRow(row, shelf);
    };
    openRequestedDetail = [this](const std::string& speciesId) { detail_->openRequested(speciesId); };

    connect(&shelf_, &GlimmetCollectionShelfModel::changed, this, [this] {
        const int builds = detailSheet_->buildCount();
        if (shelf_.requestedDetailSpeciesId() && isVisible()) takeRequestedDetail();
        render();
        // An open card follows the shelves: On Desktop, the related creatures and Show.
        if (detail_->selection() && detailSheet_->buildCount() == builds) detailSheet_->sync();
    });
    connect(&search_, &GlimmetCollectionSearchModel::changed, this, [this] { render(); });
    sectionCollapseObserver_ = sectionCollapse_.addObserver([this] { render(); });
    render();
}

GlimmetCollectionView::~GlimmetCollectionView() {
    sectionCollapse_.removeObserver(sectionCollapseObserver_);
    // The sheet goes with the pane; it must not tell a detail that is gone.
    detail_->onChange = nullptr;
    delete detailSheet_;
}

std::vector<GlimmetCollectionSection> GlimmetCollectionView::filteredSections() const {
    using namespace GlimmetCollectionPresentation;
    const auto& favorites = shelf_.favoriteSpeciesIds();
    auto narrowed = narrowedSections(shelf_.sections(), search_.filter(), favorites);
    auto sorted = sortedSections(narrowed, search_.sort(), shelf_.recentSpeciesIds(), favorites, locale_);
    return GlimmetCollectionPresentation::filteredSections(sorted, search_.text(), locale_);
}

void GlimmetCollectionView::takeRequestedDetail() {
    const std::optional<std::string> requested = shelf_.requestedDetailSpeciesId();
    if (!requested) return;
    shelf_.setRequestedDetailSpeciesId(std::nullopt);
    if (openRequestedDetail) openRequestedDetail(*requested);
}

void GlimmetCollectionView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    takeRequestedDetail();
}

void GlimmetCollectionView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Another pane took the window's place: the card does not stay over it.
    if (!event->spontaneous()) detail_->close();
}

void GlimmetCollectionView::render() {
    ++renderCount_;
    const std::vector<GlimmetCollectionSection> sections = filteredSections();
    const bool empty = sections.empty();

    accountBanner_->refresh();
    searchRow_->refresh();
    shelfControls_->refresh();
    surpriseCaption_->refresh();
    slot(Slot::surpriseCaption)->setVisible(!search_.surpriseSummary().empty());
    deskSetCard_->refresh();
    if (empty) emptyState_->refresh();
    slot(Slot::emptyState)->setVisible(empty);

    // Showing a widget lays out every visible ancestor at once; with the list hidden while rows come
    // and go, that happens once for the pane instead of once per row. Not while the list holds the
    // focus, which hiding would move.
    const bool listOnScreen = shelfList_->isVisible();
    if (!shelfList_->isAncestorOf(QApplication::focusWidget())) shelfList_->hide();
    // Shelves that the filter or the search leave out are hidden and kept, like their rows.
    std::vector<std::string> shown;
    for (const GlimmetCollectionSection& section : sections) {
        if (std::find(shown.begin(), shown.end(), section.id) != shown.end()) continue;
        GlimmetCollectionShelfBlock*& block = blocks_[section.id];
        if (!block) {
            block = new GlimmetCollectionShelfBlock(*this, layout_);
            block->setObjectName(collectionText(section.id));
        }
        block->apply(section, shelf_.favoriteSpeciesIds(), listOnScreen);
        const int index = static_cast<int>(shown.size());
        if (shelfListLayout_->indexOf(block) != index) {
            shelfListLayout_->removeWidget(block);
            shelfListLayout_->insertWidget(index, block);
        }
        block->setVisible(true);
        shown.push_back(section.id);
    }
    for (auto& [id, block] : blocks_) {
        if (std::find(shown.begin(), shown.end(), id) == shown.end()) block->setVisible(false);
    }
    shownShelfIds_ = std::move(shown);
    shelfList_->setVisible(!empty);
}

std::vector<std::string> GlimmetCollectionView::shownShelfIds() const { return shownShelfIds_; }

GlimmetCollectionShelfBlock* GlimmetCollectionView::shownBlock(const std::string& shelfId) const {
    const auto found = blocks_.find(shelfId);
    return found == blocks_.end() || found->second->isHidden() ? nullptr : found->second;
}

std::vector<std::string> GlimmetCollectionView::shownRowKeys(const std::string& shelfId) const {
    GlimmetCollectionShelfBlock* block = shownBlock(shelfId);
    return block ? block->rowKeys() : std::vector<std::string>{};
}

QWidget* GlimmetCollectionView::shelfBlock(const std::string& shelfId) const { return shownBlock(shelfId); }

GlimmetCollectionSectionHeader* GlimmetCollectionView::sectionHeader(const std::string& shelfId) const {
    GlimmetCollectionShelfBlock* block = shownBlock(shelfId);
    return block ? block->header() : nullptr;
}

QWidget* GlimmetCollectionView::row(const std::string& shelfId, const std::string& rowKey) const {
    GlimmetCollectionShelfBlock* block = shownBlock(shelfId);
    return block ? block->row(rowKey) : nullptr;
}

}  // namespace glimmets
