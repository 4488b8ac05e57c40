/*
 * Builds the chrome of the collection pane: the account banner, the search row, the filter and
 * sort pickers with Surprise Me, the Surprise Me caption and the empty state. Each widget is built
 * once and reads its state from the view (shelf, search model, actions, locale) in refresh, which
 * its constructor calls once; most refreshes write a label's text only when it differs. Input
 * flows the other way: clicks and edits call the view's actions or set values on the search model.
 * The widgets show those values only when refresh runs again.
 */
#include "GlimmetCollectionChrome.h"

#include "GlimmetCollectionView.h"
#include "GlimmetControlCenterControls.h"
#include "GlimmetControlCenterSymbols.h"

#include "Collection/GlimmetCollectionShelfFilter.h"
#include "Collection/GlimmetTextTrimming.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;

// Cards draw inside a shadow margin, so every card's content margins add this to their padding.
constexpr int shadow = GlimmetControlCenterCard::shadowMargin;

QString text(const std::string& value) { return QString::fromStdString(value); }

// A menu picker drawn in the panes' style, with a chevron for its menu.
class PickerBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Paints the base combo box, then a 10-pixel chevron placed 8 pixels in from the right edge
    // and centred vertically. The style sheet in picker hides the native arrow and leaves 24
    // pixels of right padding for this chevron.
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        QPainter painter(this);
        const int side = 10;
        const QPixmap chevron = GlimmetControlCenterSymbols::pixmap(
            QStringLiteral("chevron.down"), GlimmetControlCenterVisualSystem::secondaryLabel(*this), side,
            devicePixelRatioF());
        painter.drawPixmap(width() - side - 8, (height() - side) / 2, chevron);
    }
};

// A menu picker with a title before it.
QComboBox* picker(const QString& title, QHBoxLayout* row, QWidget* parent) {
    // Both widgets are owned by parent and share their own layout, which is appended to row. The
    // label is set as the box's buddy.
    auto* label = new QLabel(title, parent);
    label->setFont(textFont(*label, 12));
    auto* box = new PickerBox(parent);
    box->setFont(textFont(*box, 12));
    // The border uses the separator colour with its alpha, and the accent colour on hover. The
    // drop-down sub-control is zero-width, so only PickerBox's chevron shows.
    box->setStyleSheet(QStringLiteral("QComboBox { background: palette(base); border: 1px solid %1; border-radius: 5px;"
                                      " padding: 2px 24px 2px 8px; min-height: 18px; }"
                                      "QComboBox:hover { border: 1px solid %2; }"
                                      "QComboBox::drop-down { border: none; width: 0px; }")
                           .arg(GlimmetControlCenterVisualSystem::separator(*box).name(QColor::HexArgb),
                                GlimmetControlCenterVisualSystem::accent(*box).name()));
    // The box sizes itself to its contents and does not stretch within the row.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    box->setAccessibleName(title);
    box->setCursor(Qt::PointingHandCursor);
    label->setBuddy(box);
    auto* pair = new QHBoxLayout();
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(6);
    pair->addWidget(label);
    pair->addWidget(box);
    row->addLayout(pair);
    return box;
}

// Moves box to the index of current in cases, which relies on the items having been added in
// cases' order. Signals are blocked while the index changes, so listeners of the box's own signals
// hear nothing. A value not in cases, or one already selected, leaves the box as it is.
template <typename Case, std::size_t count>
void selectCase(QComboBox* box, const std::array<Case, count>& cases, Case current) {
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i] != current) continue;
        if (box->currentIndex() != static_cast<int>(i)) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(static_cast<int>(i));
        }
        return;
    }
}

}  // namespace

// MARK: Account banner

GlimmetCollectionAccountBanner::GlimmetCollectionAccountBanner(GlimmetCollectionView& view, QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent), view_(view) {
    setObjectName(QStringLiteral("accountBanner"));
    // Status and problem stack on the left, taking the stretch, and the two buttons sit at the
    // right; refresh decides which button shows.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12 + shadow, 12 + shadow, 12 + shadow, 12 + shadow);
    row->setSpacing(12);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setFont(textFont(*status_, subheadlineSize + 1, QFont::DemiBold));
    problem_ = wrappingCaptionLabel(QString(), this);
    problem_->setObjectName(QStringLiteral("signInProblem"));
    problem_->hide();
    auto* titles = new QVBoxLayout();
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    titles->addWidget(status_);
    titles->addWidget(problem_);
    row->addLayout(titles, 1);
    row->addSpacing(8);
    row->addStretch(1);
    signIn_ = prominentButton(glimmetLocalized("collection.account.signIn", "Sign in"), this);
    signIn_->setObjectName(QStringLiteral("signIn"));
    signOut_ = borderedButton(glimmetLocalized("collection.account.signOut", "Sign out"), this);
    signOut_->setObjectName(QStringLiteral("signOut"));
    row->addWidget(signIn_);
    row->addWidget(signOut_);
    // The action is read at click time, so a handler set after construction is used; an empty one
    // makes the click do nothing.
    connect(signIn_, &QPushButton::clicked, this, [this] {
        if (view_.actions().onSignIn) view_.actions().onSignIn();
    });
    connect(signOut_, &QPushButton::clicked, this, [this] {
        if (view_.actions().onSignOut) view_.actions().onSignOut();
    });
    refresh();
}

// A problem shows only while signed out, and only when the shelf reports a non-empty one. The
// accessible name appends it to the status after a space.
void GlimmetCollectionAccountBanner::refresh() {
    const bool signedIn = view_.shelf().isSignedIn();
    const QString status = signedIn ? glimmetLocalized("collection.account.status.signedIn", "Signed in")
                                    : glimmetLocalized("collection.account.status.guest", "Not signed in");
    if (status_->text() != status) status_->setText(status);
    const QString problem = signedIn ? QString() : text(view_.shelf().signInProblem());
    if (problem_->text() != problem) problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    setAccessibleName(problem.isEmpty() ? status : status + QLatin1Char(' ') + problem);
    signIn_->setVisible(!signedIn);
    signOut_->setVisible(signedIn);
}

// MARK: Search row

GlimmetCollectionSearchRow::Texts GlimmetCollectionSearchRow::collectionTexts() {
    // The placeholder and the accessible name share the same text.
    return {glimmetLocalized("collection.search.placeholder", "Search Glimmets"),
            glimmetLocalized("collection.search.a11y", "Search Glimmets"),
            glimmetLocalized("collection.search.clear", "Clear search")};
}

GlimmetCollectionSearchRow::GlimmetCollectionSearchRow(GlimmetCollectionSearchModel& search, const Texts& texts,
                                                       QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent), search_(search) {
    setObjectName(QStringLiteral("searchRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(11 + shadow, 9 + shadow, 11 + shadow, 9 + shadow);
    row->setSpacing(8);
    QLabel* glass = symbolLabel(QStringLiteral("magnifyingglass"), *this, 14, this);
    glass->setObjectName(QStringLiteral("magnifyingglass"));
    row->addWidget(glass);
    // The field is frameless and transparent so it blends into the card, between a 14-pixel
    // magnifying glass and the clear button.
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("searchField"));
    field_->setFrame(false);
    field_->setFont(textFont(*field_, bodySize));
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    field_->setPlaceholderText(texts.placeholder);
    field_->setAccessibleName(texts.accessibleName);
    row->addWidget(field_, 1);
    clear_ = symbolButton(QStringLiteral("xmark.circle.fill"), GlimmetControlCenterVisualSystem::secondaryLabel(*this), 14,
                          texts.clear, this);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    // Clicking clear does not take focus away from the field.
    clear_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(clear_);

    // textEdited fires only for user edits, not for setText in refresh, so refresh writing the
    // field never loops back into the model.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        search_.setText(typed.toStdString());
    });
    // Clear empties only the model's text; the field itself is emptied by the next refresh.
    connect(clear_, &QToolButton::clicked, this, [this] { search_.setText(std::string()); });
    refresh();
}

void GlimmetCollectionSearchRow::refresh() {
    const QString current = text(search_.text());
    // Only a change from elsewhere (the clear button) reaches the field; typing leaves it alone.
    if (field_->text() != current) field_->setText(current);
    // The clear button shows only while there is text.
    clear_->setVisible(!current.isEmpty());
}

// MARK: Shelf controls

GlimmetCollectionShelfControls::GlimmetCollectionShelfControls(GlimmetCollectionView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("shelfControls"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(shadow, 0, shadow, 0);
    row->setSpacing(12);
    const GlimmetCollectionLocale& locale = view_.locale();

    filter_ = picker(glimmetLocalized("collection.filter.label", "Show"), row, this);
    filter_->setObjectName(QStringLiteral("filterPicker"));
    for (GlimmetCollectionShelfFilter each : GlimmetCollectionShelfFilters::allCases) {
        // Each item shows its localized menu title and carries the case's string as item data.
        // Items are added in allCases order, and the activated handlers and selectCase both map
        // indexes back through that order.
        filter_->addItem(text(locale.localized(menuTitle(each))), QString::fromLatin1(toString(each).data()));
    }
    sort_ = picker(glimmetLocalized("collection.sort.label", "Sort"), row, this);
    sort_->setObjectName(QStringLiteral("sortPicker"));
    for (GlimmetCollectionShelfSort each : GlimmetCollectionShelfSorts::allCases) {
        sort_->addItem(text(locale.localized(menuTitle(each))), QString::fromLatin1(toString(each).data()));
    }
    row->addStretch(1);
    // The default push-button look: the prominent accent stays with the account banner's Sign in.
    surprise_ = borderedButton(glimmetLocalized("collection.surprise.button", "Surprise Me"), this);
    surprise_->setObjectName(QStringLiteral("surpriseMe"));
    surprise_->setAccessibleDescription(
        glimmetLocalized("collection.surprise.hint", "Shows one Glimmet you can spawn."));
    // The tooltip repeats the accessible description.
    surprise_->setToolTip(surprise_->accessibleDescription());
    row->addWidget(surprise_);

    // An index outside allCases, such as -1, is ignored.
    connect(filter_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(GlimmetCollectionShelfFilters::allCases.size())) return;
        view_.search().setFilter(GlimmetCollectionShelfFilters::allCases[static_cast<std::size_t>(index)]);
    });
    connect(sort_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(GlimmetCollectionShelfSorts::allCases.size())) return;
        view_.search().setSort(GlimmetCollectionShelfSorts::allCases[static_cast<std::size_t>(index)]);
    });
    connect(surprise_, &QPushButton::clicked, this, [this] {
        const auto& onSurpriseMe = view_.actions().onSurpriseMe;
        // Without an onSurpriseMe action, the caption's summary is set to an empty string.
        view_.search().setSurpriseSummary(onSurpriseMe ? onSurpriseMe() : std::string());
    });
    refresh();
}

// Shows the model's current filter and sort in the pickers without emitting the boxes' signals.
void GlimmetCollectionShelfControls::refresh() {
    selectCase(filter_, GlimmetCollectionShelfFilters::allCases, view_.search().filter());
    selectCase(sort_, GlimmetCollectionShelfSorts::allCases, view_.search().sort());
}

// MARK: Surprise Me caption

GlimmetCollectionSurpriseCaption::GlimmetCollectionSurpriseCaption(GlimmetCollectionView& view, QWidget* parent)
    : QLabel(parent), view_(view) {
    setObjectName(QStringLiteral("surpriseCaption"));
    setFont(textFont(*this, captionSize + 1));
    setSecondary(this);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(2, 0, 2, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    refresh();
}

void GlimmetCollectionSurpriseCaption::refresh() {
    const QString summary = QString::fromStdString(view_.search().surpriseSummary());
    if (QLabel::text() != summary) setText(summary);
    // The accessible name follows the summary, including when it is empty.
    setAccessibleName(summary);
}

// MARK: Empty state

GlimmetCollectionEmptyState::GlimmetCollectionEmptyState(GlimmetCollectionView& view, QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent), view_(view) {
    setObjectName(QStringLiteral("emptyState"));
    // Symbol, title and subtitle stack centred, each on its own line; refresh fills all three.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20 + shadow, 28 + shadow, 20 + shadow, 28 + shadow);
    stack->setSpacing(8);
    symbol_ = new QLabel(this);
    symbol_->setObjectName(QStringLiteral("symbol"));
    symbol_->setAlignment(Qt::AlignCenter);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setFont(textFont(*title_, headlineSize, QFont::DemiBold));
    title_->setAlignment(Qt::AlignCenter);
    subtitle_ = captionLabel(QString(), this);
    subtitle_->setObjectName(QStringLiteral("subtitle"));
    subtitle_->setFont(textFont(*subtitle_, captionSize + 1));
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setWordWrap(true);
    stack->addWidget(symbol_);
    stack->addWidget(title_);
    stack->addWidget(subtitle_);
    refresh();
}

void GlimmetCollectionEmptyState::refresh() {
    const std::string& typed = view_.search().text();
    // Whitespace-only text counts as no search. For example, "  " shows the filter message, while
    // " zi " shows the search message with the untrimmed " zi " in place of %@.
    const bool search = !trimmingWhitespaceAndNewlines(typed).empty();
    const QString title = search ? glimmetLocalized("collection.search.empty.title", "No Glimmets match")
                                 : glimmetLocalized("collection.filter.empty.title", "Nothing in this filter");
    const QString subtitle =
        search ? glimmetLocalized("collection.search.empty.subtitle", "Nothing matched “%@”. Try another name.")
                     .replace(QStringLiteral("%@"), text(typed))
               : glimmetLocalized("collection.filter.empty.subtitle", "Try All, or choose a different status.");
    if (title_->text() != title) title_->setText(title);
    if (subtitle_->text() != subtitle) subtitle_->setText(subtitle);
    // The pixmap is rebuilt only on the first refresh or when the kind of explanation flips;
    // refreshed_ records that the first render has happened.
    if (!refreshed_ || explainsSearch_ != search) {
        symbol_->setPixmap(GlimmetControlCenterSymbols::pixmap(
            search ? QStringLiteral("magnifyingglass") : QStringLiteral("line.3.horizontal.decrease.circle"),
            GlimmetControlCenterVisualSystem::secondaryLabel(*this), static_cast<int>(title2Size), devicePixelRatioF()));
    }
    explainsSearch_ = search;
    refreshed_ = true;
    // The accessible name joins the title and subtitle with ". ".
    setAccessibleName(title + QStringLiteral(". ") + subtitle);
}

}  // namespace glimmets
