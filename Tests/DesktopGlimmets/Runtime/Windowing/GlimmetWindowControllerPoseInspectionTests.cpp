/*
 * Tests the controller's pose inspector, which lists a species' image stems, covers the creature
 * with an overlay showing one of them, and cycles through them with wrap-around. The same stems
 * feed a context-menu item that opens a grid. The stems come from the environment's
 * poseStemsWithPrefix hook, unless the content view implements GlimmetPoseInspectorSelfDrawing; in
 * that case the view supplies and draws them itself. InspectionFixture stubs that hook and
 * presentPoseInspectGrid, recording each prefix asked and each grid shown, so tests can change the
 * bundle and read back what the controller asked for and showed. The menu item depends on a debug
 * default that is read each time, including when an already built menu is triggered.
 */
#include "ContextMenuTestSupport.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetPoseInspectorSelfDrawing.h"
#include "Runtime/Windowing/GlimmetPoseInspectorOverlayView.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Stems = std::vector<std::string>;

// A view that lists and draws its own poses.
class SelfDrawingView final : public BlockView, public GlimmetPoseInspectorSelfDrawing {
public:
    // Returned as-is by poseInspectorStems, bypassing the bundle.
    Stems own{"solo-a", "solo-b"};
    // One entry per setPoseInspectorStem call, with nullopt when inspection is cleared, so tests
    // see the begin, cycle and clear sequence.
    std::vector<std::optional<std::string>> told;
    Stems poseInspectorStems() const override { return own; }
    void setPoseInspectorStem(const std::optional<std::string>& stem) override { told.push_back(stem); }
};

// One recorded presentPoseInspectGrid call. The screen is copied so it outlives the pointer handed
// to the hook.
struct Presented {
    Stems stems;
    std::string displayName;
    std::optional<GlimmetScreen> screen;
};

struct InspectionFixture : HostFixture {
    // The bundle's image stems, as the host asks for them by prefix.
    Stems bundle{"duve-bobblehead-idle", "duve-idle", "duve-walk-00", "duve-walk-01", "vav-idle"};
    std::vector<std::string> prefixesAsked;
    std::vector<Presented> presented;
    std::shared_ptr<GlimmetWindowController> controller;

    InspectionFixture() {
        // Answers prefix queries with a plain starts_with filter over the bundle, in bundle order.
        // It reads the bundle at call time, so a test can change the bundle between calls.
        environment.poseStemsWithPrefix = [this](std::string_view prefix) {
            prefixesAsked.emplace_back(prefix);
            Stems found;
            for (const auto& stem : bundle) {
                if (stem.starts_with(prefix)) found.push_back(stem);
            }
            return found;
        };
        environment.presentPoseInspectGrid = [this](const Stems& stems, const std::string& name, const GlimmetScreen* screen) {
            // A null screen pointer is recorded as nullopt.
            presented.push_back({stems, name, screen ? std::optional(*screen) : std::nullopt});
        };
    }
    template <class View = BlockView>
    View& spawn(std::string species = "duve") {
        auto view = std::make_unique<View>();
        View& raw = *view;
        controller = GlimmetWindowController::make(std::make_unique<FallingModel>(), std::move(view), std::move(species), 0,
                                                   environment);
        controller->show();
        return raw;
    }
    // Writes the debug key that is read when the menu is built and again when its item is chosen.
    void setEnabled(bool on) { defaults.set("desktopglimmets.debug.poseInspectorEnabled", on); }
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
    // Maps "no stem" to "none" so expectations compare plain strings.
    std::string stem() const { return controller->poseInspectorStem().value_or("none"); }
};

}  // namespace

TEST(GlimmetWindowControllerPoseInspection, TheStemsAreTheSpeciesOwnImagesOnly) {
    InspectionFixture f;
    f.spawn();
    // "duve-bobblehead-idle" matches the queried prefix "duve-" yet is dropped, so the controller
    // filters the hook's answer beyond the prefix.
    EXPECT_EQ(f.controller->poseInspectorStems(), (Stems{"duve-idle", "duve-walk-00", "duve-walk-01"}))
        << "duve-bobblehead-idle belongs to Duve's bobblehead";
    EXPECT_EQ(f.prefixesAsked.back(), "duve-");

    InspectionFixture clown;
    clown.bundle = {"circus-clown-idle", "clown-idle"};
    clown.spawn("clown");
    // Species "clown" is queried with "circus-clown-", so "clown-idle" never comes back.
    EXPECT_EQ(clown.controller->poseInspectorStems(), Stems{"circus-clown-idle"});
    EXPECT_EQ(clown.prefixesAsked.back(), "circus-clown-");
}

TEST(GlimmetWindowControllerPoseInspection, BeginningCoversTheCreatureWithTheFirstStemAndCyclingWraps) {
    InspectionFixture f;
    f.spawn();
    // There is no status fragment before inspection begins.
    EXPECT_EQ(f.controller->poseInspectorStatusFragment(), std::nullopt);
    f.controller->beginPoseInspection();
    EXPECT_EQ(f.stem(), "duve-idle");
    EXPECT_EQ(f.controller->poseInspectorIndex(), 0);

    GlimmetPoseInspectorOverlayView* overlay = f.controller->poseInspectorOverlay();
    ASSERT_NE(overlay, nullptr);
    QWidget* view = f.controller->contentView();
    EXPECT_EQ(overlay->parentWidget(), view);
    // As the last child, the overlay is painted above the creature's other subviews.
    EXPECT_EQ(view->children().last(), overlay) << "above every other subview";
    EXPECT_EQ(overlay->geometry(), view->rect());
    EXPECT_TRUE(overlay->fillsBackdrop());
    EXPECT_EQ(overlay->stem(), std::optional<std::string>("duve-idle"));
    EXPECT_TRUE(overlay->isVisible());

    struct Step {
        bool forward;
        int index;
        const char* stem;
        const char* status;
    };
    // Forward from the last index wraps to 0, and backward from 0 wraps to 2. The fragment shows
    // the index plus one over the count: index 1 of 3 stems reads "pose 2/3", followed by the stem
    // with ".png".
    for (const Step& step : std::vector<Step>{
             {true, 1, "duve-walk-00", "Duve \u00B7 pose 2/3 \u00B7 duve-walk-00.png"},
             {true, 2, "duve-walk-01", "Duve \u00B7 pose 3/3 \u00B7 duve-walk-01.png"},
             {true, 0, "duve-idle", "Duve \u00B7 pose 1/3 \u00B7 duve-idle.png"},
             {false, 2, "duve-walk-01", "Duve \u00B7 pose 3/3 \u00B7 duve-walk-01.png"},
             {false, 1, "duve-walk-00", "Duve \u00B7 pose 2/3 \u00B7 duve-walk-00.png"},
         }) {
        EXPECT_TRUE(f.controller->cyclePoseInspector(step.forward));
        EXPECT_EQ(f.controller->poseInspectorIndex(), step.index);
        EXPECT_EQ(f.stem(), step.stem);
        EXPECT_EQ(f.controller->poseInspectorStatusFragment(), std::optional<std::string>(step.status));
        // The same overlay object is retargeted rather than rebuilt.
        EXPECT_EQ(f.controller->poseInspectorOverlay(), overlay) << "replaced in place";
        EXPECT_EQ(overlay->stem(), std::optional<std::string>(step.stem));
    }

    // Clearing resets the index to 0 and removes the overlay from the view's tree.
    f.controller->clearPoseInspection();
    EXPECT_EQ(f.controller->poseInspectorStem(), std::nullopt);
    EXPECT_EQ(f.controller->poseInspectorIndex(), 0);
    EXPECT_EQ(f.controller->poseInspectorOverlay(), nullptr);
    EXPECT_TRUE(view->findChildren<GlimmetPoseInspectorOverlayView*>().isEmpty());
    EXPECT_EQ(f.controller->poseInspectorStatusFragment(), std::nullopt);
}

TEST(GlimmetWindowControllerPoseInspection, ASpeciesWithoutStemsIsNeverInspected) {
    InspectionFixture f;
    f.bundle = {"duve-bobblehead-idle"};
    f.spawn();
    // With the only bundle entry filtered out there is nothing to show: begin sets no stem and
    // builds no overlay, and cycling in either direction reports false.
    f.controller->beginPoseInspection();
    EXPECT_EQ(f.controller->poseInspectorStem(), std::nullopt);
    EXPECT_EQ(f.controller->poseInspectorOverlay(), nullptr);
    EXPECT_FALSE(f.controller->cyclePoseInspector(true));
    EXPECT_FALSE(f.controller->cyclePoseInspector(false));
    EXPECT_EQ(f.controller->poseInspectorIndex(), 0);

    // Stems that went away under an inspection end it at the next begin.
    f.bundle = {"duve-idle"};
    f.controller->beginPoseInspection();
    ASSERT_NE(f.controller->poseInspectorOverlay(), nullptr);
    // The bundle is emptied while an overlay is up; the next begin re-reads the stems and ends the
    // inspection.
    f.bundle.clear();
    f.controller->beginPoseInspection();
    EXPECT_EQ(f.controller->poseInspectorStem(), std::nullopt);
    EXPECT_EQ(f.controller->poseInspectorOverlay(), nullptr);
}

TEST(GlimmetWindowControllerPoseInspection, TheOverlayLetsTheMouseReachTheCreatureAndFollowsItsSize) {
    InspectionFixture f;
    BlockView& view = f.spawn();
    f.controller->beginPoseInspection();
    ASSERT_NE(f.controller->poseInspectorOverlay(), nullptr);
    const QPoint middle = view.rect().center();
    // The point at the view's centre resolves to the view itself, so the overlay does not take
    // mouse events.
    EXPECT_EQ(f.controller->panel().childAt(view.mapTo(&f.controller->panel(), middle)), &view)
        << "a press or a drag lands on the creature's own view";
    view.resize(view.width() + 20, view.height() + 10);
    // After the view grows by 20×10, the overlay's geometry matches it again.
    EXPECT_EQ(f.controller->poseInspectorOverlay()->geometry(), view.rect());
}

TEST(GlimmetWindowControllerPoseInspection, AViewThatDrawsItsOwnPosesGetsNoOverlay) {
    InspectionFixture f;
    SelfDrawingView& view = f.spawn<SelfDrawingView>("solo");
    EXPECT_EQ(f.controller->poseInspectorStems(), (Stems{"solo-a", "solo-b"}));
    // No prefix query is made when the view lists its own stems.
    EXPECT_TRUE(f.prefixesAsked.empty()) << "its own list, not the bundle's";
    f.controller->beginPoseInspection();
    EXPECT_EQ(f.stem(), "solo-a");
    EXPECT_EQ(f.controller->poseInspectorOverlay(), nullptr);
    f.controller->cyclePoseInspector(true);
    f.controller->clearPoseInspection();
    // Begin, one forward cycle and clear reach the view as "solo-a", "solo-b" and nullopt. No
    // overlay is built and no status fragment is given.
    EXPECT_EQ(view.told, (std::vector<std::optional<std::string>>{"solo-a", "solo-b", std::nullopt}));
    EXPECT_EQ(f.controller->poseInspectorStatusFragment(), std::nullopt);
}

TEST(GlimmetWindowControllerPoseInspection, PoseInspectLeadsTheMenuWhileTheSettingIsOnAndOpensTheGrid) {
    InspectionFixture f;
    f.spawn();
    // The debug key is unset here, which counts as off.
    EXPECT_EQ(menuItem(*f.menu(), "Pose inspect"), nullptr) << "the setting is off when absent";
    f.setEnabled(true);
    auto menu = f.menu();
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->text().toStdString(), "Pose inspect");
    // Triggering the first action opens the grid with the filtered stems, the catalogue display
    // name and the panel's screen.
    menu->actions().front()->trigger();
    ASSERT_EQ(f.presented.size(), 1u);
    EXPECT_EQ(f.presented[0].stems, (Stems{"duve-idle", "duve-walk-00", "duve-walk-01"}));
    EXPECT_EQ(f.presented[0].displayName, "Duve");
    EXPECT_EQ(f.presented[0].screen, HostFixture::laptopScreenValue()) << "the panel's screen";

    // Off again (as a menu built earlier may still be chosen): nothing opens.
    f.setEnabled(false);
    // The menu built while the setting was on is triggered after the setting is turned off. The
    // action checks the setting again and presents nothing.
    menu->actions().front()->trigger();
    EXPECT_EQ(f.presented.size(), 1u);

    // A species unknown to the catalogue is named by its id; one without stems offers nothing.
    f.setEnabled(true);
    f.bundle = {"kite-idle"};
    f.spawn("kite");
    // "kite" has no catalogue name, so the grid is titled with the raw id.
    f.controller->showPoseInspectGridFromContextMenu();
    ASSERT_EQ(f.presented.size(), 2u);
    EXPECT_EQ(f.presented[1].displayName, "kite");
    f.bundle.clear();
    // With an empty bundle the item is left out, and a direct call presents nothing.
    EXPECT_EQ(menuItem(*f.menu(), "Pose inspect"), nullptr);
    f.controller->showPoseInspectGridFromContextMenu();
    EXPECT_EQ(f.presented.size(), 2u);
}

TEST(GlimmetWindowControllerPoseInspection, PoseInspectAlsoLeadsASpeciesOwnMenu) {
    InspectionFixture f;
    f.bundle = {"kite-idle"};
    f.spawn("kite");
    f.setEnabled(true);
    GlimmetContextMenu::registerSpeciesMenu("kite", [](QMenu& menu, GlimmetWindowController& c) {
        GlimmetContextMenu::addCommand(menu, "Fly", c, [](GlimmetWindowController&, const QAction*) {});
    });
    const auto titles = menuTitles(*f.menu());
    // The species section is removed before the assertions, so a failing ASSERT_GE cannot leave
    // the registration behind for later tests.
    GlimmetContextMenu::removeSpeciesSection("kite");
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Pose inspect");
    EXPECT_EQ(titles[1], "Fly");
}
