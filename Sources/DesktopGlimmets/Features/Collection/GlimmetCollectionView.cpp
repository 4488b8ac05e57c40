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
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <optional>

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

// A row's frame around its line and summary; the placeholder of a row not built yet takes its height
// from these.
constexpr int rowSideMargin = 12 + GlimmetControlCenterCard::shadowMargin;
constexpr int rowTopMargin = rowSideMargin - 1;
constexpr int rowBottomMargin = rowSideMargin + 1;
constexpr int rowSpacing = 6;
constexpr int rowIconSide = 40;
constexpr int rowSummaryIndent = 50;

// Whether a row's line holds a push button (Show or Retry), which can stand taller than its icon.
bool rowHasPushButton(const GlimmetCollectionItem& item) {
    return !item.isPublicationLocked &&
           (item.canSpawn() || item.contentPackAction == GlimmetContentPackShelfAction::retry);
}

// What built rows showed of their size: the heights of the line of icon, name and controls without and
// with a push button, and the card's margins around its layout (0 until a row was built). The styles and
// fonts they come from are the application's. `changed` tells the list to measure its placeholders again.
struct LearnedRowMetrics {
    std::array<int, 2> lineHeights{0, 0};
    QMargins card;
    bool changed = false;

    int lineHeight(bool withPushButton) const {
        const int learned = lineHeights[withPushButton ? 1 : 0];
        return learned > 0 ? learned : rowIconSide;
    }
    void learn(bool withPushButton, int lineHeight, QMargins cardMargins) {
        int& line = lineHeights[withPushButton ? 1 : 0];
        changed = changed || line != lineHeight || card != cardMargins;
        line = lineHeight;
        card = cardMargins;
    }
};
LearnedRowMetrics learnedRowMetrics;

class GlimmetCollectionRow final : public GlimmetControlCenterCard {
public:
    GlimmetCollectionRow(GlimmetCollectionView& view, const GlimmetControlCenterLayoutState& layout)
        : GlimmetControlCenterCard(/*interactive=*/true, &layout), view_(view) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(rowSideMargin, rowTopMargin, rowSideMargin, rowBottomMargin);
        outer->setSpacing(rowSpacing);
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
        summary_->setContentsMargins(rowSummaryIndent, 0, 0, 0);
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
            thumbnail_ = new GlimmetCollectionThumbnail(item.iconStem, rowIconSide, this);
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

    // The controls that take focus, from left to right.
    std::vector<QWidget*> focusOrder() const {
        std::vector<QWidget*> controls{details_, favorite_};
        for (int i = 0; i < trailingLayout_->count(); ++i) {
            QWidget* control = trailingLayout_->itemAt(i)->widget();
            if (control && (control->focusPolicy() & Qt::TabFocus)) controls.push_back(control);
        }
        return controls;
    }

    // Tells the placeholders the height of this row's line with its styles applied, and the card's margins.
    void teachPlaceholders() {
        ensurePolished();
        line_->invalidate();
        learnedRowMetrics.learn(rowHasPushButton(item_), line_->sizeHint().height(), contentsMargins());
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

// MARK: Row placeholder

// Where a row stands until it first comes near the visible part of the list: as high as the row will be
// (near enough that the list does not jump), painting nothing. A shelf of a hundred rows builds the
// handful on screen, not a hundred sets of widgets with their styles. Keyboard focus that reaches it
// builds the row and moves into it, so Tab walks every row.
class GlimmetCollectionRowPlaceholder final : public QWidget {
public:
    GlimmetCollectionRowPlaceholder(std::function<GlimmetCollectionRow*()> build, QWidget* parent)
        : QWidget(parent), build_(std::move(build)) {
        setFocusPolicy(Qt::TabFocus);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setItem(const GlimmetCollectionItem& item) {
        const bool withPushButton = rowHasPushButton(item);
        if (item.summary == summary_ && withPushButton == withPushButton_) return;
        summary_ = item.summary;
        summaryText_ = summary_ ? collectionText(*summary_) : QString();
        withPushButton_ = withPushButton;
        remeasure();
    }

    // Its height is to be worked out again (the rows' line heights were learned).
    void remeasure() {
        heights_.clear();
        updateGeometry();
    }

    QSize sizeHint() const override { return {rowIconSide + 2 * rowSideMargin, heightForWidth(320)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int line = learnedRowMetrics.lineHeight(withPushButton_);
        const QMargins card = learnedRowMetrics.card;
        if (measuredLine_ != line || measuredCard_ != card) {
            heights_.clear();
            measuredLine_ = line;
            measuredCard_ = card;
        }
        // A layout pass asks for a handful of widths again and again.
        for (const auto& [measuredWidth, measuredHeight] : heights_) {
            if (measuredWidth == width) return measuredHeight;
        }
        int height = card.top() + card.bottom() + rowTopMargin + line + rowBottomMargin;
        if (summary_) {
            using namespace GlimmetControlCenterControls;
            const QFontMetrics metrics(textFont(*this, captionSize));
            const int textWidth = std::max(1, width - card.left() - card.right() - 2 * rowSideMargin - rowSummaryIndent);
            const QRect text = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, summaryText_);
            height += rowSpacing + text.height();
        }
        if (heights_.size() >= 4) heights_.erase(heights_.begin());
        heights_.emplace_back(width, height);
        return height;
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        GlimmetCollectionRow* row = build_();
        if (!row) return;
        // The row's first control going forward, its last going back (a row always has its details and
        // star buttons).
        const std::vector<QWidget*> controls = row->focusOrder();
        (event->reason() == Qt::BacktabFocusReason ? controls.back() : controls.front())->setFocus(event->reason());
    }

private:
    std::function<GlimmetCollectionRow*()> build_;
    std::optional<std::string> summary_;
    QString summaryText_;
    bool withPushButton_ = false;
    // Heights by width, for the line height and card margins they were worked out with.
    mutable std::vector<std::pair<int, int>> heights_;
    mutable int measuredLine_ = 0;
    mutable QMargins measuredCard_;
};

// MARK: Shelf block

// One shelf: its header and, unless the shelf is folded, its rows in order. Rows that a filter or a
// search leaves out are hidden, not dropped, so that they come back at once when the text changes
// again; a folded shelf leaves its rows as they were until it opens. A row is built when it first comes
// near the visible part of the list (`buildRowsWithin`), when it is asked for (`row`) or when focus
// reaches it; until then a placeholder of its height stands in its place.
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
            Entry& entry = entries_[item.rowKey];
            entry.item = item;
            entry.isFavorite = favorites.contains(item.id);
            if (entry.row) {
                entry.row->apply(item, shelf, entry.isFavorite);
            } else {
                if (!entry.placeholder) {
                    const std::string key = item.rowKey;
                    entry.placeholder = new GlimmetCollectionRowPlaceholder([this, key] { return build(key); }, body_);
                }
                entry.placeholder->setItem(item);
            }
            QWidget* widget = entry.widget();
            if (rowsLayout_->indexOf(widget) != index) {
                rowsLayout_->removeWidget(widget);
                rowsLayout_->insertWidget(index, widget);
            }
            widget->setVisible(true);
            ++index;
        }
        for (auto& [key, entry] : entries_) {
            if (!shown.contains(key)) entry.widget()->setVisible(false);
        }
        if (slide) slideBody(true);
    }

    GlimmetCollectionSectionHeader* header() const { return header_; }
    const std::vector<std::string>& rowKeys() const { return order_; }
    bool isSliding() const { return folding_ && folding_->state() == QAbstractAnimation::Running; }
    // The row while it is on screen, built if it was not yet.
    QWidget* row(const std::string& key) {
        if (!expanded_) return nullptr;
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.widget()->isHidden()) return nullptr;
        return build(key);
    }

    // Builds the shown rows whose places meet `area` (in the coordinates of `reference`, an ancestor);
    // true when it built any.
    bool buildRowsWithin(const QRect& area, const QWidget* reference) {
        if (!expanded_ || isHidden() || body_->isHidden()) return false;
        std::vector<std::string> due;
        for (const auto& [key, entry] : entries_) {
            if (entry.row || entry.placeholder->isHidden()) continue;
            const QRect place(entry.placeholder->mapTo(reference, QPoint(0, 0)), entry.placeholder->size());
            if (place.intersects(area)) due.push_back(key);
        }
        for (const std::string& key : due) build(key);
        return !due.empty();
    }

    void remeasurePlaceholders() {
        for (auto& [key, entry] : entries_) {
            if (entry.placeholder) entry.placeholder->remeasure();
        }
    }

private:
    static constexpr int slideMilliseconds = 150;

    struct Entry {
        GlimmetCollectionRow* row = nullptr;
        GlimmetCollectionRowPlaceholder* placeholder = nullptr;
        GlimmetCollectionItem item;
        bool isFavorite = false;
        QWidget* widget() const { return row ? static_cast<QWidget*>(row) : placeholder; }
    };

    static bool reduceMotion() {
        const auto settings = GlimmetAccessibilitySettings::shared();
        return settings && settings->reduceMotion();
    }

    // The row of `key`, built in its placeholder's place if it was not yet.
    GlimmetCollectionRow* build(const std::string& key) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        Entry& entry = found->second;
        if (entry.row) return entry.row;
        entry.row = new GlimmetCollectionRow(view_, layoutState_);
        entry.row->setObjectName(collectionText(key));
        entry.row->apply(entry.item, shelf_, entry.isFavorite);
        entry.row->teachPlaceholders();
        const bool hidden = entry.placeholder->isHidden();
        delete rowsLayout_->replaceWidget(entry.placeholder, entry.row);
        // Tab reaches it where it stands, not after everything built before it.
        QWidget* previous = entry.placeholder;
        for (QWidget* control : entry.row->focusOrder()) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
        entry.row->setVisible(!hidden);
        // It may be the one taking focus right now: it goes once that is over.
        entry.placeholder->hide();
        entry.placeholder->deleteLater();
        entry.placeholder = nullptr;
        return entry.row;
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
    std::map<std::string, Entry, std::less<>> entries_;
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
    // Rows are built as they come near the visible part of the list.
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleRows(); });
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scheduleRowBuild(); });
    scrollArea_->viewport()->installEventFilter(this);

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
    scheduleRowBuild();
}

bool GlimmetCollectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize) scheduleRowBuild();
    return QWidget::eventFilter(watched, event);
}

void GlimmetCollectionView::scheduleRowBuild() {
    if (rowBuildPending_) return;
    rowBuildPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        rowBuildPending_ = false;
        buildVisibleRows();
    }, Qt::QueuedConnection);
}

void GlimmetCollectionView::buildVisibleRows() {
    if (!isVisible()) return;
    QWidget* content = scrollArea_->widget();
    // Half a screen above what shows and a whole one below, so that scrolling meets built rows.
    const int height = scrollArea_->viewport()->height();
    const int top = scrollArea_->verticalScrollBar()->value() - height / 2;
    const QRect area(0, top, content->width(), 2 * height + height / 2);
    // A built row may be shorter than its placeholder guessed, bringing the next ones into the area.
    for (bool built = true; built;) {
        if (learnedRowMetrics.changed) {
            learnedRowMetrics.changed = false;
            for (auto& [id, block] : blocks_) block->remeasurePlaceholders();
        }
        if (content->layout()) content->layout()->activate();
        built = false;
        for (const std::string& id : shownShelfIds_) {
            GlimmetCollectionShelfBlock* block = shownBlock(id);
            if (block && block->buildRowsWithin(area, content)) built = true;
        }
    }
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
    scheduleRowBuild();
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
