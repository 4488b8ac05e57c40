/*
 * Builds the Achievements pane: a header with a two-segment "Group by" picker and a "Show locked"
 * checkbox, and below it either a message or a scrolling list of grouped cards. reload reads the
 * progress and presentation files and projects them with the definitions into model_. render then
 * rebuilds the whole list from that model, filtered by includeLocked_ and grouped by browse_. The
 * setters keep the header controls and that state in step and render only on a change. Each
 * DesktopAchievementsRow paints a status mark, its title and, for items in progress, a "current /
 * target" line.
 */
#include "DesktopAchievementsView.h"

#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Collection/GlimmetCollectionQtLocale.h"
#include "Features/Collection/GlimmetControlCenterVisualSystem.h"

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementFallbackTitles.h"
#include "AppPaths.h"
#include "Foundation/GlimmetsIdentifiers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

const GlimmetLocalizedText showLockedText{"controlCenter.achievements.showLocked", "Show locked",
                                          "Checkbox that lists achievements that are still locked."};
const GlimmetLocalizedText unavailableText{"controlCenter.achievements.unavailable", "Achievements could not be read.",
                                           "Shown when the achievement progress file cannot be read."};
const GlimmetLocalizedText emptyText{"controlCenter.achievements.empty", "Nothing earned yet.",
                                     "Shown when no achievements are unlocked or in progress."};
const GlimmetLocalizedText secretGroupText{"controlCenter.achievements.secretGroup", "Secret",
                                           "Heading for locked secret achievements."};
// The note shared by every title lookup, passed with each key when titles are built.
constexpr const char* titleComment = "Achievement title in the Desktop journal.";

// Shown as they stand.
const QString groupByTitle = QStringLiteral("Group by");
const QString glimmetSegment = QStringLiteral("Glimmet");
const QString packSegment = QStringLiteral("Pack");

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Starts from the widget's own font, so the family follows the widget and only the pixel size and
// weight change.
QFont pixelFont(const QWidget& widget, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void setSecondary(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, GlimmetControlCenterVisualSystem::secondaryLabel(*widget));
    widget->setPalette(palette);
}

// Titles in the user's language order, case folded.
int collatedTitleOrder(std::string_view lhs, std::string_view rhs) {
    // Uses the default locale, which is read each time the comparison runs. Because case is
    // ignored, "apple" sorts before "Banana". Returns a negative, zero or positive value for
    // make() to order the titles.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(QString::fromUtf8(lhs.data(), static_cast<qsizetype>(lhs.size())),
                            QString::fromUtf8(rhs.data(), static_cast<qsizetype>(rhs.size())));
}

// One segment of the "Group by" picker: the selected one stands out on the track as a raised chip.
QPushButton* segment(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    // Checkable so the exclusive button group can keep exactly one segment down.
    button->setCheckable(true);
    button->setAccessibleName(title);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(*button, 12, QFont::Medium));
    button->setMinimumWidth(72);
    button->setFixedHeight(24);
    const QColor secondary = GlimmetControlCenterVisualSystem::secondaryLabel(*button);
    QColor edge = GlimmetControlCenterVisualSystem::separator(*button);
    edge.setAlphaF(edge.alphaF() * 0.6);
    // The colours go in as HexArgb so their alpha survives in the style sheet. Unchecked segments
    // are transparent text on the track, and the checked one gets the base colour and a border.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                         " border: 1px solid transparent;"
                                         " border-radius: 6px; padding: 0 12px; }"
                                         "QPushButton:hover:!checked { color: palette(window-text); }"
                                         "QPushButton:checked { background: palette(base); color: palette(window-text);"
                                         " border: 1px solid %2; }")
                              .arg(secondary.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    return button;
}

// A hairline between two rows of one card, under the text.
class RowSeparator final : public QWidget {
public:
    explicit RowSeparator(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("separator"));
        setFixedHeight(1);
        // Clicks pass through the hairline to the widgets beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor color = GlimmetControlCenterVisualSystem::separator(*this);
        color.setAlphaF(color.alphaF() * 0.45);
        // Starts at the x where row text starts (padding, mark, gap), so the line runs under the
        // text and not under the mark, and it stops one padding short of the right edge.
        const int left = DesktopAchievementsRow::horizontalPadding + DesktopAchievementsRow::markSide +
                         DesktopAchievementsRow::markGap;
        painter.fillRect(QRect(left, 0, width() - left - DesktopAchievementsRow::horizontalPadding, 1), color);
    }
};

}  // namespace

// MARK: Pane

DesktopAchievementsView::Files DesktopAchievementsView::desktopFiles() {
    // Both files are derived from the same application paths, so progress and presentation are
    // read from the same place.
    const AppPaths paths{std::string(GlimmetsBundleIdentifiers::desktopGlimmets)};
    return {AchievementProgressStore::desktopFileURL(paths), AchievementPresentationStore::desktopFileURL(paths)};
}

// Reads the real files and the catalog. The other constructor lets callers supply their own files
// and definitions.
DesktopAchievementsView::DesktopAchievementsView(QWidget* parent)
    : DesktopAchievementsView(desktopFiles(), AchievementCatalog::definitions(), parent) {}

DesktopAchievementsView::DesktopAchievementsView(Files files, std::vector<AchievementDefinition> definitions,
                                                 QWidget* parent)
    : QWidget(parent),
      files_(std::move(files)),
      definitions_(std::move(definitions)),
      model_(AchievementJournalProjection::build(definitions_, AchievementProgressState::empty,
                                                 AchievementPresentationState::empty)) {
    setObjectName(QStringLiteral("achievementsPane"));
    setMinimumSize(280, 240);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);

    // Header: the picker, room, the checkbox.
    auto* header = header_ = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 0, 4, 0);
    headerLayout->setSpacing(8);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* groupByLabel = new QLabel(groupByTitle, header);
    groupByLabel->setObjectName(QStringLiteral("groupByTitle"));
    groupByLabel->setFont(pixelFont(*groupByLabel, 12));
    setSecondary(groupByLabel);
    auto* picker = new QFrame(header);
    picker->setObjectName(QStringLiteral("groupByPicker"));
    picker->setAccessibleName(groupByTitle);
    {
        // The track is the text colour at 7% alpha, so it suits light and dark palettes; it is
        // computed once, at construction.
        QColor track = palette().color(QPalette::WindowText);
        track.setAlphaF(0.07);
        picker->setStyleSheet(QStringLiteral("QFrame#groupByPicker { background: %1; border-radius: 8px; }")
                                  .arg(track.name(QColor::HexArgb)));
    }
    auto* pickerLayout = new QHBoxLayout(picker);
    pickerLayout->setContentsMargins(2, 2, 2, 2);
    pickerLayout->setSpacing(2);
    glimmetButton_ = segment(glimmetSegment, picker);
    glimmetButton_->setObjectName(QStringLiteral("browseGlimmet"));
    packButton_ = segment(packSegment, picker);
    packButton_->setObjectName(QStringLiteral("browsePack"));
    auto* segments = new QButtonGroup(picker);
    segments->setExclusive(true);
    segments->addButton(glimmetButton_);
    segments->addButton(packButton_);
    // Checked before the toggled connections exist, so this triggers neither setBrowse nor render.
    glimmetButton_->setChecked(true);
    pickerLayout->addWidget(glimmetButton_);
    pickerLayout->addWidget(packButton_);
    groupByLabel->setBuddy(glimmetButton_);
    // In the exclusive group a switch emits toggled on both buttons; only the one turning on calls
    // setBrowse, so each switch renders once.
    connect(glimmetButton_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) setBrowse(AchievementJournalBrowse::glimmet);
    });
    connect(packButton_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) setBrowse(AchievementJournalBrowse::pack);
    });

    showLocked_ = new QCheckBox(glimmetCollectionText(showLockedText), header);
    showLocked_->setObjectName(QStringLiteral("showLocked"));
    showLocked_->setFont(pixelFont(*showLocked_, 12));
    showLocked_->setCursor(Qt::PointingHandCursor);
    // A click arrives here with the box already in the new state, so setIncludeLocked does not
    // call setChecked again.
    connect(showLocked_, &QCheckBox::toggled, this, [this](bool on) { setIncludeLocked(on); });

    headerLayout->addWidget(groupByLabel);
    headerLayout->addWidget(picker);
    headerLayout->addStretch(1);
    headerLayout->addWidget(showLocked_);
    outer->addWidget(header);

    // Below the header: a message, or the groups. Either one takes the rest of the pane, so the
    // message stays right under the header.
    messageArea_ = new QWidget(this);
    messageArea_->setObjectName(QStringLiteral("messageArea"));
    auto* messageLayout = new QVBoxLayout(messageArea_);
    messageLayout->setContentsMargins(4, 0, 4, 0);
    message_ = new QLabel(messageArea_);
    message_->setObjectName(QStringLiteral("message"));
    message_->setFont(pixelFont(*message_, 13));
    message_->setWordWrap(true);
    setSecondary(message_);
    messageLayout->addWidget(message_);
    messageLayout->addStretch(1);
    // The message area and the scroll area both take stretch 1, and render keeps exactly one of
    // them visible.
    outer->addWidget(messageArea_, 1);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("journal"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A transparent viewport lets the pane's background show behind the cards.
    scrollArea_->viewport()->setAutoFillBackground(false);
    outer->addWidget(scrollArea_, 1);

    render();
}

DesktopAchievementsView::~DesktopAchievementsView() = default;

void DesktopAchievementsView::showEvent(QShowEvent* event) {
    // Non-spontaneous shows come from the application showing the pane; spontaneous ones come from
    // the window system, for example when a minimized window is restored. Each non-spontaneous
    // show re-reads both files.
    QWidget::showEvent(event);
    // Read when the pane comes on screen, not when its window is merely restored.
    if (!event->spontaneous()) reload();
}

void DesktopAchievementsView::reload() {
    ++reloadCount_;
    const auto& definitions = definitions_;
    // The presentation file is read only when the progress read is ready or missing.
    const auto progress = AchievementProgressStore(files_.progress).read();
    switch (progress.status) {
    case AchievementDocumentReadStatus::ready:
    // A missing progress file is not ready, so it gives empty progress. A presentation read that
    // is not ready only falls back to empty presentation and never makes the pane unavailable.
    case AchievementDocumentReadStatus::missing: {
        // A first launch has no progress yet: nothing earned, not an error.
        const auto unread = AchievementPresentationStore(files_.presentation).read();
        unavailable_ = false;
        model_ = AchievementJournalProjection::build(
            definitions, progress.isReady() ? progress.state : AchievementProgressState::empty,
            unread.isReady() ? unread.state : AchievementPresentationState::empty);
        break;
    }
    case AchievementDocumentReadStatus::unsupportedSchema:
    case AchievementDocumentReadStatus::corrupt:
        // The model is reset to empty so nothing from an earlier read lingers, and render shows
        // the "could not be read" message whatever the model lists.
        unavailable_ = true;
        model_ = AchievementJournalProjection::build(definitions, AchievementProgressState::empty,
                                                     AchievementPresentationState::empty);
        break;
    }
    render();
}

void DesktopAchievementsView::setIncludeLocked(bool includeLocked) {
    // When called from code, setChecked emits toggled, which re-enters with the same value. The
    // nested call stores the value and renders, and this outer call then returns at the equality
    // check, so there is a single render.
    if (showLocked_->isChecked() != includeLocked) showLocked_->setChecked(includeLocked);
    if (includeLocked_ == includeLocked) return;
    includeLocked_ = includeLocked;
    render();
}

void DesktopAchievementsView::setBrowse(AchievementJournalBrowse browse) {
    QAbstractButton* button = browse == AchievementJournalBrowse::glimmet ? glimmetButton_ : packButton_;
    // Same pattern as setIncludeLocked: checking the other button makes the group uncheck the
    // previous one, the nested setBrowse call renders, and this call then returns early.
    if (!button->isChecked()) button->setChecked(true);
    if (browse_ == browse) return;
    browse_ = browse;
    render();
}

void DesktopAchievementsView::render() {
    const std::vector<AchievementJournalItem> listed = model_.listed(includeLocked_);
    // Cleared first, so in the message state the pane reports no shown groups.
    shownGroups_.clear();
    // An unreadable file wins over an empty list when choosing the message.
    if (unavailable_ || listed.empty()) {
        message_->setText(glimmetCollectionText(unavailable_ ? unavailableText : emptyText));
        scrollArea_->hide();
        messageArea_->show();
        // Deleting the old list frees its rows; with groupList_ null, row() and groupHeading()
        // return nullptr. takeWidget gives nullptr when there is no list, and deleting that does
        // nothing.
        delete scrollArea_->takeWidget();
        groupList_ = nullptr;
        return;
    }
    messageArea_->hide();

    AchievementJournalGroups::Naming naming;
    naming.titleOrder = collatedTitleOrder;
    // Only the title order is set; the other naming fields keep their defaults.
    shownGroups_ = AchievementJournalGroups::make(listed, browse_, naming);

    // Each render builds fresh widgets, so any pointer returned by row() or groupHeading() is
    // valid only until the next render.
    auto* list = new QWidget();
    list->setObjectName(QStringLiteral("groups"));
    list->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(2, 0, 2, 4);
    stack->setSpacing(16);
    for (const AchievementJournalGroup& group : shownGroups_) stack->addWidget(makeGroup(group));
    stack->addStretch(1);
    // The old list goes with its rows; the scroll area keeps its place in the pane.
    delete scrollArea_->takeWidget();
    scrollArea_->setWidget(list);
    groupList_ = list;
    scrollArea_->show();
}

QWidget* DesktopAchievementsView::makeGroup(const AchievementJournalGroup& group) {
    auto* section = new QWidget();
    // Named by group id so groupHeading can find the section among the list's direct children.
    section->setObjectName(qText(group.id));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    const bool secret = group.id == AchievementJournalGroups::secretGroupID;
    // The secret group gets the localized "Secret" heading instead of its own title.
    auto* heading = new QLabel(secret ? glimmetCollectionText(secretGroupText) : qText(group.title), section);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(pixelFont(*heading, 15, QFont::DemiBold));
    heading->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(heading);

    // The rows sit on one card, a hairline between two.
    auto* card = new GlimmetControlCenterCard(/*interactive=*/false);
    card->setObjectName(QStringLiteral("card"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 2, 0, 2);
    rows->setSpacing(0);
    bool first = true;
    for (const AchievementJournalItem& item : group.items) {
        // Separators go only between rows: three rows give row, hairline, row, hairline, row.
        if (!first) rows->addWidget(new RowSeparator(card));
        first = false;
        auto* row = new DesktopAchievementsRow(item, card);
        // Named by the raw achievement id, which row() searches for recursively because rows sit
        // inside section, then card.
        row->setObjectName(qText(item.achievementID.rawValue));
        rows->addWidget(row);
    }
    layout->addWidget(card);
    return section;
}

QWidget* DesktopAchievementsView::groupHeading(const std::string& groupId) const {
    if (!groupList_) return nullptr;
    // The search stays with direct children, so a row whose id equals a group id is not matched
    // instead of a section.
    QWidget* section = groupList_->findChild<QWidget*>(qText(groupId), Qt::FindDirectChildrenOnly);
    return section ? section->findChild<QLabel*>(QStringLiteral("heading")) : nullptr;
}

DesktopAchievementsRow* DesktopAchievementsView::row(const std::string& achievementId) const {
    if (!groupList_) return nullptr;
    // A recursive search that returns the first widget of that name.
    return groupList_->findChild<DesktopAchievementsRow*>(qText(achievementId));
}

QAbstractButton* DesktopAchievementsView::browseButton(AchievementJournalBrowse browse) const {
    return browse == AchievementJournalBrowse::glimmet ? glimmetButton_ : packButton_;
}

QString DesktopAchievementsView::title(const AchievementJournalItem& item) {
    const auto& key = item.presentation.titleKey;
    // A secret locked item, or one without a title key, shows the secret display title, so its
    // real name stays hidden.
    if (item.disclosureState == AchievementJournalDisclosureState::secretLocked || !key) {
        return qText(std::string(AchievementJournalProjection::secretDisplayTitle));
    }
    // Looks up the localized title by key, using a title derived from the id and key when no
    // translation exists.
    return glimmetCollectionText({key->rawValue, fallbackTitle(item.achievementID, *key), titleComment});
}

std::optional<QString> DesktopAchievementsView::progressText(const AchievementJournalItem& item) {
    // Only in-progress items with both values show a count; current 3 and target 10 give "3 / 10".
    if (item.section != AchievementJournalSection::inProgress || !item.currentValue || !item.targetValue) {
        return std::nullopt;
    }
    return QStringLiteral("%1 / %2").arg(*item.currentValue).arg(*item.targetValue);
}

std::string DesktopAchievementsView::fallbackTitle(const AchievementID& id, const LocalizedContentID& key) {
    return AchievementFallbackTitles::title(id, key);
}

// MARK: Row

DesktopAchievementsRow::DesktopAchievementsRow(const AchievementJournalItem& item, QWidget* parent)
    : QWidget(parent),
      item_(item),
      title_(DesktopAchievementsView::title(item)),
      progress_(DesktopAchievementsView::progressText(item)) {
    // For example "Title, 3 / 10", or just the title when there is no progress line.
    setAccessibleName(progress_ ? title_ + QStringLiteral(", ") + *progress_ : title_);
    // Takes all the width it is offered; its height is fixed by sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont DesktopAchievementsRow::titleFont() const { return pixelFont(*this, 13, QFont::Medium); }
QFont DesktopAchievementsRow::progressFont() const { return pixelFont(*this, 11); }

QSize DesktopAchievementsRow::sizeHint() const {
    const QFontMetrics title(titleFont());
    // Height is the title line, plus lineSpacing and the progress line when there is one, at least
    // markSide, plus padding above and below.
    int height = title.height();
    if (progress_) height += lineSpacing + QFontMetrics(progressFont()).height();
    height = std::max(height, markSide);
    // The preferred width fits the whole title, while minimumSizeHint allows only 40 points of
    // text; paintEvent elides whatever does not fit.
    const int width = horizontalPadding * 2 + markSide + markGap + title.horizontalAdvance(title_);
    return {width, height + 2 * verticalPadding};
}

QSize DesktopAchievementsRow::minimumSizeHint() const {
    return {horizontalPadding * 2 + markSide + markGap + 40, sizeHint().height()};
}

void DesktopAchievementsRow::paintMark(QPainter& painter, const QRectF& box) const {
    using namespace GlimmetControlCenterVisualSystem;
    const QRectF ring = box.adjusted(1, 1, -1, -1);
    switch (item_.section) {
    // Unlocked: a filled accent disc with a tick in the highlighted-text colour. The tick's points
    // are fractions of the ring, so it scales with markSide.
    case AchievementJournalSection::unlocked: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent(*this));
        painter.drawEllipse(ring);
        QPainterPath tick;
        tick.moveTo(ring.left() + ring.width() * 0.28, ring.top() + ring.height() * 0.52);
        tick.lineTo(ring.left() + ring.width() * 0.44, ring.top() + ring.height() * 0.68);
        tick.lineTo(ring.left() + ring.width() * 0.72, ring.top() + ring.height() * 0.36);
        const QColor tickColor = palette().color(QPalette::HighlightedText);
        painter.setPen(QPen(tickColor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
        break;
    }
    // In progress: a faint full track with the accent arc over it.
    case AchievementJournalSection::inProgress: {
        QColor track = accent(*this);
        track.setAlphaF(0.22);
        const QRectF arc = ring.adjusted(1, 1, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(track, 2));
        painter.drawEllipse(arc);
        const double fraction = std::clamp(item_.progressFraction.value_or(0.0), 0.0, 1.0);
        painter.setPen(QPen(accent(*this), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree: the arc starts at 90·16 (twelve o'clock), and a
        // negative span runs clockwise. A fraction of 0.25 gives −1440, a quarter turn to three
        // o'clock. A missing fraction counts as 0 and draws no arc.
        painter.drawArc(arc, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
        break;
    }
    // Locked: a dashed outline in the secondary colour at 60% of its alpha, drawn 2 in from the
    // box.
    case AchievementJournalSection::locked: {
        QColor edge = secondaryLabel(*this);
        edge.setAlphaF(edge.alphaF() * 0.6);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(edge, 1.2, Qt::DashLine));
        painter.drawEllipse(ring.adjusted(1, 1, -1, -1));
        break;
    }
    }
}

void DesktopAchievementsRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics progressMetrics(progressFont());
    const int textHeight = titleMetrics.height() + (progress_ ? lineSpacing + progressMetrics.height() : 0);
    // Centres the text block vertically; with no progress line the title alone is centred.
    const int top = (height() - textHeight) / 2;
    paintMark(painter, QRectF(horizontalPadding, (height() - markSide) / 2.0, markSide, markSide));

    const int left = horizontalPadding + markSide + markGap;
    // Clamped at 0 so a row narrower than its padding and mark does not get a negative text
    // rectangle.
    const int width = std::max(0, this->width() - left - horizontalPadding);
    painter.setFont(titleFont());
    // Dimmed rows draw their title in the secondary colour.
    painter.setPen(isDimmed() ? GlimmetControlCenterVisualSystem::secondaryLabel(*this)
                              : palette().color(QPalette::WindowText));
    painter.drawText(QRect(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title_, Qt::ElideRight, width));
    if (!progress_) return;
    painter.setFont(progressFont());
    painter.setPen(GlimmetControlCenterVisualSystem::secondaryLabel(*this));
    painter.drawText(QRect(left, top + titleMetrics.height() + lineSpacing, width, progressMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, *progress_);
}

}  // namespace glimmets
