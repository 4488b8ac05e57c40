#pragma once

#include "Achievements/AchievementJournalGroups.h"
#include "Achievements/AchievementJournalReadModel.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QPainter;
class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace glimmets {

class DesktopAchievementsRow;

// The Achievements pane of the control centre: the journal of every authored achievement, under
// headings by creature or by pack, with a "Group by" picker and a "Show locked" checkbox. It reads
// the progress and unread documents each time it comes on screen and never writes them or marks
// anything read; the picker and checkbox only redraw what was read. The window makes a new pane for
// every visit, so its choices start over each time. Main thread only.
class DesktopAchievementsView final : public QWidget {
public:
    struct Files {
        std::filesystem::path progress;
        std::filesystem::path presentation;
    };

    // The authored achievements over the desktop's documents in the data folder.
    explicit DesktopAchievementsView(QWidget* parent = nullptr);
    DesktopAchievementsView(Files files, std::vector<AchievementDefinition> definitions, QWidget* parent = nullptr);
    ~DesktopAchievementsView() override;

    static Files desktopFiles();

    // Reads both documents again and redraws.
    void reload();

    bool includeLocked() const { return includeLocked_; }
    AchievementJournalBrowse browse() const { return browse_; }
    const AchievementJournalReadModel& model() const { return model_; }
    bool unavailable() const { return unavailable_; }
    void setIncludeLocked(bool includeLocked);
    void setBrowse(AchievementJournalBrowse browse);

    // The shown title of a row: its localised title, or "???" while it is a locked secret.
    static QString title(const AchievementJournalItem& item);
    // "2 / 5" for a row in progress with both numbers; none for every other row.
    static std::optional<QString> progressText(const AchievementJournalItem& item);
    // The English title used when the table has no translation of the title key.
    static std::string fallbackTitle(const AchievementID& id, const LocalizedContentID& key);

    // What is on screen, for the window and its tests.
    const std::vector<AchievementJournalGroup>& shownGroups() const { return shownGroups_; }
    QWidget* groupHeading(const std::string& groupId) const;
    DesktopAchievementsRow* row(const std::string& achievementId) const;
    QWidget* header() const { return header_; }
    QAbstractButton* browseButton(AchievementJournalBrowse browse) const;
    QCheckBox* showLockedCheckBox() const { return showLocked_; }
    QLabel* messageLabel() const { return message_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    int reloadCount() const { return reloadCount_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* makeGroup(const AchievementJournalGroup& group);

    Files files_;
    std::vector<AchievementDefinition> definitions_;
    bool includeLocked_ = false;
    AchievementJournalBrowse browse_ = AchievementJournalBrowse::glimmet;
    AchievementJournalReadModel model_;
    bool unavailable_ = false;

    QWidget* header_ = nullptr;
    QAbstractButton* glimmetButton_ = nullptr;
    QAbstractButton* packButton_ = nullptr;
    QCheckBox* showLocked_ = nullptr;
    QWidget* messageArea_ = nullptr;
    QLabel* message_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* groupList_ = nullptr;
    std::vector<AchievementJournalGroup> shownGroups_;
    int reloadCount_ = 0;
};

// One row of the journal: the title, and below it the progress when there is one, after a small
// mark of the row's section (a tick when unlocked, the share done when under way, a ring when locked).
// One accessibility element, read as the title followed by ", " and the progress.
class DesktopAchievementsRow final : public QWidget {
public:
    explicit DesktopAchievementsRow(const AchievementJournalItem& item, QWidget* parent = nullptr);

    const AchievementJournalItem& item() const { return item_; }
    const QString& title() const { return title_; }
    const std::optional<QString>& progress() const { return progress_; }
    // Locked rows show their title in the secondary colour.
    bool isDimmed() const { return item_.section == AchievementJournalSection::locked; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int horizontalPadding = 14;
    static constexpr int verticalPadding = 9;
    static constexpr int lineSpacing = 2;
    static constexpr int markSide = 16;
    static constexpr int markGap = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont progressFont() const;
    void paintMark(QPainter& painter, const QRectF& box) const;

    AchievementJournalItem item_;
    QString title_;
    std::optional<QString> progress_;
};

}  // namespace glimmets
