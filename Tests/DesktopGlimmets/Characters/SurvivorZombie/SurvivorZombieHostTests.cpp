// Survivors and zombies in their host: the survivor's speech bubble (its size, place and when it shows)
// and the appearance menu with "Alternate Look", which flips the drawing and remembers the choice.

#include "Characters/SurvivorZombie/SurvivorSpeechBubbleOverlay.h"
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"
#include "Characters/SurvivorZombie/SurvivorZombieView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>

namespace glimmets {
namespace {

using namespace testsupport;

// Short waits and a brisk walk, so that a survivor reaches its waypoint and its solo routine within a
// few seconds of model time.
SurvivorTuning quick(SurvivorProfile profile) {
    // Starts from the profile's preset and overrides only the idle wait, the patrol length and the
    // walking speed, so the rest of the tuning stays the profile's own.
    SurvivorTuning tuning = SurvivorTuning::preset(profile);
    tuning.idleDuration = 0.2;
    tuning.patrolDuration = 30;
    tuning.patrolSpeed = 300;
    return tuning;
}

// Bundles one survivor's host with the model and view it was built from, plus the survivor's
// desktop position, which stepUntil moves along by each step's result.
struct Survivor {
    std::shared_ptr<GlimmetWindowController> controller;
    // Raw pointers taken before ownership moves into the controller, so the tests can drive the
    // model and read the view directly.
    SurvivorModel* model;
    SurvivorView* view;
    DesktopPoint origin{100, 0};
};

// Builds a survivor's host with the fast tuning and attaches the species' companions, which is how
// the speech bubble companion that bubbleOf looks up gets attached.
Survivor makeSurvivor(HostFixture& f, SurvivorProfile profile) {
    // Both callbacks return constants, so whatever the model reads from them is the same on every
    // run and the states come in a repeatable order.
    auto model = std::make_unique<SurvivorModel>(profile, quick(profile), [] { return 1.0; }, [] { return 0.5; });
    auto view = std::make_unique<SurvivorView>(std::make_unique<PlaceholderSurvivorRenderer>());
    // The pointers are read before the unique_ptrs are moved away, because after the move they can
    // no longer be read from the unique_ptrs.
    Survivor made{nullptr, model.get(), view.get()};
    // Any profile other than scout gets the scrapper id; the id is also the suffix of the stored
    // appearance key that the menu test sets.
    const std::string id = profile == SurvivorProfile::scout ? "survivor-scout" : "survivor-scrapper";
    made.controller = GlimmetWindowController::make(std::move(model), std::move(view), id, 0, f.environment);
    GlimmetSpeciesRegistrations::attachCompanions(*made.controller);
    return made;
}

// Steps the model on the floor of a 1280 × 800 playfield until it is in the state (at most 20 s of model
// time), the view synced after each step. A roam ends in the solo routine when it reaches its waypoint.
bool stepUntil(Survivor& s, SurvivorState state) {
    // At most 400 steps of 0.05 s, which is the 20 s of model time; the loop stops early once the
    // state is reached.
    for (int i = 0; i < 400 && s.model->state() != state; ++i) {
        // The context is refreshed before every step, so the model always sees its current
        // position with a 104 × 80 size on the 1280 × 800 floor.
        s.model->updateRoamingContext({{0, 0, 1280, 800}, s.origin, {104, 80}, true});
        // step returns the movement for this step, and adding it to origin keeps the position the
        // model sees next in step with where it went.
        s.origin += s.model->step(0.05);
        // Syncing after each step is what lets the host show or hide the bubble as the state
        // changes.
        s.controller->syncViewFromBehavior();
    }
    return s.model->state() == state;
}

// Returns null both before the first line is spoken and when the companion's overlay is of another
// type, since dynamic_cast gives null in that case.
SurvivorSpeechBubbleOverlay* bubbleOf(GlimmetWindowController& controller) {
    auto* companion = controller.companion<GlimmetSpeechBubbleCompanion>();
    return companion ? dynamic_cast<SurvivorSpeechBubbleOverlay*>(companion->overlay()) : nullptr;
}

// Shown means the overlay exists and its panel is visible; a bubble that was made and then hidden
// counts as not shown.
bool bubbleShows(GlimmetWindowController& controller) {
    auto* bubble = bubbleOf(controller);
    return bubble && bubble->panel().isPanelVisible();
}

TEST(SurvivorSpeechBubble, ItIsSizedToItsLineWrappedAt220AndCentredSixPointsAboveTheSurvivor) {
    ensureWidgetApplication();
    // The bubble is larger than the raw text: a 100.2 × 13.5 line gives a 121 × 36 bubble.
    EXPECT_EQ(SurvivorSpeechBubbleOverlay::bubbleSize(QSizeF(100.2, 13.5)), (DesktopSize{121, 36}));
    // Worked: the survivor's midX is 100 + 104 / 2 = 152, so x = 152 − 120 / 2 = 92, and y = 40 +
    // 80 + 6 = 126; y grows upward, so "above" means a larger y.
    EXPECT_EQ(SurvivorSpeechBubbleOverlay::bubbleFrame({120, 36}, {100, 40, 104, 80}),
              (DesktopRect{92, 126, 120, 36}));

    const QSizeF shortLine = SurvivorSpeechBubbleView::measureText("Is something out there?", 220);
    EXPECT_GT(shortLine.width(), 60);
    EXPECT_LE(shortLine.width(), 220);
    std::string words;
    // Twelve repeats give about 240 characters with spaces to break at, so the text has to wrap at
    // 220.
    for (int i = 0; i < 12; ++i) words += "something out there ";
    const QSizeF wrapped = SurvivorSpeechBubbleView::measureText(words, 220);
    EXPECT_LE(wrapped.width(), 220);
    EXPECT_GE(wrapped.height(), 3 * shortLine.height()) << "a long line grows in height instead";
    // Eighty letters with no space cannot wrap; the check is that bubbleSize still keeps the
    // bubble at most 240 wide.
    const QSizeF oneWord = SurvivorSpeechBubbleView::measureText(std::string(80, 'a'), 220);
    EXPECT_LE(SurvivorSpeechBubbleOverlay::bubbleSize(oneWord).width, 240) << "never wider than 240 points";

    // The monospaced semibold face at 11 points.
    EXPECT_EQ(SurvivorSpeechBubbleView::font().pixelSize(), 11);
    // Either a fixed-pitch face or the monospace style hint is accepted, because the face that
    // actually resolves depends on the fonts installed.
    EXPECT_TRUE(SurvivorSpeechBubbleView::font().fixedPitch() ||
                SurvivorSpeechBubbleView::font().styleHint() == QFont::Monospace);
    EXPECT_EQ(SurvivorSpeechBubbleView::font().weight(), QFont::DemiBold);
}

TEST(SurvivorSpeechBubble, AScoutSpeaksOnlyDuringItsLookoutAndAScrapperDuringItsBatCheckWhileShown) {
    HostFixture f;
    Survivor scout = makeSurvivor(f, SurvivorProfile::scout);
    scout.controller->show();
    // The overlay is only created on the first line spoken, so a survivor that has just been shown
    // has none.
    EXPECT_EQ(bubbleOf(*scout.controller), nullptr) << "the bubble is made when the survivor first speaks";
    // ASSERT rather than EXPECT, because the lines after it dereference the bubble and would crash
    // if it is missing.
    ASSERT_TRUE(stepUntil(scout, SurvivorState::lookout));
    ASSERT_TRUE(bubbleShows(*scout.controller));
    // A reference is kept so the test can later check that the same overlay is reused.
    SurvivorSpeechBubbleOverlay& bubble = *bubbleOf(*scout.controller);
    EXPECT_EQ(bubble.bubbleView().text(), "Is something out there?");
    EXPECT_TRUE(bubble.overlayPanel().ignoresMouseEvents()) << "clicks go through the bubble";
    const DesktopRect survivor = scout.controller->panel().frame();
    const DesktopRect frame = bubble.panel().frame();
    // Allows half a point, since frames may be rounded to half points.
    EXPECT_NEAR(frame.midX(), survivor.midX(), 0.5);
    EXPECT_DOUBLE_EQ(frame.y, survivor.maxY() + 6);
    EXPECT_LE(frame.width, 240);

    // The next solo pose has no line: the bubble goes, and is kept for the next one.
    ASSERT_TRUE(stepUntil(scout, SurvivorState::crouchScan));
    EXPECT_FALSE(bubbleShows(*scout.controller));
    // The hidden bubble is the same object, not a new one.
    EXPECT_EQ(bubbleOf(*scout.controller), &bubble);
    ASSERT_TRUE(stepUntil(scout, SurvivorState::lookout));
    EXPECT_TRUE(bubbleShows(*scout.controller));
    // Putting the survivor away must also hide its bubble, even though the survivor is in a
    // speaking state.
    scout.controller->putAway();
    EXPECT_FALSE(bubbleShows(*scout.controller)) << "putting the survivor away orders the bubble out";

    Survivor scrapper = makeSurvivor(f, SurvivorProfile::scrapper);
    scrapper.controller->show();
    ASSERT_TRUE(stepUntil(scrapper, SurvivorState::batCheck));
    ASSERT_TRUE(bubbleShows(*scrapper.controller));
    EXPECT_EQ(bubbleOf(*scrapper.controller)->bubbleView().text(), "I hope something is out there.");
    // The bat tap follows the bat check and has no line, so the scrapper's bubble goes away.
    ASSERT_TRUE(stepUntil(scrapper, SurvivorState::batTap));
    EXPECT_FALSE(bubbleShows(*scrapper.controller));

    // A hidden survivor says nothing.
    Survivor hidden = makeSurvivor(f, SurvivorProfile::scout);
    // This survivor is never shown; it still reaches lookout, but no bubble appears.
    ASSERT_TRUE(stepUntil(hidden, SurvivorState::lookout));
    EXPECT_FALSE(bubbleShows(*hidden.controller));
}

TEST(SurvivorZombieMenu, AlternateLookFollowsPhotoModeAndPoseInspectFlipsTheDrawingAndIsRemembered) {
    HostFixture f;
    // Every prefix reports exactly one pose stem, so pose lookups never come back empty.
    f.environment.poseStemsWithPrefix = [](std::string_view prefix) {
        return std::vector<std::string>{std::string(prefix) + "idle"};
    };
    // Both flags are turned on so that the optional items appear, which the order checked below
    // depends on.
    f.defaults.set("desktopglimmets.settings.photoModeEnabled", true);
    f.defaults.set("desktopglimmets.debug.poseInspectorEnabled", true);
    // Runs through every zombie species in the catalogue, each with its own id and stored key.
    for (const auto& [id, profile] : ZombieKind::species) {
        auto model = std::make_unique<ZombieModel>(profile);
        auto made = std::make_unique<ZombieView>(std::make_unique<PlaceholderZombieRenderer>());
        ZombieView* view = made.get();
        auto controller = GlimmetWindowController::make(std::move(model), std::move(made), std::string(id), 0,
                                                        f.environment);
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        const auto titles = menuTitles(*menu);
        // ASSERT first, because the slice of the first five titles below would run out of range on
        // a shorter menu.
        ASSERT_GE(titles.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 5),
                  (std::vector<std::string>{"Focus", "Freeze", "Pose inspect", "Alternate Look", "Free Place"}))
            << id;
        EXPECT_EQ(titles.back(), "Put Away");
        QAction* item = menuItem(*menu, "Alternate Look");
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isCheckable());
        // Unchecked at the start because nothing has been stored yet for this id.
        EXPECT_FALSE(item->isChecked());

        const std::string key = "desktopglimmets.appearance." + std::string(id);
        // A single trigger flips the drawing and writes the new look under the species' key.
        item->trigger();
        EXPECT_EQ(view->artVariant(), GlimmetArtVariant::alternate);
        EXPECT_EQ(f.defaults.stringValue(key), "alternate");
        // A fresh menu has to read the stored choice to show the item checked.
        const auto reopened = GlimmetContextMenu::makeDefaultMenu(*controller);
        QAction* again = menuItem(*reopened, "Alternate Look");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isChecked());
        // Triggering again goes back to the original look and stores "original".
        again->trigger();
        EXPECT_EQ(view->artVariant(), GlimmetArtVariant::original);
        EXPECT_EQ(f.defaults.stringValue(key), "original");
    }

    // The stored look is the one a new survivor is made in.
    f.defaults.set("desktopglimmets.appearance.survivor-scrapper", std::string("alternate"));
    Survivor scrapper = makeSurvivor(f, SurvivorProfile::scrapper);
    EXPECT_EQ(scrapper.view->artVariant(), GlimmetArtVariant::alternate);
    // The scout has no stored look and so starts in the original.
    EXPECT_EQ(makeSurvivor(f, SurvivorProfile::scout).view->artVariant(), GlimmetArtVariant::original);

    // A species without an alternate look gets no such item.
    auto plain = f.make();
    QMenu menu;
    // appendAlternateLookIfSupported adds nothing at all for such a species, not even a disabled
    // item.
    GlimmetContextMenu::appendAlternateLookIfSupported(menu, *plain.controller);
    EXPECT_TRUE(menu.actions().isEmpty());
}

}  // namespace
}  // namespace glimmets
