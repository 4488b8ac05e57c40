/*
 * Tests the Vozeruzo view and its renderers against the shipped pixel art, a placeholder renderer
 * and a host built over fakes. Most tests build a VozeruzoHost, which is handed every pose stem
 * and peek stem from allStems. They then either call the sprite renderer's static helpers
 * (poseImage, panelSize, poseRect) on ready images, or change the model, sync the view through the
 * controller, and read what the view presents or draws. Images are fetched through readyWithin so
 * that samePixels compares art that has finished loading. Menu tests build the default context
 * menu from the controller, trigger items by title, and check the model state and the view's
 * presentation.
 */
#include "Characters/OffDuty/VozeruzoModel.h"
#include "Characters/OffDuty/VozeruzoView.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "OffDutyHostTestSupport.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;
using testsupport::HostFixture;
using testsupport::menuItem;
using testsupport::menuTitles;

namespace {

using S = VozeruzoState;
using T = VozeruzoTuning;
using Titles = std::vector<std::string>;
using offdutytest::readyWithin;
using offdutytest::samePixels;

// Only the state is set and every other figure field keeps its default, so a test varies just the
// fields it assigns afterwards.
VozeruzoFigure pose(S state) {
    VozeruzoFigure figure;
    figure.state = state;
    return figure;
}

// Waits through readyWithin for the sprite renderer's image of this figure; a null result means
// the art never became ready.
PixelArtImageRef readyPose(const VozeruzoFigure& figure) {
    return readyWithin([&] { return SoftVozeruzoRenderer::poseImage(figure); });
}

// Cells are numbered from 0, so a 3 by 3 sheet has cells 0 to 8 and a 4 by 2 sheet has cells 0 to
// 7.
PixelArtImageRef readyCell(const std::string& stem, int columns, int rows, int cell) {
    return readyWithin([&] { return PixelArt::readyCellImage(stem, columns, rows, cell); });
}

// Collects every pose name, the playing stem of each of the four peek poses, and the still stem of
// the bottom hang, which the peek test compares against the playing hang sheet.
std::vector<std::string> allStems() {
    std::vector<std::string> stems = SoftVozeruzoRenderer::poseNames();
    for (auto p : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        stems.push_back(VozeruzoWindowPeekArt::stem(p, true));
    }
    stems.push_back(VozeruzoWindowPeekArt::stem(WindowPeekPose::bottomHang, false));
    return stems;
}

// Vozeruzo on a host over fakes, with the shipped art.
struct VozeruzoHost : offdutytest::LoungerHost<VozeruzoModel, VozeruzoView> {
    // The host receives every stem allStems lists, covering his poses and the peek sheets the
    // tests draw.
    VozeruzoHost() : LoungerHost(allStems()) {}

    // Sticks the model to a window peek and syncs right away, so the view's presentation and peek
    // clock match the new pose before the test advances time.
    void peek(WindowPeekPose p, double facing) {
        model->stickWindowPeek(p, facing);
        controller->syncViewFromBehavior();
    }
    // The view as it is drawn now.
    QImage drawn() const { return view->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

// Columns holding a pixel of at least half opacity: the first and the last.
std::pair<int, int> paintedColumns(const QImage& image) {
    // Both values stay -1 when no column holds a pixel of at least half opacity.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The break moves on to the next column once one painted pixel is found, so first
            // keeps the leftmost painted column and last ends on the rightmost.
            if (qAlpha(image.pixel(x, y)) >= 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Skips the sheet stems, then requires each still to load 40 pixels high, no two stills to be
// pixel-identical, and each grounded still's body to reach row 39.
TEST(SoftVozeruzoRenderer, HisShippedStillsDifferStandOnTheFloorAndFaceRight) {
    VozeruzoHost host;
    std::vector<std::pair<std::string, PixelArtImageRef>> stills;
    for (const std::string& stem : SoftVozeruzoRenderer::poseNames()) {
        if (stem.ends_with("-sheet")) continue;
        const PixelArtImageRef image = readyWithin([&] { return PixelArt::readyImage(stem); });
        ASSERT_TRUE(image) << stem;
        EXPECT_EQ(image->height(), 40) << stem << ": one pixel height, one standing scale";
        stills.emplace_back(stem, image);
    }
    for (std::size_t i = 0; i < stills.size(); ++i) {
        for (std::size_t j = i + 1; j < stills.size(); ++j) {
            EXPECT_FALSE(samePixels(stills[i].second, stills[j].second)) << stills[i].first << " = " << stills[j].first;
        }
        const auto body = PixelArt::bodyExtent(*stills[i].second, SoftVozeruzoRenderer::bodyMinimumAlpha);
        ASSERT_TRUE(body) << stills[i].first;
        // Only the flying and grabbed-hand stills are off the floor, so only they skip the
        // bottom-row check.
        const bool airborne = stills[i].first.ends_with("flying") || stills[i].first.ends_with("grabbed-hand");
        if (!airborne) {
            EXPECT_EQ(body->maxY, 39) << stills[i].first << " stands on the bottom row";
        }
    }
    // His snout is the rightmost part of him, high up: he faces right.
    const QImage idle = stills.front().second->bitmap();
    // rightmost only grows, so it ends as the rightmost fully opaque column in the idle still.
    int rightmost = 0, rowOfIt = 0;
    for (int y = 0; y < idle.height(); ++y) {
        // Scanning from the right edge down to the current record means a row updates the record
        // only if it is opaque further right. Because the comparison is strict, rowOfIt keeps the
        // topmost row that reaches that column.
        for (int x = idle.width() - 1; x > rightmost; --x) {
            if (qAlpha(idle.pixel(x, y)) == 255) {
                rightmost = x;
                rowOfIt = y;
                break;
            }
        }
    }
    // The snout's row must lie above row 26 of the 40, in the upper part of the image.
    EXPECT_LT(rowOfIt, 26);
}

TEST(VozeruzoView, TheSpriteRendererIsChosenOnlyWhenHisIdleArtShips) {
    HostFixture host;
    arttest::useShippedBundle();
    EXPECT_NE(dynamic_cast<SoftVozeruzoRenderer*>(VozeruzoView::chooseRenderer().get()), nullptr);
    // With only vozeruzo-idle removed from the shipped bundle, chooseRenderer falls back to the
    // placeholder.
    arttest::ShippedBundleWithout noIdle({"vozeruzo-idle"});
    EXPECT_NE(dynamic_cast<PlaceholderVozeruzoRenderer*>(VozeruzoView::chooseRenderer().get()), nullptr);
}

TEST(VozeruzoView, ThePlaceholderIsAGreenOvalWithEyesExceptWhileCamouflagedOrBlinkingWhateverTheFacing) {
    HostFixture host;
    const PlaceholderVozeruzoRenderer placeholder;
    const QSize size(104, 80);
    // On a 104 by 80 render the body starts at x 29. Its eyes start at y 32 and are 6 high, so
    // they end at 38, which is 28 below the body's top at 10.
    const QImage open = rendertest::render(placeholder, pose(S::idle), size);
    EXPECT_EQ(rendertest::boxOf(open, PlaceholderVozeruzoRenderer::bodyColour()).left(), 29);
    const QRect eyes = rendertest::boxOf(open, PlaceholderVozeruzoRenderer::eyeColour());
    ASSERT_FALSE(eyes.isEmpty());
    EXPECT_EQ(eyes.top(), 10 + 22) << "6 points high, ending 28 below the body's top";
    VozeruzoFigure blinking = pose(S::idle);
    blinking.eyesClosed = true;
    // A blink and the camouflage pose each remove every eye-coloured pixel.
    for (const VozeruzoFigure& shut : {blinking, pose(S::camouflage)}) {
        EXPECT_TRUE(rendertest::boxOf(rendertest::render(placeholder, shut, size), PlaceholderVozeruzoRenderer::eyeColour())
                        .isEmpty());
    }
    VozeruzoFigure left = pose(S::walking);
    left.facing = -1;
    left.walkFrame = 5;
    // A left-facing walking figure on frame 5 renders identically to the idle figure, so the
    // placeholder ignores the facing, the walking state and the walk frame.
    EXPECT_EQ(rendertest::render(placeholder, left, size), open) << "neither facing nor frames change it";
}

TEST(VozeruzoView, TheSpriteRendererDrawsThePlaceholderWhileNoArtIsReady) {
    HostFixture host;
    // With no vozeruzo art in the bundle, the sprite renderer still paints the placeholder's body
    // colour.
    arttest::ShippedBundleWithout noArt({}, {"vozeruzo"});
    const SoftVozeruzoRenderer soft;
    const QImage image = rendertest::render(soft, pose(S::walking), QSize(104, 80));
    EXPECT_FALSE(rendertest::boxOf(image, PlaceholderVozeruzoRenderer::bodyColour()).isEmpty());
}

TEST(VozeruzoView, PosesFallBackAlongTheirChains) {
    HostFixture host;
    // With these four stems removed, each affected pose resolves to other art. Lawn-chair away and
    // sit use the lounge, a blink uses the open idle, and the edge chill uses its still image
    // instead of its sheet.
    arttest::ShippedBundleWithout without({"vozeruzo-lawn-chair-away", "vozeruzo-lawn-chair", "vozeruzo-edge-chill-sheet",
                                           "vozeruzo-idle-blink"});
    const PixelArtImageRef lounge = readyPose(pose(S::lawnChairLounge));
    const PixelArtImageRef idle = readyPose(pose(S::idle));
    ASSERT_TRUE(lounge && idle);
    EXPECT_TRUE(samePixels(readyPose(pose(S::lawnChairAway)), lounge));
    EXPECT_TRUE(samePixels(readyPose(pose(S::lawnChairSit)), lounge));
    VozeruzoFigure blinking = pose(S::idle);
    blinking.eyesClosed = true;
    EXPECT_TRUE(samePixels(readyPose(blinking), idle));
    const PixelArtImageRef still = readyWithin([] { return PixelArt::readyImage("vozeruzo-edge-chill"); });
    EXPECT_TRUE(samePixels(readyPose(pose(S::edgeChill)), still));
}

TEST(VozeruzoView, SheetFramesAreClampedAndTheEdgeChillRestsOnItsFirstCellBetweenSips) {
    VozeruzoHost host;
    VozeruzoFigure chill = pose(S::edgeChill);
    const auto cell = [](int i) {
        return readyCell(SoftVozeruzoRenderer::edgeChillSheetStem, T::edgeChillColumns, T::edgeChillRows, i);
    };
    // A negative edge-chill frame shows cell 0, the resting cell between sips.
    chill.edgeChillFrame = -1;
    EXPECT_TRUE(samePixels(readyPose(chill), cell(0)));
    // A frame of 20 is past the sheet, and the figure shows cell 17.
    chill.edgeChillFrame = 20;
    EXPECT_TRUE(samePixels(readyPose(chill), cell(17)));
    VozeruzoFigure poking = pose(S::poking);
    // A poke frame of 40 lands on cell 13 of the 4 by 4 poke sheet. That cell must differ from the
    // edge chill's cell 17, so each state reads its own sheet.
    poking.pokeFrame = 40;
    EXPECT_TRUE(samePixels(readyPose(poking), readyCell(SoftVozeruzoRenderer::pokeSheetStem, 4, 4, 13)));
    EXPECT_FALSE(samePixels(readyPose(poking), cell(17)));
}

TEST(VozeruzoView, ASheetsCellsShareOneLayoutOnceAllAreCut) {
    VozeruzoHost host;
    // Every walk cell is cut before hasSharedLayout is asserted, because the shared layout is only
    // expected once all cells are ready.
    for (int i = 0; i < T::walkFrameCount; ++i) ASSERT_TRUE(readyCell(SoftVozeruzoRenderer::walkSheetStem, 4, 4, i));
    ASSERT_TRUE(SoftVozeruzoRenderer::hasSharedLayout(S::walking));
    const QRectF rect(0, 0, 104, 80);
    std::optional<double> scale;
    for (int i = 0; i < T::walkFrameCount; ++i) {
        const auto image = readyCell(SoftVozeruzoRenderer::walkSheetStem, 4, 4, i);
        // Each cell's placed height must equal the first cell's height, so no walk frame rescales
        // the figure.
        const auto placed = SoftVozeruzoRenderer::poseRect(*image, S::walking, rect);
        ASSERT_TRUE(placed);
        if (!scale) scale = placed->height();
        EXPECT_NEAR(placed->height(), *scale, 1e-9) << "cell " << i << " keeps the sheet's one scale";
    }
}

TEST(VozeruzoView, WalkingAndTheEdgeChillKeepTheNormalSizeAndATallerBodyGivesATallerPanel) {
    VozeruzoHost host;
    const DesktopSize base{104, 80};
    const PixelArtImageRef idle = readyPose(pose(S::idle));
    ASSERT_TRUE(idle);
    const auto idleBody = PixelArt::bodyExtent(*idle, SoftVozeruzoRenderer::bodyMinimumAlpha);
    ASSERT_TRUE(idleBody);
    // The body extent is inclusive: a body spanning rows 4 to 39 counts 36 rows.
    const double standingRows = idleBody->maxY - idleBody->minY + 1;
    EXPECT_EQ(SoftVozeruzoRenderer::standingBodyHeight(*idle), standingRows);
    EXPECT_EQ(SoftVozeruzoRenderer::panelSize(*idle, S::walking, base), base);
    EXPECT_EQ(SoftVozeruzoRenderer::panelSize(*idle, S::edgeChill, base), base);
    // A zero-width base comes back unchanged for the idle pose.
    EXPECT_EQ(SoftVozeruzoRenderer::panelSize(*idle, S::idle, {0, 80}), (DesktopSize{0, 80}));
    // A lounge of the idle's pixel height whose body fills every row.
    QImage tall(idle->width(), idle->height(), QImage::Format_ARGB32);
    tall.fill(Qt::transparent);
    for (int y = 0; y < tall.height(); ++y) tall.setPixelColor(20, y, Qt::green);
    const PixelArtImageRef lounge = PixelArtImage::make(tall);
    const DesktopSize grown = SoftVozeruzoRenderer::panelSize(*lounge, S::lawnChairLounge, base);
    // The panel height scales by the body-height ratio. If the idle body spans 36 rows, the panel
    // becomes 80 * 40 / 36, about 88.9 high.
    EXPECT_NEAR(grown.height, 80 * tall.height() / standingRows, 1e-9);
    EXPECT_GE(grown.width, 104) << "never narrower than the normal size";
    const PixelArtImageRef chair = readyPose(pose(S::lawnChairLounge));
    ASSERT_TRUE(chair);
    EXPECT_GT(SoftVozeruzoRenderer::panelSize(*chair, S::lawnChairLounge, base).height, 80) << "his own chair art";
}

TEST(VozeruzoView, ALeftFacingFigureIsDrawnMirrored) {
    VozeruzoHost host;
    const SoftVozeruzoRenderer soft;
    ASSERT_TRUE(readyPose(pose(S::camouflage)));
    VozeruzoFigure left = pose(S::camouflage);
    left.facing = -1;
    const QSize size(104, 80);
    // A left-facing render must equal the right-facing render of the same pose and size, flipped
    // horizontally.
    EXPECT_EQ(rendertest::render(soft, left, size), rendertest::render(soft, pose(S::camouflage), size).mirrored(true, false));
}

TEST(VozeruzoView, PeekArtFollowsThePoseAndTheClock) {
    VozeruzoHost host;
    const auto peek = [](WindowPeekPose p, int frame, bool playing) {
        return readyWithin([&] { return VozeruzoWindowPeekArt::image(p, frame, playing); });
    };
    const std::string& top = VozeruzoWindowPeekArt::stem(WindowPeekPose::top, false);
    // Frame 12 on the 3 by 3 top sheet shows its last cell, 8.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::top, 12, true), readyCell(top, 3, 3, 8)));
    // A negative frame shows cell 0.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::top, -3, true), readyCell(top, 3, 3, 0)));
    const PixelArtImageRef hangStill = peek(WindowPeekPose::bottomHang, 3, false);
    ASSERT_TRUE(hangStill);
    EXPECT_EQ(VozeruzoWindowPeekArt::stem(WindowPeekPose::bottomHang, false), "vozeruzo-window-peek-bottom-hang-still");
    const std::string& hang = VozeruzoWindowPeekArt::stem(WindowPeekPose::bottomHang, true);
    // Frame 9 on the 3 by 2 hang sheet shows its last cell, 5, and a playing hang frame must
    // differ from the hang still.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::bottomHang, 9, true), readyCell(hang, 3, 2, 5)));
    EXPECT_FALSE(samePixels(peek(WindowPeekPose::bottomHang, 1, true), hangStill));
    // The bottom pose shows one image whatever the frame and whether it is playing.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::bottom, 4, true), peek(WindowPeekPose::bottom, 0, false)));
    const std::string& side = VozeruzoWindowPeekArt::stem(WindowPeekPose::side, true);
    // Frame 7 is the last cell of the 4 by 2 side sheet, so it is shown as is.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::side, 7, true), readyCell(side, 4, 2, 7)));
}

TEST(VozeruzoView, ASidePeekFacingLeftTouchesThePanelsRightEdgeAndFacingRightItsLeft) {
    VozeruzoHost host;
    for (const double facing : {1.0, -1.0}) {
        host.peek(WindowPeekPose::side, facing);
        ASSERT_TRUE(readyWithin([&] { return host.view->peekImage(); }));
        const QImage image = host.drawn();
        // Only pixels of at least half opacity count. The figure may sit within one pixel of the
        // edge it touches.
        const auto [first, last] = paintedColumns(image);
        if (facing > 0) {
            EXPECT_LE(first, 1) << "against the left edge";
        } else {
            EXPECT_GE(last, image.width() - 2) << "mirrored against the right edge";
        }
    }
}

TEST(VozeruzoView, APoseChangeRestartsThePeekClockAndReducedMotionHoldsItStill) {
    VozeruzoHost host;
    host.peek(WindowPeekPose::top, 1);
    // advance counts redraws of the peek. Its 7.9 seconds stop short of the top pose's first 8 s
    // wait.
    EXPECT_EQ(host.advance(7.9), 0) << "nothing before the top's first wait of 8 s";
    // The extra 1.2 seconds carry the clock past 8 s, so the sheet starts playing.
    EXPECT_GT(host.advance(1.2), 0) << "the top sheet plays";
    host.peek(WindowPeekPose::side, 1);
    // One 60 Hz tick lets the view take up the side pose before its clock's wait is read.
    host.view->advanceAnimation(1.0 / 60);
    EXPECT_EQ(host.view->peekAmbient().wait(), 22) << "the side clock starts afresh";
    // 21.8 seconds stay under the side pose's 22 s wait.
    EXPECT_EQ(host.advance(21.8), 0);
    host.peek(WindowPeekPose::bottom, 1);
    EXPECT_EQ(host.advance(90), 0) << "the one-flipper pose never animates";
    // Reduced motion is set before the hang peek starts, so its sheet never begins playing, even
    // over 60 seconds.
    host.reducedMotion = true;
    host.peek(WindowPeekPose::bottomHang, 1);
    EXPECT_EQ(host.advance(60), 0);
    EXPECT_FALSE(host.view->peekAmbient().hangSheetPlaying());
}

TEST(VozeruzoView, TheUserScaleIsClampedStoredUnderHisKeyAndRestoresAtItsDesignSize) {
    VozeruzoHost host;
    const std::string key = GlimmetUserScaleStore::key("vozeruzo");
    EXPECT_EQ(key, "glimmet.user-display-scale.vozeruzo");
    // 1.00005 differs from the default of 1 by 0.00005, below the 0.0001 step, so nothing is
    // stored.
    host.view->setUserDisplayScale(1.00005);
    EXPECT_FALSE(host.defaults.contains(key)) << "a change below a ten-thousandth is none";
    const DesktopPoint before = host.bottomCentre();
    // A scale of 3 is stored as 2, the upper bound, and the figure grows about his bottom centre.
    host.view->setUserDisplayScale(3);
    EXPECT_EQ(host.defaults.doubleValue(key), 2);
    EXPECT_NEAR(host.bottomCentre().x, before.x, 1) << "grown about his bottom centre";
    EXPECT_NEAR(host.bottomCentre().y, before.y, 1);
    // 0.5 is raised to 0.75, the lower bound.
    host.view->setUserDisplayScale(0.5);
    EXPECT_EQ(host.view->userDisplayScale(), 0.75);
    host.view->setUserDisplayScale(1.25);
    // The restoration size is the 104 by 80 base times 1.25, which gives 130 by 100.
    EXPECT_EQ(host.view->restorationSize(), (DesktopSize{130, 100}));
    host.model->setLoungeEnabled(true);
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.view->restorationSize(), (DesktopSize{130, 100})) << "whatever the pose";
}

TEST(VozeruzoView, HisMenuOffersLoungeChillDrinkAndAttachBeforeTheSharedTail) {
    VozeruzoHost host;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    EXPECT_EQ(menuTitles(*menu), (Titles{"Lounge", "Chill left", "Chill right", "Drink", "Attach", "Free Place",
                                         "Stand still", "Size", "", "Put Away"}));
    // Choosing a chill side records the side and sets him walking.
    menuItem(*menu, "Chill right")->trigger();
    EXPECT_EQ(host.model->chosenEdgeChill(), GlimmetEdgeSide::right);
    EXPECT_EQ(host.model->state(), S::walking);
    // The menu is rebuilt from the current model, so the chosen side now shows a check mark.
    menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    EXPECT_TRUE(menuItem(*menu, "Chill right")->isChecked());
    // The drink shows in the view's presentation right after the trigger, with no explicit sync
    // call.
    menuItem(*menu, "Drink")->trigger();
    EXPECT_EQ(host.view->presentation().figure.state, S::drink);
}

TEST(VozeruzoView, LoungeLetsGoOfAPeekAndSeatsHimInATallerPanelKeepingTheBottomCentre) {
    VozeruzoHost host;
    host.peek(WindowPeekPose::top, 1);
    const DesktopPoint before = host.bottomCentre();
    // Lounge clears the peek and seats him through the lawnChairSit state.
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->trigger();
    EXPECT_EQ(host.model->windowPeek(), std::nullopt);
    EXPECT_EQ(host.view->presentation().figure.state, S::lawnChairSit);
    ASSERT_TRUE(readyPose(host.view->presentation().figure));
    // The panel is resized only after the chair art is ready and the refresh runs. The height then
    // exceeds 80 while the bottom centre stays within one point.
    host.controller->refreshOnscreenSizePreservingBottomCenter();
    EXPECT_GT(host.controller->panel().frame().height, 80) << "the chair's taller panel";
    EXPECT_NEAR(host.bottomCentre().x, before.x, 1);
    EXPECT_NEAR(host.bottomCentre().y, before.y, 1);
    // A second Lounge trigger starts lawnChairExit.
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->trigger();
    EXPECT_EQ(host.view->presentation().figure.state, S::lawnChairExit);
}

TEST(VozeruzoView, AClickPokesHimAndAnUnchangedPresentationCausesNoRedraw) {
    VozeruzoHost host;
    // A click without a drag pokes him, and the view's presentation updates at once.
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_EQ(host.model->state(), S::poking);
    EXPECT_EQ(host.view->presentation().figure.state, S::poking) << "synced at once";
    // advanceAnimation returns false when nothing needs redrawing.
    EXPECT_FALSE(host.view->advanceAnimation(1.0 / 60)) << "no peek, nothing to redraw";
}

}  // namespace
