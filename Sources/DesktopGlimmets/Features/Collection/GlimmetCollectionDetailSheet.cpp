/*
 * A window-modal dialog that draws the card of the detail model's current selection. sync hides
 * the sheet when nothing is selected; otherwise it rebuilds the whole content from a fresh card,
 * sizes the sheet to it, places it over its owner window and brings it forward. The buttons it
 * draws only change the detail model (Back, a related link, Show closing it); the sheet redraws
 * when sync is called again. Texts are looked up through the locale with English defaults, and
 * formatted fills their printf-style placeholders.
 */
#include "GlimmetCollectionDetailSheet.h"

#include "GlimmetCollectionIcon.h"
#include "GlimmetControlCenterControls.h"

#include "Achievements/AchievementFallbackTitles.h"
#include "Collection/Curiolog/CuriologDisplayArt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;

QString qText(const std::string& value) { return QString::fromStdString(value); }

// Installs itself on owner with no margins.
QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* bodyLabel(const QString& text, QWidget* parent) {
    auto* label = new GlimmetControlCenterWrappingLabel(text, parent);
    label->setFont(textFont(*label, bodySize));
    label->setWordWrap(true);
    return label;
}

// The creature's own art where the collection has no icon of it: its encyclopedia tile, then its idle frame.
std::vector<std::string> artStems(const GlimmetCollectionItem& item) {
    std::vector<std::string> stems;
    // Example: for id "fox" the candidates are the Curiolog stem and "fox-idle"; one equal to the
    // row's icon stem is skipped, and the two collapse to one when they are the same.
    for (std::string stem : {CuriologDisplayArt::stem(item.id), item.id + "-idle"}) {
        if (stem == item.iconStem) continue;
        if (std::find(stems.begin(), stems.end(), stem) == stems.end()) stems.push_back(std::move(stem));
    }
    return stems;
}

// Handed to the locale with each achievement title as the note for translators.
constexpr const char* titleComment = "Localized achievement title on the Collection detail card.";

}  // namespace

GlimmetCollectionDetailSheet::GlimmetCollectionDetailSheet(GlimmetCollectionDetail& detail, GlimmetCollectionLocale locale,
                                                           std::function<void(const std::string&)> onSpawn,
                                                           QWidget* parent)
    : QDialog(parent), detail_(detail), locale_(std::move(locale)), onSpawn_(std::move(onSpawn)) {
    setObjectName(QStringLiteral("collectionDetailSheet"));
    // Window-modal: it blocks input to the window it belongs to only.
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(false);
    // The outer layout holds one content widget at a time, swapped by rebuild.
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
}

QString GlimmetCollectionDetailSheet::text(const char* key, const char* englishDefault, const char* comment) const {
    // The key, English default and translator note travel together to the locale.
    return qText(locale_.localized({key, englishDefault, comment}));
}

void GlimmetCollectionDetailSheet::sync() {
    // No selection: the built card is dropped and the sheet hidden, if it is showing.
    if (!detail_.selection()) {
        card_.reset();
        if (isVisible()) hide();
        return;
    }
    // Rebuilt first, because fitToContent sets the size that placeOverOwner centres with.
    rebuild();
    placeOverOwner();
    if (!isVisible()) show();
    raise();
    activateWindow();
    // The window it belongs to may be brought forward after this, in the same turn (a request taken as
    // the control centre comes up); the sheet stays in front of it.
    QTimer::singleShot(0, this, [this] {
        // Skipped if the sheet was hidden again before the timer fired.
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
}

void GlimmetCollectionDetailSheet::placeOverOwner() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // With no owner, or one not showing, the sheet keeps where it was.
    if (!owner || !owner->isVisible()) return;
    // Like a sheet: across the middle of the window it belongs to, just below its top.
    const QRect frame = owner->geometry();
    // Example: an owner spanning x 100 to 900 has its centre at 500, so a 400-wide sheet starts at
    // x 300.
    move(frame.center().x() - width() / 2, frame.top() + sheetTopInset);
}

void GlimmetCollectionDetailSheet::done(int result) {
    // Runs for accept, reject and Escape alike; the dialog is hidden before the model is closed.
    QDialog::done(result);
    // However the sheet went away, the card is closed and Back forgets its way.
    detail_.close();
}

void GlimmetCollectionDetailSheet::rebuild() {
    // Counts every rebuild.
    ++buildCount_;
    // Dereferenced unchecked, so this runs only with a selection, as sync ensures.
    const GlimmetCollectionDetailSelection selection = *detail_.selection();
    const GlimmetCollectionItem& item = selection.item;
    // The card may be empty; the sheet still shows the row's name and icon and, while it installs,
    // its progress line.
    card_ = detail_.card(selection);

    if (content_) {
        // The old content may hold the button being clicked: it goes once the click is over.
        outer_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    // Also the floor fitToContent clamps the sheet's width to.
    content->setMinimumSize(320, 180);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    // The header is parentless until the column adds it and reparents it to the content.
    column->addWidget(header(item, card_));

    if (card_ && card_->summary) {
        QLabel* summary = bodyLabel(qText(*card_->summary), content);
        summary->setObjectName(QStringLiteral("summary"));
        column->addWidget(summary);
    }

    // Back shows only when there is a card to go back to.
    if (!detail_.history().empty()) {
        QPushButton* back = borderlessButton(text("collection.detail.back", "Back"), content);
        back->setObjectName(QStringLiteral("back"));
        connect(back, &QPushButton::clicked, this, [this] { detail_.back(); });
        column->addWidget(back, 0, Qt::AlignLeft);
    }

    if (card_ && !card_->discoveryRows.empty()) {
        auto* discoveries = new QWidget(content);
        discoveries->setObjectName(QStringLiteral("discoveries"));
        QVBoxLayout* rows = stack(discoveries, 4);
        rows->addWidget(captionLabel(text("collection.detail.discoveries", "Discoveries"), discoveries));
        for (const DesktopGlimmetDiscoveryRow& row : card_->discoveryRows) {
            QLabel* line = bodyLabel(qText(row.title), discoveries);
            // Names of the form "discovery:<id>" let part() find each line.
            line->setObjectName(qText("discovery:" + row.id));
            line->setAccessibleName(line->text());
            rows->addWidget(line);
        }
        column->addWidget(discoveries);
    }

    if (card_ && card_->achievementSummary) column->addWidget(achievementSummarySection(*card_->achievementSummary));

    // Related rows are taken from the shelves as they stand at drawing time.
    const std::vector<GlimmetCollectionDetailSelection> related =
        card_ ? detail_.relatedRows(*card_) : std::vector<GlimmetCollectionDetailSelection>{};
    if (!related.empty()) {
        auto* list = new QWidget(content);
        list->setObjectName(QStringLiteral("related"));
        QVBoxLayout* rows = stack(list, 4);
        rows->addWidget(captionLabel(text("collection.detail.related", "Related"), list));
        for (const GlimmetCollectionDetailSelection& match : related) {
            QPushButton* link = borderlessButton(qText(match.item.displayName), list);
            link->setObjectName(qText("related:" + match.item.id));
            // Copied, so the handler keeps the id after the related list is gone.
            const std::string speciesId = match.item.id;
            // Looked up again at the tap: the shelves may have changed since this was drawn.
            connect(link, &QPushButton::clicked, this, [this, speciesId] { detail_.openRelated(speciesId); });
            rows->addWidget(link, 0, Qt::AlignLeft);
        }
        column->addWidget(list);
    }

    // May be null: then there is no action row.
    if (QWidget* actions = detailActions(item, card_)) column->addWidget(actions);
    column->addStretch(1);

    // Stored before fitToContent, which measures it.
    content_ = content;
    outer_->addWidget(content);
    setWindowTitle(qText(card_ ? card_->displayName : item.displayName));
    fitToContent();
}

void GlimmetCollectionDetailSheet::fitToContent() {
    // The new content's layout is measured now, not at the next turn, so the sheet never shows it squeezed
    // into the previous card's size. Wrapped lines take the height they need at the chosen width.
    outer_->activate();
    const QSize hint = content_->sizeHint();
    // Example: a hint 280 wide grows to 320; one wider than maximumSheetWidth is cut to it.
    const int width = std::clamp(hint.width(), content_->minimumWidth(), maximumSheetWidth);
    // Wrapped labels report a height for the chosen width, which may exceed the plain hint.
    int height = content_->hasHeightForWidth() ? content_->heightForWidth(width) : hint.height();
    // Never shorter than the hint or the content's 180-pixel minimum.
    height = std::max({height, hint.height(), content_->minimumHeight()});
    // Fixed, so the user cannot resize the sheet; the next rebuild sets a new size.
    setFixedSize(width, height);
}

QWidget* GlimmetCollectionDetailSheet::header(const GlimmetCollectionItem& item,
                                              const std::optional<DesktopGlimmetDetailCard>& card) {
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("header"));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    // Replaced on every rebuild; the old icon goes with the old content.
    icon_ = new GlimmetCollectionThumbnail(item.iconStem, 72, header);
    icon_->setObjectName(QStringLiteral("icon"));
    icon_->setArtStems(artStems(item));
    line->addWidget(icon_, 0, Qt::AlignTop);

    auto* lines = new QWidget(header);
    QVBoxLayout* column = stack(lines, 4);
    // Falls back to the row's name when no card could be made.
    auto* title = new QLabel(qText(card ? card->displayName : item.displayName), lines);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(textFont(*title, title2Size));
    title->setWordWrap(true);
    title->setAccessibleName(title->text());
    column->addWidget(title);
    if (card && card->packName) {
        auto* pack = new QLabel(qText(*card->packName), lines);
        pack->setObjectName(QStringLiteral("packName"));
        pack->setFont(textFont(*pack, subheadlineSize));
        setSecondary(pack);
        column->addWidget(pack);
    }
    // Only the coming-soon access adds a caption; other access values add nothing here.
    if (card && card->access == DesktopGlimmetDetailAccess::comingSoon) {
        QLabel* soon = captionLabel(text("collection.access.comingSoon", "Coming soon"), lines);
        soon->setObjectName(QStringLiteral("comingSoon"));
        column->addWidget(soon);
    }
    // Driven by the card's flag, which card() fills from the On Desktop shelf.
    if (card && card->isOnDesktop) {
        QLabel* onDesktop = captionLabel(text("collection.section.onDesktop", "On Desktop"), lines);
        onDesktop->setObjectName(QStringLiteral("onDesktop"));
        onDesktop->setAccessibleName(onDesktop->text());
        column->addWidget(onDesktop);
    }
    line->addWidget(lines, 1, Qt::AlignTop);
    return header;
}

QWidget* GlimmetCollectionDetailSheet::achievementSummarySection(const DesktopGlimmetAchievementSummary& summary) {
    auto* section = new QWidget();
    section->setObjectName(QStringLiteral("achievements"));
    QVBoxLayout* lines = stack(section, 4);
    lines->addWidget(captionLabel(text("collection.detail.achievements", "Achievements"), section));

    // The counts are formats, so that a translation keeps the number.
    QLabel* unlocked = captionLabel(formatted(text("collection.detail.achievements.unlockedCount", "%lld unlocked"),
                                              {static_cast<long long>(summary.unlockedCount)}),
                                    section);
    // The label's name lets tests find it with label().
    unlocked->setObjectName(QStringLiteral("unlockedCount"));
    // The spoken text is looked up under the format itself as its key, not under the visible
    // line's key.
    unlocked->setAccessibleName(
        formatted(text("%lld unlocked", "%lld unlocked"), {static_cast<long long>(summary.unlockedCount)}));
    lines->addWidget(unlocked);
    // The in-progress line shows only when at least one achievement is under way.
    if (summary.inProgressCount >= 1) {
        QLabel* inProgress =
            captionLabel(formatted(text("collection.detail.achievements.inProgressCount", "%lld in progress"),
                                   {static_cast<long long>(summary.inProgressCount)}),
                         section);
        inProgress->setObjectName(QStringLiteral("inProgressCount"));
        inProgress->setAccessibleName(
            formatted(text("%lld in progress", "%lld in progress"), {static_cast<long long>(summary.inProgressCount)}));
        lines->addWidget(inProgress);
    }
    for (const DesktopGlimmetAchievementSummaryRow& row : summary.rows) {
        QLabel* line = achievementSummaryRow(row);
        // Each row label is made without a parent, so it is given the section here.
        line->setParent(section);
        lines->addWidget(line);
    }
    return section;
}

QLabel* GlimmetCollectionDetailSheet::achievementSummaryRow(const DesktopGlimmetAchievementSummaryRow& row) {
    const QString secret = qText(std::string(DesktopGlimmetAchievementProjection::secretTitle));
    // A row with no title key shows the secret title whatever its kind.
    const QString title =
        row.titleKey
            ? qText(locale_.localized(
                  {row.titleKey->rawValue, achievementTitleFallback(*row.titleKey, row.achievementID), titleComment}))
            : secret;
    QString shown;
    QString spoken;
    switch (row.kind.kind) {
    case DesktopGlimmetAchievementSummaryRow::Kind::Case::secretLocked:
        // A secret locked row shows only the secret title, even when it has a title key.
        shown = spoken = secret;
        break;
    case DesktopGlimmetAchievementSummaryRow::Kind::Case::unlocked:
        shown = spoken = title;
        break;
    case DesktopGlimmetAchievementSummaryRow::Kind::Case::inProgress: {
        // Example: title "Explorer" at 3 of 5 shows "Explorer  3 / 5" and is spoken as "Explorer,
        // 3 of 5".
        const std::vector<FormatArgument> arguments{title, static_cast<long long>(row.kind.current),
                                                    static_cast<long long>(row.kind.target)};
        shown = formatted(text("%@  %lld / %lld", "%@  %lld / %lld"), arguments);
        spoken = formatted(text("%@, %lld of %lld", "%@, %lld of %lld"), arguments);
        break;
    }
    }
    // Parentless; the caller gives it the section as parent.
    QLabel* line = bodyLabel(shown, nullptr);
    line->setObjectName(qText("achievement:" + row.achievementID.rawValue));
    line->setAccessibleName(spoken);
    return line;
}

QWidget* GlimmetCollectionDetailSheet::detailActions(const GlimmetCollectionItem& item,
                                                     const std::optional<DesktopGlimmetDetailCard>& card) {
    // While the content installs, only this caption shows, even when a card exists, so Show is not
    // offered.
    if (item.contentPackAction == GlimmetContentPackShelfAction::installing) {
        QLabel* installing = captionLabel(text("collection.access.installingContent", "Installing content…"));
        installing->setObjectName(QStringLiteral("installing"));
        return installing;
    }
    // Without a card there are no actions.
    if (!card) return nullptr;
    auto* actions = new QWidget();
    actions->setObjectName(QStringLiteral("actions"));
    auto* line = new QHBoxLayout(actions);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // Show appears only when the card allows it; the species id is copied for the handler.
    if (card->showsShow) {
        QPushButton* show = borderedButton(text("collection.action.show", "Show"), actions);
        show->setObjectName(QStringLiteral("show"));
        const std::string speciesId = item.id;
        connect(show, &QPushButton::clicked, this, [this, speciesId] {
            // The sheet closes first; then the creature comes.
            detail_.close();
            if (onSpawn_) onSpawn_(speciesId);
        });
        line->addWidget(show);
    }
    // The stretch keeps the buttons at the left.
    line->addStretch(1);
    return actions;
}

QWidget* GlimmetCollectionDetailSheet::part(const QString& name) const {
    // Searches only the current content, nested widgets included; null before the first build.
    return content_ ? content_->findChild<QWidget*>(name) : nullptr;
}

// Null when no part has the name or it is not a label.
QLabel* GlimmetCollectionDetailSheet::label(const QString& name) const { return qobject_cast<QLabel*>(part(name)); }

QAbstractButton* GlimmetCollectionDetailSheet::button(const QString& name) const {
    return qobject_cast<QAbstractButton*>(part(name));
}

// Walks the format once: "%%" gives "%", a conversion (lld, ld, d or @) takes the next argument,
// or the argument its "n$" names, and anything else is copied as written. Example: "%2$lld of
// %1$lld" with 3 and 5 gives "5 of 3".
QString GlimmetCollectionDetailSheet::formatted(const QString& format, const std::vector<FormatArgument>& arguments) {
    const auto argumentText = [](const FormatArgument& argument) {
        // Numbers print in decimal; anything else is taken as text.
        if (const auto* number = std::get_if<long long>(&argument)) return QString::number(*number);
        return std::get<QString>(argument);
    };
    QString result;
    std::size_t next = 0;
    const qsizetype length = format.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = format[i];
        // A "%" that is the last character is copied as is.
        if (c != QLatin1Char('%') || i + 1 >= length) {
            result += c;
            continue;
        }
        if (format[i + 1] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        // An optional position, "n$".
        qsizetype j = i + 1;
        std::optional<std::size_t> position;
        qsizetype digits = j;
        while (digits < length && format[digits].isDigit()) ++digits;
        // Digits count as a position only when "$" follows; "%5d" is not one, so it fails below
        // and is copied literally.
        if (digits > j && digits < length && format[digits] == QLatin1Char('$')) {
            position = format.mid(j, digits - j).toULongLong();
            j = digits + 1;
        }
        qsizetype end = -1;
        for (const QLatin1StringView conversion : {QLatin1StringView("lld"), QLatin1StringView("ld"),
                                                   QLatin1StringView("d"), QLatin1StringView("@")}) {
            if (QStringView(format).mid(j).startsWith(conversion)) {
                end = j + conversion.size();
                break;
            }
        }
        // An unknown conversion copies just the "%" and goes on from the next character.
        if (end < 0) {
            result += c;
            continue;
        }
        // Positions are 1-based and do not advance the running index, so later unnumbered
        // conversions continue where the unnumbered ones left off.
        const std::size_t index = position ? *position - 1 : next++;
        // Position 0 names no argument, so the specifier is copied as written; an index past the
        // arguments prints nothing.
        if (position && *position == 0) {
            result += format.mid(i, end - i);
        } else if (index < arguments.size()) {
            result += argumentText(arguments[index]);
        }
        // One before the end, as the loop then steps past the specifier.
        i = end - 1;
    }
    return result;
}

std::string GlimmetCollectionDetailSheet::achievementTitleFallback(const LocalizedContentID& key, const AchievementID& id) {
    // Used as the English default when the locale has no title for the key.
    return AchievementFallbackTitles::title(id, key);
}

}  // namespace glimmets
