#pragma once

#include "GlimmetCollectionView.h"
#include "GlimmetCollectionViewModels.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Catalog/GlimmetContentPackReadiness.h"
#include "Collection/GlimmetCollectionLocale.h"
#include "Collection/GlimmetDeskSetLibrary.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace glimmets {

class GlimmetCollectionSectionCollapseStore;

// The sections of the control centre, in sidebar order.
enum class GlimmetControlCenterSection { collection, marketplace, settings, achievements };

// A sidebar item: a two-line title in a rounded highlight that follows the selection and the pointer.
class GlimmetControlCenterSidebarButton final : public QAbstractButton {
public:
    GlimmetControlCenterSidebarButton(QString title, QString subtitle, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    bool visuallySelected() const { return visuallySelected_; }
    bool isHovering() const { return isHovering_; }
    void setVisuallySelected(bool selected);
    void setHovering(bool hovering);
    // The highlight behind the title: the accent at 0.16 when selected, the label colour at 0.055
    // under the pointer, else clear.
    QColor backgroundColor() const;
    void refreshVisualState();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
    bool visuallySelected_ = false;
    bool isHovering_ = false;
};

// The application's one ordinary window: a sidebar (My Collection, Marketplace, Settings,
// Achievements, and at its foot Browse Curiolog… and Put Away All) beside the main area with the
// section's heading and pane. It keeps the shelf models of its two shelf panes fed from the
// callbacks the shell gave it and reloads them when the desktop roster changes; every action leaves
// through a callback, so the window itself never touches preferences or creatures. One per process;
// closing the window hides it. Main thread only.
class GlimmetCollectionWindowController final : public QObject {
public:
    using Section = GlimmetControlCenterSection;

    struct PresentationContext {
        bool isSignedIn = false;
        // Why the last sign-in did not go through; empty when it did or none was tried.
        std::string signInProblem;
        std::unordered_map<std::string, GlimmetContentPackInstallProgress> contentPackProgressBySpeciesId;
        std::unordered_map<std::string, bool> contentReadyBySpeciesId;
    };

    // Every input and action from outside, supplied by the shell.
    struct Callbacks {
        std::function<void(const std::string& speciesId)> onSpawn;
        std::function<void(const std::string& speciesId)> onCuriolog;
        std::function<void(const std::string& speciesId)> onContentPackRetry;
        std::function<PresentationContext()> presentationContext;
        std::function<std::vector<std::string>()> onDesktopSpeciesIds;
        std::function<std::vector<std::string>()> favoriteSpeciesIds;
        std::function<std::vector<std::string>()> recentSpeciesIds;
        std::function<void(const std::string& speciesId)> onToggleFavorite;
        std::function<std::vector<GlimmetDeskSet>()> deskSets;
        std::function<void(const std::string& name)> onCreateDeskSet;
        std::function<void(const std::string& id, const std::string& name)> onRenameDeskSet;
        std::function<void(const std::string& id)> onReplaceDeskSetMembers;
        std::function<void(const std::string& id)> onDeleteDeskSet;
        std::function<std::string(const std::string& id)> onRestoreDeskSet;
        std::function<std::string()> onSurpriseMe;
        std::function<void()> onSignIn;
        std::function<void()> onSignOut;
        // The spawn path's content test, so that the shelves offer Show exactly where a summon would
        // work; asked for species the presentation context has no ready flag for.
        std::function<bool(std::string_view speciesId)> isSpawnContentReady;
    };

    // The sidebar actions carried out by the application shell; an empty one does nothing.
    struct Shell {
        std::function<void()> openSettings;
        std::function<void()> browseCuriolog;
        std::function<void()> putAwayAll;
    };

    struct Environment {
        // Where the desktop roster changes are heard (default: the default centre).
        GlimmetNotificationCenter* notifications = nullptr;
        bool showUnpublished = false;
        bool isPackagedAppBundle = false;
        // Default: the application's table and locale.
        std::optional<GlimmetCollectionLocale> locale;
        // A fresh achievement journal pane; none: an empty pane under the heading.
        std::function<QWidget*()> makeAchievementsPane;
        // The marketplace pane over its shelf and search models; none: an empty pane fed all the same.
        std::function<QWidget*(GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                               const GlimmetControlCenterLayoutState& layout,
                               std::function<void(const std::string& speciesId)> onCuriolog)>
            makeMarketplacePane;
        // A live resize ends this long after its last resize event.
        int liveResizeEndDelayMilliseconds = 150;
        // The folded shelves of My Collection (default: the shared store, made when the pane is first
        // built).
        GlimmetCollectionSectionCollapseStore* sectionCollapse = nullptr;
    };

    static constexpr int contentWidth = 820;
    static constexpr int contentHeight = 680;
    static constexpr int minimumWidth = 680;
    static constexpr int minimumHeight = 600;
    static constexpr int sidebarWidth = 224;
    // Marks the window for the menus' Marketplace route.
    static constexpr const char* collectionWindowProperty = "glimmetsCollectionWindow";

    GlimmetCollectionWindowController(Callbacks callbacks, Shell shell, Environment environment,
                                      QObject* parent = nullptr);
    ~GlimmetCollectionWindowController() override;

    // The controller while it exists.
    static GlimmetCollectionWindowController* activeControlCenter();

    // Called after every presentation of the window.
    std::function<void()> onChromePresented;

    // Presents the window, then one turn later selects My Collection (unless another section was
    // selected in between).
    void showWindow();
    // Shows the window in front, then tells `onChromePresented`.
    void present();
    void select(Section section);
    // Reloads the shown pane when it is a shelf pane.
    void refresh();
    void showCollectionPane();
    void showMarketplacePane();
    // Makes the view the only pane of the content container.
    void showPane(QWidget* view);
    // The trimmed id's detail card on My Collection; an id that trims to nothing does nothing.
    void showDetails(std::string_view speciesId);
    // The species on My Collection's shelves as this launch builds them, without the user's picks or
    // any content-pack state: those whose card the creature menu's "Info…" can open.
    static std::set<std::string> catalogShelfSpeciesIds(bool showUnpublished, bool isPackagedAppBundle);
    // Takes the settings window's view into the Settings pane and comes forward; false without a
    // control centre.
    static bool presentSettings(QWidget* view);

    // Sidebar actions.
    void collectionSelected() { select(Section::collection); }
    void marketplaceSelected() { select(Section::marketplace); }
    void achievementsSelected() { select(Section::achievements); }
    void settingsSelected();
    void browseCuriologSelected();
    void putAwayAllSelected();

    // Observers.
    void desktopRosterDidChange();
    void controlCenterWillStartLiveResize();
    void controlCenterDidEndLiveResize();

    QMainWindow* window() const { return window_; }
    GlimmetCollectionSearchModel& collectionSearch() { return collectionSearch_; }
    GlimmetCollectionSearchModel& marketplaceSearch() { return marketplaceSearch_; }
    GlimmetDeskSetEditorState& deskSetEditor() { return deskSetEditor_; }
    GlimmetCollectionShelfModel& collectionShelf() { return collectionShelf_; }
    GlimmetCollectionShelfModel& marketplaceShelf() { return marketplaceShelf_; }
    GlimmetControlCenterLayoutState& layoutState() { return layoutState_; }
    GlimmetCollectionView* collectionHost() const { return collectionHost_; }
    QWidget* marketplaceHost() const { return marketplaceHost_; }
    QWidget* achievementsPane() const { return achievementsPane_; }
    QWidget* currentPane() const { return currentPane_; }
    QWidget* contentContainer() const { return contentContainer_; }
    QWidget* embeddedSettingsView() const { return embeddedSettingsView_; }
    QLabel* pageTitle() const { return pageTitle_; }
    QLabel* pageSubtitle() const { return pageSubtitle_; }
    GlimmetControlCenterSidebarButton* sidebarButton(Section section) const;
    QPushButton* browseCuriologButton() const { return browseCuriologButton_; }
    QPushButton* putAwayAllButton() const { return putAwayAllButton_; }
    Section selectedSection() const { return selectedSection_; }
    bool rosterReloadScheduled() const { return rosterReloadScheduled_; }
    const std::optional<std::string>& requestedDetailSpeciesId() const { return requestedDetailSpeciesId_; }
    int liveResizeRelayoutCount() const { return liveResizeRelayoutCount_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    GlimmetControlCenterSidebarButton* configureSidebarButton(const QString& title, const QString& subtitle,
                                                              void (GlimmetCollectionWindowController::*action)());
    std::vector<GlimmetCollectionSection> buildSections(const PresentationContext& context, bool home) const;

    Callbacks callbacks_;
    Shell shell_;
    Environment environment_;
    GlimmetCollectionLocale locale_;
    GlimmetCollectionSearchModel collectionSearch_;
    GlimmetCollectionSearchModel marketplaceSearch_;
    GlimmetDeskSetEditorState deskSetEditor_;
    GlimmetCollectionShelfModel collectionShelf_;
    GlimmetCollectionShelfModel marketplaceShelf_;
    GlimmetControlCenterLayoutState layoutState_;
    QPointer<GlimmetCollectionView> collectionHost_;
    QPointer<QWidget> marketplaceHost_;
    QPointer<QWidget> achievementsPane_;
    QPointer<QWidget> currentPane_;
    bool rosterReloadScheduled_ = false;
    std::optional<std::string> requestedDetailSpeciesId_;
    QMainWindow* window_ = nullptr;
    QWidget* contentContainer_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    QLabel* pageTitle_ = nullptr;
    QLabel* pageSubtitle_ = nullptr;
    std::map<Section, GlimmetControlCenterSidebarButton*> sidebarButtons_;
    QPushButton* browseCuriologButton_ = nullptr;
    QPushButton* putAwayAllButton_ = nullptr;
    QPointer<QWidget> embeddedSettingsView_;
    Section selectedSection_ = Section::collection;
    GlimmetNotificationCenter::ObserverToken rosterObserver_ = 0;
    QTimer* liveResizeEnd_ = nullptr;
    int liveResizeRelayoutCount_ = 0;
    std::uint64_t selectionCount_ = 0;
};

}  // namespace glimmets
