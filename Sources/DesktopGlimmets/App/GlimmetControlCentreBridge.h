#pragma once

#include "GlimmetCuriologHandoff.h"
#include "GlimmetShellHooks.h"

#include "Features/Collection/GlimmetCollectionWindowController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace glimmets {

class AppDelegate;
struct GlimmetHostEnvironment;

// The achievement journal over the desktop's documents, in its initial state.
QWidget* makeDesktopAchievementsPane();

// The application's control centre: made on the first opening and kept for the process, with the
// callbacks through which it reads the live desktop and the user's picks and returns every action to
// the application. Every callback holds the application weakly: once it is gone, actions do nothing,
// lists are empty, status lines empty and the presentation context signed out and empty.
class GlimmetControlCentreBridge final : public GlimmetControlCentreHooks {
public:
    struct Environment {
        GlimmetCuriologHandoff handoff;
        // A fresh achievement journal pane per selection (default: the journal over the desktop's
        // achievement documents); none: an empty pane under its heading.
        std::function<QWidget*()> makeAchievementsPane = [] { return makeDesktopAchievementsPane(); };
    };

    GlimmetControlCentreBridge();
    explicit GlimmetControlCentreBridge(Environment environment);
    ~GlimmetControlCentreBridge() override;

    // The application the callbacks work on; held weakly.
    void attach(AppDelegate& delegate);

    bool exists() const override { return controller_ != nullptr; }
    // Creates the control centre on first use, then shows it on My Collection.
    void openCollection() override;
    void browseCuriolog() override { openCuriologHandoff(std::nullopt); }
    void refreshCurrentPane() override;
    void presentSection(Section section) override;
    bool presentSettings(QWidget* view) override;
    void showDetails(std::string_view speciesId) override;

    // The creature menus' "Info…": offered for a creature whose species stands on My Collection's
    // shelves, it opens the control centre on that species' card.
    void connectCollectionDetails(GlimmetHostEnvironment& host) const;

    // The encyclopedia hand-off of the menu, the sidebar and the rows.
    void openCuriologHandoff(const std::optional<std::string>& speciesId) const;

    GlimmetCollectionWindowController* controller() const { return controller_.get(); }
    // The record handed to the control centre.
    GlimmetCollectionWindowController::Callbacks makeCallbacks() const;
    static GlimmetCollectionWindowController::PresentationContext presentationContext(const AppDelegate& delegate);

private:
    void createControlCentre();

    Environment environment_;
    QPointer<AppDelegate> delegate_;
    std::unique_ptr<GlimmetCollectionWindowController> controller_;
};

}  // namespace glimmets
