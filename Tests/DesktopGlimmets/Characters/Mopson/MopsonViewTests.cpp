// Mopson's view and renderers: what the view copies from his model and from other models, his own blink
// only while idle, the drag at the press that never reports a click and tells a running micro-scene,
// his menu in order with its gates and commands, the frame chosen for every state with the idle and
// the placeholder behind it, the frame fitted whole into the panel, and the placeholder's tilt, squash
// and closed eye.

#include "Characters/Mopson/MopsonContextMenu.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"

#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// Mopson facing right whose own draws refuse every roll (no clip, incident or gag of his own).
std::unique_ptr<MopsonModel> calmMopson() {
    // The draw function answers 0.99 on every call, so each chance roll the model makes against it
    // sees the same value near the top of the unit range.
    auto model = std::make_unique<MopsonModel>(MopsonTuning{}, [] { return 0.99; });
    // The catalogue makes him with this switch off too (see
    // TheCatalogueMakesHimWithoutHisOwnDuckGagOffers), so these tests start from the same
    // configuration.
    model->autonomousRareLifeOffersEnabled = false;
    return model;
}

// The blink's draw always returns `open`, so each open interval lasts that many seconds; the blink
// test relies on 0.5 s.
GlimmetAmbientBlink blinkAfter(double open) { return GlimmetAmbientBlink(MopsonView::blinkTuning, [open] { return open; }); }

// The default 104 × 80 matches the view's preferred size, so every frame drawn without a size
// fills the panel the view asks for.
QImage draw(const MopsonRenderer& renderer, const MopsonPresentation& shown, QSize size = {104, 80}) {
    return rendertest::render(renderer, shown, size);
}

// A 52 × 40 frame per stem with a 10 × 20 block standing on its bottom row in the stem's own colour
// and a white column on the block's right, so that mirroring shows.
struct FakeFrames {
    // Only the stems in `ready` get an image from the lookup; any other stem gets nullptr, which
    // the renderer must survive by falling back.
    explicit FakeFrames(std::set<std::string> ready = {}) : stems(std::move(ready)) {}

    std::set<std::string> stems;
    std::map<std::string, QColor> colours;
    // Every stem the renderer requests is appended here in request order, hits and misses alike.
    std::vector<std::string> asked;

    // Derives a stable colour from the stem's hash. Each channel is a different slice of the hash
    // taken modulo 200 and lifted by 20, so it lies in 20 to 219 and never matches the transparent
    // background or the white column. The colour is cached so later calls for the same stem
    // compare equal.
    QColor colour(const std::string& stem) {
        if (!colours.contains(stem)) {
            const std::size_t h = std::hash<std::string>{}(stem);
            colours[stem] = QColor(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                                   static_cast<int>(h / 40000 % 200) + 20);
        }
        return colours[stem];
    }
    // The returned lambda captures `this`, so the FakeFrames must outlive every renderer built
    // from it.
    PixelArtMopsonRenderer::ReadyImage lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            asked.push_back(stem);
            if (!stems.contains(stem)) return nullptr;
            QImage image(52, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            const QColor c = colour(stem);
            // The block covers art columns 30 to 39 and rows 20 to 39, with column 39 white. In a
            // 104 × 80 panel that is points (60, 40) to (80, 80). The probe at (62, 79) falls on
            // art pixel (31, 39), which carries the stem's colour and not the white.
            for (int y = 20; y < 40; ++y) {
                for (int x = 30; x < 40; ++x) image.setPixelColor(x, y, x == 39 ? QColor(Qt::white) : c);
            }
            return PixelArtImage::make(image);
        };
    }
};

TEST(MopsonView, ItCopiesHisModelAndRepaintsOnlyOnAChange) {
    ensureWidgetApplication();
    MopsonView view(std::make_unique<PlaceholderMopsonRenderer>());
    // The preferred size is twice the 52 × 40 art frame.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    // A freshly built view shows the default presentation until a model is applied.
    EXPECT_EQ(view.presentation(), MopsonPresentation{});
    auto model = calmMopson();
    model->faceToward(-1);
    ASSERT_TRUE(model->startActionClip(MopsonActionClip::salute));
    // 14 × 0.05 s = 0.7 s, and 0.7 / 0.3 ≈ 2.33, so whole frames elapsed give index 2.
    for (int i = 0; i < 14; ++i) model->step(0.05);  // 0.7 s of a 0.3 s frame clock: the third frame
    view.applyBehavior(*model);
    EXPECT_EQ(view.presentation().state, MopsonState::actionClip);
    EXPECT_EQ(view.presentation().actionClip, MopsonActionClip::salute);
    // The view copies the clip frame from the model rather than timing it itself.
    EXPECT_EQ(view.presentation().actionClipFrame, model->actionClipFrame());
    EXPECT_EQ(view.presentation().actionClipFrame, 2);
    EXPECT_EQ(view.presentation().facing, -1);
    // Outside walking the walk frame is reported as 0.
    EXPECT_EQ(view.presentation().walkFrame, 0);

    auto wet = calmMopson();
    ASSERT_TRUE(wet->startIncident(MopsonIncidentKind::wetFloor));
    // 24 × 0.05 s = 1.2 s, which passes two 0.55 s phase boundaries; the test expects the model to
    // be in the work phase by then.
    for (int i = 0; i < 24; ++i) wet->step(0.05);  // 1.2 s of 0.55 s phases
    view.applyBehavior(*wet);
    EXPECT_EQ(view.presentation().state, MopsonState::incident);
    EXPECT_EQ(view.presentation().incidentKind, MopsonIncidentKind::wetFloor);
    EXPECT_EQ(view.presentation().incidentPhase, wet->incidentPhase());
    EXPECT_EQ(view.presentation().incidentPhase, MopsonIncidentPhase::work);

    auto duck = calmMopson();
    ASSERT_TRUE(duck->startDuckGag());
    // 20 × 0.05 s = 1.0 s, which is past the notice.
    for (int i = 0; i < 20; ++i) duck->step(0.05);  // past the 0.8 s notice
    view.applyBehavior(*duck);
    EXPECT_EQ(view.presentation().state, MopsonState::duckGag);
    EXPECT_EQ(view.presentation().gagPhase, MopsonDuckGagPhase::inspect);
}

TEST(MopsonView, HisBlinkShutsTheEyesOnlyWhileHeIdles) {
    ensureWidgetApplication();
    MopsonView view(std::make_unique<PlaceholderMopsonRenderer>(), blinkAfter(0.5));
    auto model = calmMopson();
    view.applyBehavior(*model);
    // advanceAnimation returns true only when the picture changes. After 0.3 s the 0.5 s interval
    // has not run out, so the answer is false.
    EXPECT_FALSE(view.advanceAnimation(0.3));
    // The total is now 0.6 s, which is at least 0.5 s, so the eyes close and a repaint is
    // reported.
    EXPECT_TRUE(view.advanceAnimation(0.3)) << "the eyes shut after the 0.5 s open interval";
    EXPECT_TRUE(view.presentation().eyesClosed);
    // The 0.2 s step is longer than the 0.14 s shut span, so the eyes reopen in this same call.
    EXPECT_TRUE(view.advanceAnimation(0.2)) << "and open after 0.14 s";
    EXPECT_FALSE(view.presentation().eyesClosed);

    // Walking: the blink is held open, whatever the time.
    ASSERT_TRUE(model->startDustBunnyHunt());  // idle with no geometry yet: he sets off walking
    ASSERT_EQ(model->state(), MopsonState::walking);
    view.applyBehavior(*model);
    // 40 × 0.1 s = 4 s, eight open intervals, yet no step reports a repaint, because walking holds
    // the eyes open and nothing else changes.
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(view.advanceAnimation(0.1));
        EXPECT_FALSE(view.presentation().eyesClosed);
    }
}

// Another creature's model whose landing pose the test sets.
struct OtherModel final : testsupport::FallingModel {
    bool landingPose = false;
    // Only the second field follows the test's landing flag; the other two are fixed.
    GlimmetPresentation presentation() const override { return {false, landingPose, 1}; }
};

TEST(MopsonView, AnotherCreaturesModelGivesAPoseFromWhatEveryBehaviourAnswers) {
    ensureWidgetApplication();
    MopsonView view(std::make_unique<PlaceholderMopsonRenderer>());
    auto mopson = calmMopson();
    mopson->faceToward(-1);
    view.applyBehavior(*mopson);
    OtherModel other;
    struct Case {
        bool landing, airborne, walking;
        MopsonState state;
    };
    // Each case keeps the lower flags set, so the list proves the order of precedence: landing
    // beats airborne, airborne beats walking, and idle appears only when all three are off.
    for (const Case c : {Case{true, true, true, MopsonState::landing}, Case{false, true, true, MopsonState::flying},
                         Case{false, false, true, MopsonState::walking}, Case{false, false, false, MopsonState::idle}}) {
        other.landingPose = c.landing;
        other.airborne = c.airborne;
        other.walking = c.walking;
        view.applyBehavior(other);
        EXPECT_EQ(view.presentation().state, c.state);
        // The facing comes from Mopson's last application, not from this model.
        EXPECT_EQ(view.presentation().facing, -1) << "the facing is kept";
        EXPECT_EQ(view.presentation().walkFrame, 0);
        // Fields that only Mopson's model supplies fall back to their defaults when another
        // creature's model is applied.
        EXPECT_EQ(view.presentation().actionClip, MopsonActionClip::inspect);
        EXPECT_EQ(view.presentation().incidentPhase, MopsonIncidentPhase::notice);
    }
}

TEST(MopsonView, APressDragsAtOnceNeverClicksAndTellsAMicroScene) {
    testsupport::HostFixture fixture;
    auto madeView = std::make_unique<MopsonView>(std::make_unique<PlaceholderMopsonRenderer>());
    MopsonView* view = madeView.get();
    auto controller = GlimmetWindowController::make(calmMopson(), std::move(madeView), std::string("mopson"), 0,
                                                    fixture.environment);
    viewtest::RecordingHost host;
    view->setGlimmetDelegate(&host);
    // Moving the real cursor first matters because the delegate receives the desktop pointer
    // location read from the screen source, not the event's local position.
    QCursor::setPos(200, 300);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    // No move event comes between press and release, so the drag begins on the press alone.
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    EXPECT_EQ(host.calls, std::vector<std::string>{"began"}) << "the drag begins at the press";
    ASSERT_EQ(host.points.size(), 1u);
    EXPECT_EQ(host.points.front(), pressed);
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(200, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"})) << "a release, never a click";
    ASSERT_TRUE(host.velocity);
    // With no motion between press and release, the released velocity is exactly zero.
    EXPECT_EQ(*host.velocity, (DesktopPoint{0, 0}));

    // Only the real controller passes the manipulation on to the roster's micro-scene coordinator;
    // the recording host does not.
    view->setGlimmetDelegate(controller.get());
    auto scenes = std::make_shared<viewtest::RecordingScenes>();
    // The roster is shared process-wide state. The coordinator is cleared before any ASSERT can
    // return early, so other tests never see this recorder.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    EXPECT_EQ(scenes->manipulated.size(), 1u) << "heard at the press";
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(200, 300));
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    // The release added nothing: the scene hears one manipulation per press, naming the
    // controller.
    ASSERT_EQ(scenes->manipulated.size(), 1u);
    EXPECT_EQ(scenes->manipulated[0], controller.get());
}

// Holds its host as a magnet would.
struct MagnetHold final : GlimmetHostCompanion {
    // The test flips this flag through a raw pointer it keeps, while the controller owns the
    // companion.
    bool holding = false;
    bool holdsCreature(const GlimmetWindowController&) const override { return holding; }
};

TEST(MopsonView, HisMenuListsHisActsInOrderEachGatedAndEachReachesTheModelAtOnce) {
    testsupport::HostFixture fixture;
    auto made = calmMopson();
    MopsonModel* model = made.get();
    auto madeView = std::make_unique<MopsonView>(std::make_unique<PlaceholderMopsonRenderer>());
    MopsonView* view = madeView.get();
    auto controller =
        GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("mopson"), 0, fixture.environment);
    // Ownership passes to the controller; `magnet` stays valid for as long as the controller
    // lives.
    auto hold = std::make_unique<MagnetHold>();
    MagnetHold* magnet = hold.get();
    controller->addCompanion(std::move(hold));
    // Applying the model once aligns the view with it before any menu is built.
    view->applyBehavior(*model);

    // Empty titles mark separators at positions 3 and 7.
    const std::vector<std::string> titles{"Inspect", "Deadpan", "Salute", "", "Dust bunny", "Suspicious pixel",
                                          "Wet floor", "", "Duck"};
    // A fresh menu is built for each check, so each check sees the gates as they stand at that
    // moment.
    const auto menuNow = [&] { return GlimmetContextMenu::makeDefaultMenu(*controller); };
    const auto enabled = [&](const QMenu& menu) {
        std::vector<bool> on;
        // Reads only the first titles.size() actions, that is, Mopson's own block without the
        // shared tail.
        for (int i = 0; i < static_cast<int>(titles.size()); ++i) on.push_back(menu.actions()[i]->isEnabled());
        return on;
    };
    {
        auto menu = menuNow();
        ASSERT_GT(menu->actions().size(), static_cast<qsizetype>(titles.size())) << "the shared tail follows";
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const QAction* item = menu->actions()[static_cast<int>(i)];
            EXPECT_EQ(item->isSeparator(), titles[i].empty()) << i;
            if (!titles[i].empty()) {
                EXPECT_EQ(item->text().toStdString(), titles[i]);
            }
        }
        // The shared tail begins right after his block, with "Free Place".
        EXPECT_EQ(menu->actions()[static_cast<int>(titles.size())]->text().toStdString(), "Free Place");
        const std::vector<bool> allOn{true, true, true, false, true, true, true, false, true};
        auto on = enabled(*menu);
        // The separators' flags are forced off, so the comparison judges only the seven acts.
        on[3] = on[7] = false;
        EXPECT_EQ(on, allOn);
    }
    // Dragged or held by a magnet: every act is off, though the model would allow it.
    for (int way = 0; way < 2; ++way) {
        // Way 0 is a user drag with no magnet; way 1 is a magnet hold with no drag. Each gate is
        // tested alone.
        controller->setUserDragging(way == 0);
        magnet->holding = way == 1;
        auto menu = menuNow();
        // The indices skip the separators at 3 and 7.
        for (int i : {0, 1, 2, 4, 5, 6, 8}) EXPECT_FALSE(menu->actions()[i]->isEnabled()) << "way " << way << " item " << i;
    }
    controller->setUserDragging(false);
    magnet->holding = false;

    // A chosen act starts on the model and shows at once.
    menuNow()->actions()[1]->trigger();
    EXPECT_EQ(model->state(), MopsonState::actionClip);
    EXPECT_EQ(model->actionClip(), MopsonActionClip::deadpan);
    // The view already shows the clip without another applyBehavior, so the command refreshes the
    // view itself.
    EXPECT_EQ(view->presentation().state, MopsonState::actionClip);
    EXPECT_EQ(view->presentation().actionClip, MopsonActionClip::deadpan);
    {
        // During a clip the other clips are off; the incidents and the duck may cut in.
        auto menu = menuNow();
        EXPECT_FALSE(menu->actions()[0]->isEnabled());
        EXPECT_TRUE(menu->actions()[5]->isEnabled());
        EXPECT_TRUE(menu->actions()[8]->isEnabled());
    }
    // Index 6 is "Wet floor", triggered while the deadpan clip runs.
    menuNow()->actions()[6]->trigger();
    EXPECT_EQ(model->state(), MopsonState::incident);
    EXPECT_EQ(view->presentation().incidentKind, MopsonIncidentKind::wetFloor);
    // A refused command changes nothing.
    const MopsonPresentation shown = view->presentation();
    // Both commands are asked during the incident; the test expects neither to change the model or
    // what the view shows.
    view->saluteGagFromContextMenu();
    view->duckGagFromContextMenu();
    EXPECT_EQ(model->state(), MopsonState::incident);
    EXPECT_EQ(view->presentation(), shown);

    // Each item's command is the one its title names.
    struct Expected {
        const char* title;
        MopsonState state;
    };
    // A fresh model, view and controller serve each command, so an earlier act cannot gate a later
    // one.
    const Expected commands[] = {{"Inspect", MopsonState::actionClip}, {"Dust bunny", MopsonState::walking},
                                 {"Suspicious pixel", MopsonState::incident}, {"Duck", MopsonState::duckGag}};
    for (const Expected& e : commands) {
        auto fresh = calmMopson();
        auto freshView = std::make_unique<MopsonView>(std::make_unique<PlaceholderMopsonRenderer>());
        MopsonView* shownBy = freshView.get();
        MopsonModel* freshModel = fresh.get();
        auto host = GlimmetWindowController::make(std::move(fresh), std::move(freshView), std::string("mopson"), 0,
                                                  fixture.environment);
        auto menu = GlimmetContextMenu::makeDefaultMenu(*host);
        for (QAction* item : menu->actions()) {
            // Items are matched by title, not by index, so this check holds even if the positions
            // move.
            if (item->text() == QString::fromUtf8(e.title)) item->trigger();
        }
        EXPECT_EQ(freshModel->state(), e.state) << e.title;
        EXPECT_EQ(shownBy->presentation().state, e.state) << e.title;
    }
}

TEST(MopsonView, TheCatalogueMakesHimWithoutHisOwnDuckGagOffers) {
    ensureWidgetApplication();
    // The maker is looked up by the same key the controllers above are built with.
    const GlimmetBehaviorMaker maker = GlimmetCreatureMakerRegistry::shared().behaviorMaker("mopson");
    ASSERT_TRUE(maker);
    auto behavior = maker();
    auto* mopson = dynamic_cast<MopsonModel*>(behavior.get());
    ASSERT_NE(mopson, nullptr);
    EXPECT_FALSE(mopson->autonomousRareLifeOffersEnabled);
    // The catalogue uses the default tuning.
    EXPECT_EQ(mopson->tuning(), MopsonTuning{});
    auto view = GlimmetCreatureMakerRegistry::shared().viewMaker("mopson")();
    EXPECT_NE(dynamic_cast<MopsonView*>(view.get()), nullptr);
}

TEST(PixelArtMopsonRenderer, EachStateDrawsItsFrameWithTheIdleAndThePlaceholderBehindIt) {
    ensureWidgetApplication();
    using S = MopsonState;
    struct Case {
        MopsonPresentation shown;
        const char* frame;  // the frame drawn when every frame is there
    };
    const Case cases[] = {
        {{.state = S::idle}, "mopson-idle"},
        {{.state = S::idle, .eyesClosed = true}, "mopson-idle-blink"},
        {{.state = S::walking, .walkFrame = 4}, "mopson-walk-04"},
        {{.state = S::walking, .walkFrame = 9}, "mopson-walk-05"},
        {{.state = S::grabbed}, "mopson-grabbed"},
        {{.state = S::flying}, "mopson-flying"},
        {{.state = S::landing}, "mopson-landing"},
        {{.state = S::actionClip, .actionClip = MopsonActionClip::deadpan, .actionClipFrame = 1}, "mopson-deadpan-01"},
        {{.state = S::actionClip, .actionClip = MopsonActionClip::salute, .actionClipFrame = 7}, "mopson-salute-03"},
        {{.state = S::incident, .incidentKind = MopsonIncidentKind::wetFloor, .incidentPhase = MopsonIncidentPhase::closeout},
         "mopson-wetfloor-06"},
        {{.state = S::incident, .incidentKind = MopsonIncidentKind::suspiciousPixel,
          .incidentPhase = MopsonIncidentPhase::work},
         "mopson-suspicious-02"},
        {{.state = S::incident, .incidentPhase = MopsonIncidentPhase::notice}, "mopson-dustbunny-00"},
        {{.state = S::duckGag, .gagPhase = MopsonDuckGagPhase::inspect}, "mopson-duck-grabbed"},
        {{.state = S::duckGag, .gagPhase = MopsonDuckGagPhase::sweep}, "mopson-duck-flying"},
        {{.state = S::duckGag, .gagPhase = MopsonDuckGagPhase::duckReturns}, "mopson-duck-landing"},
        {{.state = S::duckGag, .gagPhase = MopsonDuckGagPhase::stare}, "mopson-duck-idle-blink"},
    };
    const std::vector<std::string>& every = PixelArtMopsonRenderer::allStems();
    // 4 + 1 + 6 + 12 + 21 + 7 = 51 stems in all.
    EXPECT_EQ(every.size(), 4u + 1 + 6 + 12 + 21 + 7);
    // Drawn once only to confirm that the placeholder paints; the fallback comparisons below
    // redraw it for each case.
    const QImage placeholder = draw(PlaceholderMopsonRenderer(), cases[0].shown);
    for (const Case& c : cases) {
        // Every listed stem is available, so each case must pick exactly its own frame. Frames
        // past a sequence's end map as the table expects: walk frame 9 to 05, salute frame 7 to
        // 03.
        FakeFrames all(std::set<std::string>(every.begin(), every.end()));
        const QImage drawn = draw(PixelArtMopsonRenderer(all.lookup()), c.shown);
        // The probe at (62, 79) lies inside the block's bottom row, so it reads the colour of the
        // stem that was drawn.
        EXPECT_EQ(drawn.pixelColor(62, 79), all.colour(c.frame)) << c.frame;
        EXPECT_NE(std::find(every.begin(), every.end(), c.frame), every.end()) << c.frame << " is not listed";

        // With only the idle frame decoded, every state falls back to it, including the blink and
        // the duck gag.
        FakeFrames idleOnly({"mopson-idle"});
        EXPECT_EQ(draw(PixelArtMopsonRenderer(idleOnly.lookup()), c.shown).pixelColor(62, 79),
                  idleOnly.colour("mopson-idle"))
            << c.frame << " missing draws the idle";
        // With no frames at all, the picture must match the placeholder pixel for pixel.
        FakeFrames none;
        MopsonPresentation plain = c.shown;
        EXPECT_EQ(draw(PixelArtMopsonRenderer(none.lookup()), c.shown), draw(PlaceholderMopsonRenderer(), plain))
            << c.frame << " with nothing decoded draws the placeholder";
    }
    EXPECT_FALSE(placeholder.isNull());
}

TEST(PixelArtMopsonRenderer, AFrameIsFittedWholeIntoThePanelOnItsFloorMirroredWhenFacingLeft) {
    ensureWidgetApplication();
    FakeFrames frames({"mopson-idle"});
    const PixelArtMopsonRenderer renderer(frames.lookup());
    // 52 × 40 in 104 × 80: two points an art pixel, the block (30, 20) 10 × 20 at (60, 40) 20 × 40; nothing
    // is cropped to the painted block.
    const QImage right = draw(renderer, {});
    // Scale 2 maps art (30, 20) to (60, 40) and the 10 × 20 block to 20 × 40.
    EXPECT_EQ(paintedBox(right), QRect(60, 40, 20, 40));
    // Facing left flips the whole panel horizontally, not just the block.
    EXPECT_EQ(draw(renderer, {.facing = -1}), right.mirrored(true, false));
    // In a 208 × 80 rectangle the smaller ratio (2) rules, centred: the frame spans x 52 to 156.
    EXPECT_EQ(paintedBox(draw(renderer, {}, {208, 80})), QRect(112, 40, 20, 40));
}

TEST(PlaceholderMopsonRenderer, TheBodyTiltsWithTheWalkSquashesInTheAirAndShowsAClosedEye) {
    ensureWidgetApplication();
    const PlaceholderMopsonRenderer renderer;
    const QImage idle = draw(renderer, {});
    // The 48 × 56 body is centred across 104 (28 + 48 + 28) and inset 12 points top and bottom (12
    // + 56 + 12 = 80).
    EXPECT_EQ(paintedBox(idle), QRect(28, 12, 48, 56));
    // The body's fill, sampled at its centre.
    EXPECT_EQ(idle.pixelColor(52, 40).rgba(), QColor::fromRgbF(0.25f, 0.45f, 0.78f).rgba());
    // Squashed about the bottom edge.
    struct Squash {
        MopsonState state;
        double factor;
    };
    for (const Squash s : {Squash{MopsonState::grabbed, 0.88}, Squash{MopsonState::flying, 0.92},
                           Squash{MopsonState::landing, 0.75}, Squash{MopsonState::incident, 1.0}}) {
        // About the rectangle's bottom edge: the body's 12-point inset below shrinks with it.
        const QRect box = paintedBox(draw(renderer, {.state = s.state}));
        // For landing (0.75) the height is 56 × 0.75 = 42 and the bottom row is 80 − 9 − 1 = 70.
        // The 1.01 tolerance absorbs rounding at the edges. An incident is not squashed.
        EXPECT_NEAR(box.bottom(), 80 - 12 * s.factor - 1, 1.01) << static_cast<int>(s.state);
        EXPECT_NEAR(box.height(), 56 * s.factor, 1.01) << static_cast<int>(s.state);
    }
    // The walk tilts the top one way on even frames, the other on odd ones (about 2 points at the top).
    const auto topMiddle = [](const QImage& image) {
        const QRect box = paintedBox(image);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, box.top() + 1)) == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        return (first + last) / 2.0;
    };
    const double even = topMiddle(draw(renderer, {.state = MopsonState::walking, .walkFrame = 2}));
    const double odd = topMiddle(draw(renderer, {.state = MopsonState::walking, .walkFrame = 3}));
    // On an even frame the top is at least one point left of idle; on an odd frame it is at least
    // one point right.
    EXPECT_LE(even, topMiddle(idle) - 1) << "a positive turn leans the top back on a y-up canvas";
    EXPECT_GE(odd, topMiddle(idle) + 1);
    // A shut eye is a short black line; open eyes are not drawn; clips and incidents look the same.
    const QRect eye = rendertest::boxOf(draw(renderer, {.eyesClosed = true}), Qt::black);
    EXPECT_NEAR(eye.center().y(), 26, 1);
    EXPECT_NEAR(eye.left(), 42, 2);
    EXPECT_NEAR(eye.right(), 50, 2);
    // Open eyes leave no black pixels at all.
    EXPECT_TRUE(rendertest::boxOf(idle, Qt::black).isEmpty());
    // The placeholder ignores incident phases and draws them like idle.
    EXPECT_EQ(draw(renderer, {.state = MopsonState::incident, .incidentPhase = MopsonIncidentPhase::react}), idle);
    const QRect leftEye = rendertest::boxOf(draw(renderer, {.facing = -1, .eyesClosed = true}), Qt::black);
    // Mirroring about the 104-point width puts the left edge near 104 − 1 − 50 = 53.
    EXPECT_NEAR(leftEye.left(), 104 - 1 - eye.right(), 2) << "facing left, the eye is on the other side";
}

}  // namespace
}  // namespace glimmets
