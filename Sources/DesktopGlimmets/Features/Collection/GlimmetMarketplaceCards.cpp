/*
 * Builds the marketplace's cards and the grid that shows them. The grid holds a list of entry keys
 * and a map from entry index to card. It makes cards through its MakeCard callback only for rows
 * that overlap the scroll area's viewport, and drops the others through deleteLater. Its fixed
 * height always covers every row, so the scroll range is right before any card exists. Row height
 * starts at the minimum and grows to the tallest card made, until setEntries resets it. Pack and
 * product cards lay out thumbnails, a headline and LinesLabel text that is cut to a set number of
 * lines.
 */
#include "GlimmetMarketplaceCards.h"

#include "GlimmetCollectionQtLocale.h"
#include "GlimmetControlCenterControls.h"
#include "GlimmetControlCenterSymbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;
namespace Texts = GlimmetMarketplaceTexts;

// Added to every inner margin below, so a card's content is inset by the card's shadow margin as
// well as by its own padding.
constexpr int cardShadow = GlimmetControlCenterCard::shadowMargin;

QString cardText(const std::string& value) { return QString::fromStdString(value); }

// Secondary text of at most a few lines: wrapped at words to the label's width, the last line ending
// in an ellipsis when the text goes on. The whole text stays its accessible name and, when cut, its
// tooltip.
class LinesLabel final : public QLabel {
public:
    // The horizontal Ignored policy lets the layout give the label any width without the text
    // widening it. The full text is shown until the first resize with a real width lets fit() cut
    // it.
    LinesLabel(QString text, int lines, QWidget* parent) : QLabel(parent), full_(std::move(text)), lines_(lines) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        setAccessibleName(full_);
        setText(full_);
    }

    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }
    // A new font changes the line height and the line breaks, so the cut is redone.
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) fit();
    }

private:
    // Lays the full text out in lines at the label's width and keeps at most lines_ of them. If
    // text is left after the last allowed line, that line becomes the rest of the text with its
    // whitespace collapsed, elided at the right. With lines_ 2 and a text that needs three lines,
    // line one is kept as it is and line two ends in an ellipsis. A text that fits in one line
    // stops at the first invalid line and is not cut.
    void fit() {
        const int width = contentsRect().width();
        // Before the first layout the width is zero, so nothing is cut and the full text stays.
        if (width <= 0) return;
        const QFontMetrics metrics(font());
        setMaximumHeight(metrics.lineSpacing() * lines_);
        QTextLayout layout(full_, font());
        layout.beginLayout();
        QStringList shown;
        bool cut = false;
        for (int i = 0; i < lines_; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // Only the last allowed line is checked, and only when its end falls short of the
            // text's length.
            if (i == lines_ - 1 && line.textStart() + line.textLength() < full_.size()) {
                shown << metrics.elidedText(full_.mid(line.textStart()).simplified(), Qt::ElideRight, width);
                cut = true;
                break;
            }
            shown << full_.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        const QString fitted = shown.join(QLatin1Char('\n'));
        if (text() != fitted) setText(fitted);
        // The tooltip is cleared when everything fits, so only cut text shows the whole of itself
        // on hover.
        setToolTip(cut ? full_ : QString());
    }

    QString full_;
    int lines_;
};

// Setting the font sends a font change, which makes the label run fit(). The height cap is also
// set here because fit() returns before setting it while the width is still zero.
QLabel* linesLabel(const QString& value, double pixels, int lines, QWidget* parent) {
    auto* label = new LinesLabel(value, lines, parent);
    label->setFont(textFont(*label, pixels));
    setSecondary(label);
    label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * lines);
    return label;
}

// One line with no wrap. The Ignored policy keeps a long name from widening the card.
QLabel* headlineLabel(const QString& value, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setFont(textFont(*label, headlineSize, QFont::DemiBold));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// A plain button whose label is laid out inside it; a click anywhere on it counts.
class OpenButton final : public QAbstractButton {
public:
    // Tab focus only, so the button is reachable from the keyboard but a mouse click does not move
    // focus to it.
    explicit OpenButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // The button's size comes from the layout that holds its icon and labels. Without that layout
    // it has no size of its own.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

protected:
    // Empty on purpose: only the child widgets are drawn, with no button frame behind them.
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

QString glimmetMarketplaceText(const GlimmetLocalizedText& value) { return glimmetCollectionText(value); }

// MARK: Grid

GlimmetMarketplaceGrid::GlimmetMarketplaceGrid(QScrollArea& scrollArea, int minimumRowHeight, double spacing,
                                               MakeCard makeCard, QWidget* parent)
    : QWidget(parent),
      scrollArea_(scrollArea),
      minimumRowHeight_(minimumRowHeight),
      rowHeight_(minimumRowHeight),
      spacing_(spacing),
      makeCard_(std::move(makeCard)) {
    // The height is always set by updateHeight through setFixedHeight. Only the width follows the
    // column.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Scrolling changes which rows lie inside the viewport, so cards are made and dropped on every
    // change of the scroll bar's value.
    connect(scrollArea_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { realize(); });
    updateHeight();
}

void GlimmetMarketplaceGrid::setEntries(std::vector<std::string> keys) {
    // The cards are keyed by index into the old keys, so they are dropped before the keys change.
    // The row height also goes back to the minimum, so an earlier tall card does not stretch the
    // new list.
    dropCards();
    keys_ = std::move(keys);
    rowHeight_ = minimumRowHeight_;
    updateHeight();
    realize();
}

void GlimmetMarketplaceGrid::setColumnCount(int columns) {
    // The count is kept at one or more, because updateHeight, place and realize all divide by it.
    // An unchanged count returns before any work is done.
    columns = std::max(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    updateHeight();
    // Cards that already exist move to their new cells. realize then drops the ones whose new rows
    // are off screen and makes the missing ones.
    for (const auto& [index, card] : cards_) place(index, card);
    realize();
}

void GlimmetMarketplaceGrid::dropCards() {
    // Later, not now: the card whose button started this may still be in its click.
    for (auto& [index, card] : cards_) {
        card->hide();
        // hide takes the card off screen at once, while the delete waits for the event loop.
        card->deleteLater();
    }
    cards_.clear();
}

void GlimmetMarketplaceGrid::updateHeight() {
    // The row count is rounded up: 10 keys in 3 columns make 4 rows. With a row height of 118 and
    // a spacing of 12, the height is 4×118 + 3×12 = 508. No keys give a height of 0.
    const int rows = static_cast<int>((keys_.size() + static_cast<std::size_t>(columns_) - 1) / columns_);
    const int spacing = static_cast<int>(std::lround(spacing_));
    setFixedHeight(rows == 0 ? 0 : rows * rowHeight_ + (rows - 1) * spacing);
}

void GlimmetMarketplaceGrid::place(std::size_t index, QWidget* card) const {
    const int spacing = static_cast<int>(std::lround(spacing_));
    const int column = static_cast<int>(index % static_cast<std::size_t>(columns_));
    const int row = static_cast<int>(index / static_cast<std::size_t>(columns_));
    const double columnWidth = std::max(0.0, (width() - spacing_ * (columns_ - 1)) / columns_);
    const int left = static_cast<int>(std::lround(column * (columnWidth + spacing_)));
    const int right = static_cast<int>(std::lround(column * (columnWidth + spacing_) + columnWidth));
    card->setGeometry(left, row * (rowHeight_ + spacing), right - left, rowHeight_);
}

void GlimmetMarketplaceGrid::realize() {
    // While the grid is hidden or has no width, its cards stay as they are. An empty list drops
    // them all.
    if (keys_.empty() || !isVisible() || width() <= 0) {
        if (keys_.empty()) dropCards();
        return;
    }
    // The part of the grid inside the scroll area's viewport.
    QWidget* viewport = scrollArea_.viewport();
    // The viewport's rect is mapped into grid coordinates and clipped to the grid, so parts of the
    // view above or below the grid do not count.
    const QRect seen = QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(rect());
    const int spacing = static_cast<int>(std::lround(spacing_));
    const std::size_t columns = static_cast<std::size_t>(columns_);
    const std::size_t rows = (keys_.size() + columns - 1) / columns;
    // firstRow 1 and lastRow 0 make an empty range. When no part of the grid is visible, every
    // card is dropped below and nothing is made.
    std::size_t firstRow = 1, lastRow = 0;
    if (!seen.isEmpty()) {
        // Each row takes rowHeight_ + spacing. With a pitch of 130 and a visible span from 200 to
        // 599, rows 1 to 4 are on screen, and lastRow is capped at the last row.
        firstRow = static_cast<std::size_t>(std::max(0, seen.top() / (rowHeight_ + spacing)));
        lastRow = std::min(rows - 1, static_cast<std::size_t>(seen.bottom() / (rowHeight_ + spacing)));
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        const std::size_t row = it->first / columns;
        // Cards in visible rows are kept, so scrolling inside a row never remakes a card or its
        // icon request.
        if (row >= firstRow && row <= lastRow) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = cards_.erase(it);
    }
    if (firstRow > lastRow) return;
    int tallest = rowHeight_;
    // The end is capped at the key count, because the last row may be only partly filled.
    for (std::size_t index = firstRow * columns; index < std::min(keys_.size(), (lastRow + 1) * columns); ++index) {
        if (cards_.contains(index)) continue;
        QWidget* card = makeCard_(index, this);
        card->setObjectName(cardText(keys_[index]));
        cards_.emplace(index, card);
        place(index, card);
        card->show();
        // Only cards made in this pass are measured, so the row height grows but never shrinks
        // here.
        tallest = std::max(tallest, card->minimumSizeHint().height());
    }
    // A card whose content needs more than the minimum makes every row that tall.
    if (tallest > rowHeight_) {
        // After growing, the grid's height and every card's position are worked out again with the
        // new row height.
        rowHeight_ = tallest;
        updateHeight();
        for (const auto& [index, card] : cards_) place(index, card);
    }
}

// Only cards that have been made are searched, so an entry whose row is off screen gives nullptr.
QWidget* GlimmetMarketplaceGrid::card(const std::string& key) const {
    for (const auto& [index, card] : cards_) {
        if (keys_[index] == key) return card;
    }
    return nullptr;
}

std::vector<std::string> GlimmetMarketplaceGrid::realizedKeys() const {
    std::vector<std::string> keys;
    // The keys come in index order, because the map is ordered by index.
    for (const auto& [index, card] : cards_) keys.push_back(keys_[index]);
    return keys;
}

void GlimmetMarketplaceGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes every column's width, and it can also change which rows fall inside the
    // viewport.
    for (const auto& [index, card] : cards_) place(index, card);
    realize();
}

void GlimmetMarketplaceGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moving inside the column, for example when a block above shows or hides, changes which rows
    // are visible.
    realize();
}

void GlimmetMarketplaceGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // realize does nothing while the grid is hidden, so the cards are made once it is shown.
    realize();
}

// MARK: Pack card

GlimmetMarketplacePackCard::GlimmetMarketplacePackCard(const GlimmetCollectionSection& section,
                                                       const GlimmetControlCenterLayoutState& layout,
                                                       GlimmetCollectionIcon& loader, std::function<void()> onOpen,
                                                       QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/true, &layout, parent) {
    const auto look = GlimmetCollectionThumbnail::marketplaceLook();
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12 + cardShadow, 12 + cardShadow, 12 + cardShadow, 12 + cardShadow);
    stack->setSpacing(10);

    open_ = new OpenButton(this);
    open_->setObjectName(QStringLiteral("open"));
    open_->setAccessibleName(cardText(section.title));
    open_->setAccessibleDescription(glimmetMarketplaceText(Texts::packOpenHint()));
    auto* label = new QHBoxLayout(open_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(10);
    icon_ = new GlimmetCollectionThumbnail(section.headerIconStem, 42, look, open_, &loader);
    icon_->setObjectName(QStringLiteral("packIcon"));
    label->addWidget(icon_, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    title_ = headlineLabel(cardText(section.title), open_);
    title_->setObjectName(QStringLiteral("title"));
    lines->addWidget(title_);
    // The second line is the subtitle in up to two lines, or else the member count in one line. A
    // pack with neither gets no second line, and secondLine_ stays null.
    if (section.subtitle) {
        secondLine_ = linesLabel(cardText(*section.subtitle), captionSize, 2, open_);
    } else if (!section.items.empty()) {
        secondLine_ = linesLabel(cardText(Texts::formatted(glimmetMarketplaceText(Texts::packMemberCount()).toStdString(),
                                                       static_cast<long long>(section.items.size()))),
                                 captionSize, 1, open_);
    }
    if (secondLine_) {
        secondLine_->setObjectName(QStringLiteral("secondLine"));
        lines->addWidget(secondLine_);
    }
    lines->addStretch(1);
    label->addLayout(lines, 1);
    label->addSpacing(4);
    stack->addWidget(open_);
    connect(open_, &QAbstractButton::clicked, this, [onOpen = std::move(onOpen)] {
        // The callback may be empty, and a click then does nothing.
        if (onOpen) onOpen();
    });

    if (!section.items.empty()) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        // The card shows at most shownMembers thumbnails, taken from the front of the list.
        for (std::size_t i = 0; i < std::min(shownMembers, section.items.size()); ++i) {
            const GlimmetCollectionItem& member = section.items[i];
            auto* thumbnail = new GlimmetCollectionThumbnail(member.iconStem, 30, look, this, &loader);
            thumbnail->setObjectName(cardText(member.rowKey));
            thumbnail->setToolTip(cardText(member.displayName));
            thumbnail->setAccessibleName(cardText(member.displayName));
            row->addWidget(thumbnail);
            members_.push_back(thumbnail);
        }
        if (section.items.size() > shownMembers) {
            // The overflow counts only the members not shown: a pack of 7 shows 4 icons and a
            // count of 3.
            overflow_ = new QLabel(cardText(Texts::formatted(glimmetMarketplaceText(Texts::overflowCount()).toStdString(),
                                                         static_cast<long long>(section.items.size() - shownMembers))),
                                   this);
            overflow_->setObjectName(QStringLiteral("overflow"));
            overflow_->setFont(textFont(*overflow_, caption2Size, QFont::DemiBold));
            setSecondary(overflow_);
            row->addWidget(overflow_);
        }
        row->addStretch(1);
        stack->addLayout(row);
    }
    stack->addStretch(1);
    setAccessibleName(cardText(section.title));
}

// MARK: Product card

GlimmetMarketplaceProductCard::GlimmetMarketplaceProductCard(const GlimmetMarketplacePresentation::Product& product,
                                                             const GlimmetControlCenterLayoutState& layout,
                                                             GlimmetCollectionIcon& loader,
                                                             std::function<void()> onCuriolog, QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/true, &layout, parent) {
    const GlimmetCollectionItem& item = product.item;
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12 + cardShadow, 12 + cardShadow, 12 + cardShadow, 12 + cardShadow);
    stack->setSpacing(8);

    auto* top = new QHBoxLayout();
    top->setSpacing(10);
    icon_ = new GlimmetCollectionThumbnail(item.iconStem, 58, GlimmetCollectionThumbnail::marketplaceLook(), this, &loader);
    icon_->setObjectName(QStringLiteral("icon"));
    top->addWidget(icon_, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(3);
    name_ = headlineLabel(cardText(item.displayName), this);
    name_->setObjectName(QStringLiteral("name"));
    lines->addWidget(name_);
    group_ = linesLabel(cardText(product.groupTitle), caption2Size, 1, this);
    group_->setObjectName(QStringLiteral("group"));
    lines->addWidget(group_);
    // The badge exists only for announced items. Otherwise badge_ stays null.
    if (GlimmetMarketplacePresentation::isAnnounced(item)) {
        badge_ = new GlimmetControlCenterStatusBadge(glimmetMarketplaceText(GlimmetMarketplaceTexts::comingSoon()),
                                                     QStringLiteral("clock"), GlimmetControlCenterStatusTone::neutral,
                                                     this);
        badge_->setObjectName(QStringLiteral("badge"));
        lines->addWidget(badge_, 0, Qt::AlignLeft);
    }
    lines->addStretch(1);
    top->addLayout(lines, 1);
    top->addSpacing(2);
    // The details button, and the callback moved into it, exist only when the item can open its
    // Curiolog. Otherwise curiolog_ stays null.
    if (item.canOpenCuriolog()) {
        curiolog_ = symbolButton(QStringLiteral("info.circle"), GlimmetControlCenterVisualSystem::secondaryLabel(*this),
                                 16, glimmetMarketplaceText(GlimmetMarketplaceTexts::details()), this);
        curiolog_->setObjectName(QStringLiteral("curiolog"));
        connect(curiolog_, &QToolButton::clicked, this, [onCuriolog = std::move(onCuriolog)] {
            if (onCuriolog) onCuriolog();
        });
        top->addWidget(curiolog_, 0, Qt::AlignTop);
    }
    stack->addLayout(top);
    // The summary is optional, so summary_ may stay null.
    if (item.summary) {
        summary_ = linesLabel(cardText(*item.summary), captionSize, 2, this);
        summary_->setObjectName(QStringLiteral("summary"));
        stack->addWidget(summary_);
    }
    stack->addStretch(1);
    setAccessibleName(cardText(item.displayName));
}

}  // namespace glimmets
