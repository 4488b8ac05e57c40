#pragma once

#include "GlimmetCollectionDetail.h"

#ifndef Q_MOC_RUN
#include "Achievements/DesktopGlimmetAchievementProjection.h"
#include "Collection/GlimmetCollectionLocale.h"
#endif

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <variant>
#include <vector>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace glimmets {

class GlimmetCollectionThumbnail;

// The creature detail card: a window-modal sheet over the control centre with the species' icon and
// name, its pack, whether it is coming soon or on the desktop, its summary, its discoveries, the user's
// achievements with it, the related creatures the shelves offer (each opens its own card, and Back
// returns) and Show. It draws what `GlimmetCollectionDetail` holds and is rebuilt whenever that or the
// shelves change; the progress document is read then, never while painting. Escape or the window's
// close button dismisses it, which closes the card. Main thread only.
class GlimmetCollectionDetailSheet final : public QDialog {
public:
    GlimmetCollectionDetailSheet(GlimmetCollectionDetail& detail, GlimmetCollectionLocale locale,
                                 std::function<void(const std::string& speciesId)> onSpawn, QWidget* parent);

    // Shows the selected card (built afresh) or hides the sheet when there is none.
    void sync();

    // The card the content was last built from; none without one.
    const std::optional<DesktopGlimmetDetailCard>& shownCard() const { return card_; }
    int buildCount() const { return buildCount_; }
    // What is on screen, for tests: the content's widgets are named after their part ("title", "packName",
    // "comingSoon", "onDesktop", "summary", "back", "discoveries", "achievements", "unlockedCount",
    // "inProgressCount", "achievement:<id>", "related", "related:<species id>", "installing", "show").
    QWidget* content() const { return content_; }
    QWidget* part(const QString& name) const;
    QLabel* label(const QString& name) const;
    QAbstractButton* button(const QString& name) const;
    GlimmetCollectionThumbnail* icon() const { return icon_; }

    // A localized format filled in order: "%@" takes the next text, "%lld" (or "%d", "%ld") the next
    // number, "%n$@" and "%n$lld" the n-th argument, "%%" a percent sign; anything else stays as it is.
    using FormatArgument = std::variant<QString, long long>;
    static QString formatted(const QString& format, const std::vector<FormatArgument>& arguments);
    // The English title of an achievement whose title key has no translation.
    static std::string achievementTitleFallback(const LocalizedContentID& key, const AchievementID& id);

protected:
    void done(int result) override;

private:
    static constexpr int sheetTopInset = 40;
    static constexpr int maximumSheetWidth = 440;

    void rebuild();
    void placeOverOwner();
    void fitToContent();
    QWidget* header(const GlimmetCollectionItem& item, const std::optional<DesktopGlimmetDetailCard>& card);
    QWidget* achievementSummarySection(const DesktopGlimmetAchievementSummary& summary);
    QLabel* achievementSummaryRow(const DesktopGlimmetAchievementSummaryRow& row);
    QWidget* detailActions(const GlimmetCollectionItem& item, const std::optional<DesktopGlimmetDetailCard>& card);
    QString text(const char* key, const char* englishDefault, const char* comment = "") const;

    GlimmetCollectionDetail& detail_;
    GlimmetCollectionLocale locale_;
    std::function<void(const std::string&)> onSpawn_;
    QVBoxLayout* outer_ = nullptr;
    QPointer<QWidget> content_;
    GlimmetCollectionThumbnail* icon_ = nullptr;
    std::optional<DesktopGlimmetDetailCard> card_;
    int buildCount_ = 0;
};

}  // namespace glimmets
