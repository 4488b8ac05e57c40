#include "GlimmetCollectionView.h"

#include "GlimmetCollectionIcon.h"
#include "GlimmetControlCenterSymbols.h"

#include "Collection/GlimmetCollectionPresentation.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmets {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

void setSecondary(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, GlimmetControlCenterVisualSystem::secondaryLabel(*widget));
    widget->setPalette(palette);
}

QFont pixelFont(const QWidget& widget, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QLabel* captionLabel(const QString& value) {
    auto* label = new QLabel(value);
    label->setFont(pixelFont(*label, 11));
    setSecondary(label);
    return label;
}

// A small button in the accent colour, the row's main action.
QPushButton* prominentButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(pixelFont(*button, 12, QFont::Medium));
    const QColor accent = GlimmetControlCenterVisualSystem::accent(*button);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                                         " padding: 3px 12px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }")
                              .arg(accent.name(), accent.lighter(110).name(), accent.darker(115).name()));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* borderedButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(pixelFont(*button, 12));
    QColor border = GlimmetControlCenterVisualSystem::separator(*button);
    button->setStyleSheet(QStringLiteral("QPushButton { background: palette(button); border: 1px solid %1;"
                                         " border-radius: 5px; padding: 2px 10px; }"
                                         "QPushButton:hover { background: palette(midlight); }")
                              .arg(border.name(QColor::HexArgb)));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* symbolButton(const QString& symbol, const QColor& color, const QString& accessibleName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(GlimmetControlCenterSymbols::icon(symbol, color, 16));
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    return button;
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

        summary_ = captionLabel(QString());
        summary_->setObjectName(QStringLiteral("summary"));
        summary_->setWordWrap(true);
        summary_->setContentsMargins(50, 0, 0, 0);
        outer->addWidget(summary_);

        connect(details_, &QToolButton::clicked, this, [this] {
            if (view_.openRowDetail) view_.openRowDetail(item_, shelf_);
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
        shelf_ = shelf;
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
        if (first || before.displayName != item.displayName) name_->setText(text(item.displayName));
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
            summary_->setText(item.summary ? text(*item.summary) : QString());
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
    GlimmetCollectionSection shelf_;
    bool isFavorite_ = false;
    bool applied_ = false;
};

// MARK: Shelf block

// One shelf: its header (title and subtitle) and its rows in order.
class GlimmetCollectionShelfBlock final : public QWidget {
public:
    GlimmetCollectionShelfBlock(GlimmetCollectionView& view, const GlimmetControlCenterLayoutState& layout)
        : view_(view), layoutState_(layout) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(10);
        header_ = new QWidget(this);
        header_->setObjectName(QStringLiteral("header"));
        auto* headerLayout = new QVBoxLayout(header_);
        headerLayout->setContentsMargins(4, 0, 4, 0);
        headerLayout->setSpacing(1);
        title_ = new QLabel(header_);
        title_->setObjectName(QStringLiteral("title"));
        title_->setFont(pixelFont(*title_, 15, QFont::DemiBold));
        subtitle_ = captionLabel(QString());
        subtitle_->setObjectName(QStringLiteral("subtitle"));
        subtitle_->setFont(pixelFont(*subtitle_, 12));
        subtitle_->setWordWrap(true);
        headerLayout->addWidget(title_);
        headerLayout->addWidget(subtitle_);
        outer->addWidget(header_);
        rowsLayout_ = new QVBoxLayout();
        rowsLayout_->setContentsMargins(0, 0, 0, 0);
        rowsLayout_->setSpacing(10);
        outer->addLayout(rowsLayout_);
    }

    void apply(const GlimmetCollectionSection& shelf, const std::unordered_set<std::string>& favorites) {
        if (title_->text() != text(shelf.title)) title_->setText(text(shelf.title));
        const QString subtitle = shelf.subtitle ? text(*shelf.subtitle) : QString();
        if (subtitle_->text() != subtitle) subtitle_->setText(subtitle);
        subtitle_->setVisible(!subtitle.isEmpty());

        std::map<std::string, GlimmetCollectionRow*, std::less<>> kept;
        int index = 0;
        for (const GlimmetCollectionItem& item : shelf.items) {
            GlimmetCollectionRow* row = nullptr;
            if (auto found = rows_.find(item.rowKey); found != rows_.end()) {
                row = found->second;
                rows_.erase(found);
            } else {
                row = new GlimmetCollectionRow(view_, layoutState_);
                row->setObjectName(text(item.rowKey));
            }
            // A key met twice on one shelf keeps its first row.
            if (kept.contains(item.rowKey)) {
                delete row;
                continue;
            }
            row->apply(item, shelf, favorites.contains(item.id));
            if (rowsLayout_->indexOf(row) != index) {
                rowsLayout_->removeWidget(row);
                rowsLayout_->insertWidget(index, row);
            }
            kept.emplace(item.rowKey, row);
            ++index;
        }
        for (auto& [key, row] : rows_) delete row;
        rows_ = std::move(kept);
        order_.clear();
        for (const GlimmetCollectionItem& item : shelf.items) {
            if (std::find(order_.begin(), order_.end(), item.rowKey) == order_.end()) order_.push_back(item.rowKey);
        }
    }

    const std::vector<std::string>& rowKeys() const { return order_; }
    QWidget* row(const std::string& key) const {
        const auto found = rows_.find(key);
        return found == rows_.end() ? nullptr : found->second;
    }

private:
    GlimmetCollectionView& view_;
    const GlimmetControlCenterLayoutState& layoutState_;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::map<std::string, GlimmetCollectionRow*, std::less<>> rows_;
    std::vector<std::string> order_;
};

// MARK: View

GlimmetCollectionView::GlimmetCollectionView(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                                             GlimmetDeskSetEditorState& deskSetEditor,
                                             const GlimmetControlCenterLayoutState& layout, Actions actions,
                                             GlimmetCollectionLocale locale, QWidget* parent)
    : QWidget(parent),
      shelf_(shelf),
      search_(search),
      deskSetEditor_(deskSetEditor),
      layout_(layout),
      actions_(std::move(actions)),
      locale_(std::move(locale)) {
    setMinimumSize(280, 240);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_->viewport()->setAutoFillBackground(false);
    outer->addWidget(scrollArea_);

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

    connect(&shelf_, &GlimmetCollectionShelfModel::changed, this, [this] {
        if (shelf_.requestedDetailSpeciesId() && isVisible()) takeRequestedDetail();
        render();
    });
    connect(&search_, &GlimmetCollectionSearchModel::changed, this, [this] { render(); });
    render();
}

GlimmetCollectionView::~GlimmetCollectionView() = default;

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

void GlimmetCollectionView::render() {
    ++renderCount_;
    const std::vector<GlimmetCollectionSection> sections = filteredSections();
    const bool empty = sections.empty();
    shelfList_->setVisible(!empty);
    // The empty state shows only once its part has filled it.
    if (QWidget* emptyState = slot(Slot::emptyState); emptyState->layout()->count() > 0) emptyState->setVisible(empty);

    std::map<std::string, GlimmetCollectionShelfBlock*, std::less<>> kept;
    int index = 0;
    for (const GlimmetCollectionSection& section : sections) {
        if (kept.contains(section.id)) continue;
        GlimmetCollectionShelfBlock* block = nullptr;
        if (auto found = blocks_.find(section.id); found != blocks_.end()) {
            block = found->second;
            blocks_.erase(found);
        } else {
            block = new GlimmetCollectionShelfBlock(*this, layout_);
            block->setObjectName(text(section.id));
        }
        block->apply(section, shelf_.favoriteSpeciesIds());
        if (shelfListLayout_->indexOf(block) != index) {
            shelfListLayout_->removeWidget(block);
            shelfListLayout_->insertWidget(index, block);
        }
        kept.emplace(section.id, block);
        ++index;
    }
    for (auto& [id, block] : blocks_) delete block;
    blocks_ = std::move(kept);
}

std::vector<std::string> GlimmetCollectionView::shownShelfIds() const {
    std::vector<std::string> ids;
    for (int i = 0; i < shelfListLayout_->count(); ++i) {
        if (QWidget* widget = shelfListLayout_->itemAt(i)->widget()) ids.push_back(widget->objectName().toStdString());
    }
    return ids;
}

std::vector<std::string> GlimmetCollectionView::shownRowKeys(const std::string& shelfId) const {
    const auto found = blocks_.find(shelfId);
    return found == blocks_.end() ? std::vector<std::string>{} : found->second->rowKeys();
}

QWidget* GlimmetCollectionView::shelfBlock(const std::string& shelfId) const {
    const auto found = blocks_.find(shelfId);
    return found == blocks_.end() ? nullptr : found->second;
}

QWidget* GlimmetCollectionView::row(const std::string& shelfId, const std::string& rowKey) const {
    const auto found = blocks_.find(shelfId);
    return found == blocks_.end() ? nullptr : found->second->row(rowKey);
}

}  // namespace glimmets
