// The spring-mounted grumps' view, menu, host companion and art on the offscreen platform.

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpHostCompanion.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPreferenceStores.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpReviewArt.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpStandIn.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedNameplate.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <set>

namespace glimmets {
namespace {

using namespace testsupport;
using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

// Records what the view tells its host.
struct RecordingDelegate final : GlimmetViewDelegate {
    // One counter per delegate callback. The tests add them up to prove the host was told nothing.
    int began = 0, dragged = 0, released = 0, clicked = 0;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint) override { ++began; }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint) override { ++dragged; }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { ++released; }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { ++clicked; }
};

// Only reduced motion varies, through reduce, so a test can flip it without touching system
// settings.
struct FixedSettings final : GlimmetAccessibilitySettings {
    bool reduce = false;
    bool isScreenReaderRunning() const override { return false; }
    bool reduceMotion() const override { return reduce; }
    bool increaseContrast() const override { return false; }
};

// An empty resource folder: no art at all.
struct NoArt {
    TemporaryDirectory folder;
    // Points art at an empty folder, then clears the pixel-art store so images loaded earlier
    // cannot stand in for missing files.
    NoArt() {
        ModulePNG::useBundleRoot(folder.path());
        PixelArtStore::shared().evictForMemoryPressure(true);
    }
    // Points art back at the shipped bundle when the scope ends.
    ~NoArt() { arttest::useShippedBundle(); }
};

// Made before any widget of the fixture.
struct WidgetApplication {
    WidgetApplication() { catalogtest::ensureWidgetApplication(); }
};

struct GrumpView {
    // Declared first because members are initialised in declaration order, so the application
    // exists before the view member is built.
    WidgetApplication application;
    double time = 100;
    SpringLoadedGrumpModel model;
    SpringLoadedGrumpView view;
    RecordingDelegate host;
    // A zero-width size means the view's own preferred size. An explicit size, such as 432×552,
    // lets a test drive the presentation scale.
    explicit GrumpView(Identity identity, DesktopSize size = {})
        : model(identity, [this] { return time; }) {
        view.applyBehavior(model);
        view.setGlimmetDelegate(&host);
        const DesktopSize s = size.width > 0 ? size : view.preferredSize();
        view.resize(qRound(s.width), qRound(s.height));
    }
    // A point of the layout (design points, y up) in the view's coordinates.
    QPointF at(DesktopPoint design) const {
        const double k = view.presentationScale();
        return QPointF(design.x * k, view.height() - design.y * k);
    }
    void send(QEvent::Type type, QPointF local, Qt::MouseButton button = Qt::LeftButton) {
        // A release reports no buttons held. A move reports the button as held but not as the
        // changing button. A press reports it as both.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, local, type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Computes the rest placement for the preferred size and the identity's seat, giving tests the
    // pad and cat rectangles in design points.
    SpringLoadedGrumpPlacement placement() const {
        const DesktopSize s = view.preferredSize();
        return SpringLoadedGrumpPlacement::rest({0, 0, s.width, s.height},
                                                SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn(speciesID(model.identity())));
    }
    QImage render() {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image);
        return image;
    }
};

TEST(SpringLoadedGrumpRegistration, EveryIdentityIsMadeWithTheSharedModelAndView) {
    catalogtest::ensureWidgetApplication();
    // Every identity must come back as a SpringLoadedGrumpModel with the same identity and a
    // SpringLoadedGrumpView. booster-spring is looked up through temporaryRuntimeDefinition, and
    // every other identity through the shared catalog's constructible definitions.
    for (Identity identity : SpringLoadedGrumpIdentities::allCases) {
        const std::string id(speciesID(identity));
        auto definition = id == "booster-spring" ? GlimmetCatalog::temporaryRuntimeDefinition(id)
                                                 : GlimmetCatalog::shared().constructibleDefinition(id);
        ASSERT_TRUE(definition && definition->isConstructible()) << id;
        auto behavior = definition->makeBehavior();
        auto* model = dynamic_cast<SpringLoadedGrumpModel*>(behavior.get());
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->identity(), identity);
        EXPECT_NE(dynamic_cast<SpringLoadedGrumpView*>(definition->makeView().get()), nullptr) << id;
    }
}

TEST(SpringLoadedGrumpView, APadPressThatBarelyMovesIsAClickAndTheHostSeesNoDrag) {
    GrumpView grump(Identity::sirHissington);
    const DesktopRect pad = grump.placement().padRect;
    // Four design points below the pad's top edge (y up), so the press lands inside the pad.
    const QPointF press = grump.at({pad.midX(), pad.maxY() - 4});
    grump.send(QEvent::MouseButtonPress, press);
    // Three widget pixels is small enough that release leaves the model awaiting click resolution,
    // and the host sees no drag and no click.
    grump.send(QEvent::MouseMove, press + QPointF(3, 0));
    grump.send(QEvent::MouseButtonRelease, press + QPointF(3, 0));
    EXPECT_TRUE(grump.model.awaitsClickResolution());
    EXPECT_EQ(grump.host.began + grump.host.dragged + grump.host.released + grump.host.clicked, 0);

    // Dragged 10 points, the pad carries the panel through the host.
    grump.send(QEvent::MouseButtonPress, press);
    // Ten widget pixels counts as a drag, so the host gets one begin, at least one drag-to and one
    // release.
    grump.send(QEvent::MouseMove, press + QPointF(10, 0));
    grump.send(QEvent::MouseButtonRelease, press + QPointF(10, 0));
    EXPECT_EQ(grump.host.began, 1);
    EXPECT_GE(grump.host.dragged, 1);
    EXPECT_EQ(grump.host.released, 1);
}

TEST(SpringLoadedGrumpView, ACatPressPullsTheSpringAndNeverMovesThePanel) {
    GrumpView grump(Identity::crankles);
    const DesktopRect cat = grump.placement().catRect;
    const QPointF press = grump.at({cat.midX(), cat.midY()});
    const double k = grump.view.presentationScale();
    grump.send(QEvent::MouseButtonPress, press);
    // Moves are scaled by k so the travel is 10 design points, and the spring offset follows it
    // exactly.
    grump.send(QEvent::MouseMove, press + QPointF(10 * k, 0));
    EXPECT_TRUE(grump.model.isSpringDragging());
    EXPECT_NEAR(grump.model.offset().x, 10, 1e-9);  // the design-point travel from the press
    // A widget y of -6k is upward on screen. Because design y points up, this becomes an offset of
    // +6.
    grump.send(QEvent::MouseMove, press + QPointF(10 * k, -6 * k));
    EXPECT_NEAR(grump.model.offset().y, 6, 1e-9);
    grump.send(QEvent::MouseButtonRelease, press + QPointF(10 * k, -6 * k));
    EXPECT_FALSE(grump.model.isSpringDragging());
    // A cat drag only pulls the spring; the host never hears of it.
    EXPECT_EQ(grump.host.began + grump.host.dragged + grump.host.released, 0);

    // A press on neither part does nothing.
    grump.send(QEvent::MouseButtonPress, QPointF(1, 1));
    grump.send(QEvent::MouseMove, QPointF(30, 30));
    grump.send(QEvent::MouseButtonRelease, QPointF(30, 30));
    EXPECT_FALSE(grump.model.isSpringDragging());
    EXPECT_FALSE(grump.model.awaitsClickResolution());
    EXPECT_EQ(grump.host.began + grump.host.dragged + grump.host.released + grump.host.clicked, 0);
}

TEST(SpringLoadedGrumpView, SizesScaleAndAnimationTicks) {
    {
        NoArt none;
        GrumpView grump(Identity::sirHissington);
        // With no art, the view falls back to 104×144. A view with no behaviour reports the same
        // size and never asks for a redraw.
        EXPECT_EQ(grump.view.preferredSize(), (DesktopSize{104, 144}));
    }
    SpringLoadedGrumpView empty;
    EXPECT_EQ(empty.preferredSize(), (DesktopSize{104, 144}));
    EXPECT_FALSE(empty.advanceAnimation(1.0 / 60));

    GrumpView grump(Identity::tinyFury, {432, 552});
    // 432×552 is twice the 216×276 preferred size, so the presentation scale is 2.
    EXPECT_EQ(grump.view.preferredSize(), (DesktopSize{216, 276}));
    EXPECT_DOUBLE_EQ(grump.view.presentationScale(), 2);
    // A still model needs no redraw, but after a click the model animates and the view asks to
    // redraw.
    EXPECT_FALSE(grump.view.advanceAnimation(1.0 / 60));  // still
    grump.model.receiveClick();
    EXPECT_TRUE(grump.view.advanceAnimation(1.0 / 60));
    EXPECT_TRUE(grump.view.usesUniformPixelScale());
    EXPECT_EQ(grump.view.uniformPixelScaleOverride(), 1.0);
}

TEST(SpringLoadedGrumpView, CommandsStoreTheSwitchesAndTheRestingFaceTakesRawValuesOnly) {
    GrumpView grump(Identity::grumbleton);
    InMemoryPreferencesSuite defaults;
    grump.view.usePreferences(&defaults);
    // Enabled first, so the toggle below turns it off and stores false.
    grump.model.setIdleSurpriseEnabled(true);
    grump.view.toggleIdleSurpriseFromContextMenu();
    EXPECT_FALSE(grump.model.isIdleSurpriseEnabled());
    EXPECT_EQ(defaults.object("glimmet.grumbleton.idle-surprise"), PreferenceValue(false));
    grump.view.toggleSilentAgreementFromContextMenu();
    EXPECT_EQ(defaults.object("glimmet.grumbleton.silent-agreement"), PreferenceValue(false));
    grump.view.toggleSpringMotionFromContextMenu();
    EXPECT_TRUE(grump.model.motionPaused());
    // Only idle surprise and silent agreement are written. Pausing spring motion changes the model
    // but adds no preference.
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 2u);

    QAction raw, title, number;
    raw.setData(QStringLiteral("sleepy"));
    title.setData(QStringLiteral("Sleepy"));
    number.setData(3);
    // Only the raw value "sleepy" is accepted. A title-cased string, an integer and a null action
    // all leave the default at idle.
    grump.view.chooseRestingExpressionFromContextMenu(&title);
    grump.view.chooseRestingExpressionFromContextMenu(&number);
    grump.view.chooseRestingExpressionFromContextMenu(nullptr);
    EXPECT_EQ(grump.model.defaultExpression(), Expression::idle);
    grump.view.chooseRestingExpressionFromContextMenu(&raw);
    EXPECT_EQ(grump.model.defaultExpression(), Expression::sleepy);

    // Ambient on a gargoyle other than grumble and scratch lives only in the model.
    GrumpView stretch(Identity::stretch);
    stretch.view.usePreferences(&defaults);
    stretch.view.toggleSpringAmbientFromContextMenu();
    EXPECT_FALSE(stretch.model.ambientEnabled());
    EXPECT_FALSE(defaults.contains("glimmet.stretch.ambient-scenes"));
}

TEST(SpringLoadedGrumpStores, AbsentGagKeysReadOnTheNameplateOff) {
    InMemoryPreferencesSuite defaults;
    // An absent key reads as on for every gag store shown, but as off for the nameplate. Explicit
    // values override both defaults.
    EXPECT_TRUE(SpringLoadedGreatYawnStore::isEnabled("lord-void", defaults));
    EXPECT_TRUE(MunchBugDevotionStore::isEnabled("munch", defaults));
    EXPECT_TRUE(ShimmySecretDanceStore::isEnabled("shimmy", defaults));
    EXPECT_FALSE(SpringLoadedNameplateStore::isShown("lord-void", defaults));
    EXPECT_EQ(SpringLoadedHissBattleStore::key("tiny-fury"), "glimmet.tiny-fury.hiss-battle");
    defaults.set("glimmet.lord-void.great-yawn", false);
    defaults.set("glimmet.lord-void.nameplate", true);
    EXPECT_FALSE(SpringLoadedGreatYawnStore::isEnabled("lord-void", defaults));
    EXPECT_TRUE(SpringLoadedNameplateStore::isShown("lord-void", defaults));
}

struct CompanionTest : ::testing::Test, HostFixture {
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();
    double clockNow = 0;
    // The clock lambda reads clockNow, so a test moves the one-second sampling window by changing
    // that field.
    SpringLoadedGrumpReducedMotion reducedMotion{[this] { return settings; }, [this] { return clockNow; }};

    // The model runs on the fixture's now. The companion shares the fixture's reducedMotion, so
    // settings and clock changes reach it.
    std::shared_ptr<GlimmetWindowController> host(Identity identity) {
        auto controller = GlimmetWindowController::make(
            std::make_unique<SpringLoadedGrumpModel>(identity, [this] { return now; }),
            std::make_unique<SpringLoadedGrumpView>(), std::string(speciesID(identity)), 0, environment);
        controller->addCompanion(std::make_unique<SpringLoadedGrumpHostCompanion>(reducedMotion));
        return controller;
    }
};

TEST_F(CompanionTest, EveryShownFrameThePreferencesAndReducedMotionReachTheModel) {
    auto munch = host(Identity::munch);
    auto& model = dynamic_cast<SpringLoadedGrumpModel&>(munch->behavior());
    munch->show();
    munch->displayClockTick(1.0 / 60);
    EXPECT_TRUE(model.isMunchBugDevotionEnabled());
    // With no preference stored, idle surprise reads as enabled.
    EXPECT_TRUE(model.isIdleSurpriseEnabled());  // absent means on
    defaults.set("glimmet.munch.bug-devotion", false);
    defaults.set("glimmet.munch.idle-surprise", false);
    munch->displayClockTick(1.0 / 60);
    EXPECT_FALSE(model.isMunchBugDevotionEnabled());
    EXPECT_FALSE(model.isIdleSurpriseEnabled());

    // The system setting is sampled at most once a second.
    settings->reduce = true;
    // Reduce is already true, but the last sample was taken at clockNow 0, so the model keeps the
    // old value until a full second has passed.
    munch->displayClockTick(1.0 / 60);
    EXPECT_FALSE(model.reducedMotion());
    clockNow += 1.0;
    munch->displayClockTick(1.0 / 60);
    EXPECT_TRUE(model.reducedMotion());
}

TEST_F(CompanionTest, TheRigStaysOnScreenWhileItsEmptyRoomMayLeaveIt) {
    auto cat = host(Identity::lordVoid);
    const DesktopSize size = cat->glimmetContentView()->preferredSize();
    const DesktopRect visible{0, 40, 1280, 736};
    SpringLoadedGrumpHostCompanion companion(reducedMotion);
    // The margin is 40. A view wider than its on-screen content may hang half of the difference
    // off each side. For example, a view width of 216 with content 180 would give minX = -18. The
    // bottom limit counts from the visible maxY, 40 + 736 = 776.
    const auto limits = companion.playfieldLimits(*cat, size, visible, 40);
    ASSERT_TRUE(limits);
    const DesktopSize content = SpringLoadedGrumpPlacement::screenContentSize("lord-void", size);
    EXPECT_DOUBLE_EQ(limits->minX, -(size.width - content.width) / 2);
    EXPECT_DOUBLE_EQ(limits->maxX, 1280 - size.width + (size.width - content.width) / 2);
    EXPECT_DOUBLE_EQ(limits->minY, 40);
    EXPECT_DOUBLE_EQ(limits->maxY, 776 - size.height + (size.height - content.height));
}

TEST_F(CompanionTest, TheMenuHoldsTheIdentitysSwitchesAndItsRestingFacesOrEdgeChoice) {
    const auto titles = [&](Identity identity) {
        auto controller = host(identity);
        std::vector<std::string> result;
        const auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        // Separators are skipped, so the lists compare titles only.
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) result.push_back(action->text().toStdString());
        }
        return result;
    };
    // Sir Hissington lists its switches, then its resting faces, then the window commands. Booster
    // has Chill left and Chill right in place of faces.
    EXPECT_EQ(titles(Identity::sirHissington),
              (std::vector<std::string>{"Pause motion", "Ambient blink", "Idle Surprise", "Royal Rivalry", "Great Yawn",
                                        "Royal Catastrophe", "Reset orientation", "Idle", "Happy", "Sleepy", "Surprised",
                                        "Free Place", "Stand still", "Size", "Put Away"}));
    EXPECT_EQ(titles(Identity::booster), (std::vector<std::string>{"Pause motion", "Reset orientation", "Chill left",
                                                                    "Chill right", "Free Place", "Stand still", "Size", "Put Away"}));
    const auto munch = titles(Identity::munch);
    EXPECT_EQ(munch[1], "Bug devotion");
    const auto grumbleton = titles(Identity::grumbleton);
    EXPECT_EQ(grumbleton[2], "Fish treat");
}

TEST(SpringLoadedGrumpArt, StemsFallBackAndAvailabilityNeedsEveryPiece) {
    arttest::useShippedBundle();
    // An expression without its own art falls back to another face of the same cat. For example,
    // crankles shows surprised for a sneeze and idle for a stare.
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::sneeze, Identity::lordVoid), "lord-void-sneeze");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::sneeze, Identity::crankles), "crankles-surprised");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::stare, Identity::lordVoid), "lord-void-stare");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::stare, Identity::crankles), "crankles-idle");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailNotice, Identity::crankles), "crankles-tail-notice");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailStalk, Identity::crankles), "crankles-tail-stalk");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::swipe, Identity::crankles), "crankles-swipe");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailRecoil, Identity::crankles), "crankles-tail-recoil");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailBonk, Identity::crankles), "crankles-tail-bonk");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailNotice, Identity::tinyFury), "tiny-fury-curious");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::tailBonk, Identity::tinyFury), "tiny-fury-angry");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::idle, Identity::sirHissington), "sir-hissington-front");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::reaching, Identity::grumbleton), "grumbleton-reaching");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::yawn, Identity::tinyFury), "tiny-fury-yawn");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::yawn, Identity::lordVoid), "lord-void-sleepy");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::crownSlip, Identity::sirHissington), "sir-hissington-crown-slip");
    EXPECT_EQ(SpringLoadedGrumpReviewArt::stem(Expression::crownSlip, Identity::crankles), "crankles-angry");
    // Every expression of booster maps to a rocket stem.
    for (Expression e : SpringLoadedGrumpExpressions::allCases) {
        EXPECT_TRUE(SpringLoadedGrumpReviewArt::stem(e, Identity::booster).starts_with("booster-spring-rocket"));
    }
    for (Identity cat : {Identity::sirHissington, Identity::princessDispleasure, Identity::grumbleton,
                         Identity::crankles, Identity::lordVoid, Identity::tinyFury}) {
        EXPECT_TRUE(SpringLoadedGrumpReviewArt::isAvailable(cat)) << toString(cat);
    }
    // The gargoyles ship their stone seats and statues too (a missing one: SpringLoadedGargoyleArt).
    EXPECT_TRUE(SpringLoadedGrumpReviewArt::isAvailable(Identity::grumble));
    // Crankles is a cat and gets no hit rectangle, while grumble gets one.
    EXPECT_FALSE(SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::crankles, {0, 0, 216, 276}, {}));
    EXPECT_TRUE(SpringLoadedGrumpReviewArt::stoneObservationHitRect(Identity::grumble, {0, 0, 295, 276}, {}));
}

TEST(SpringLoadedGrumpArt, EveryShippedFaceDecodesIntactAndHasItsOwnSilhouette) {
    arttest::useShippedBundle();
    const std::vector<Expression> faces{Expression::idle,      Expression::happy, Expression::curious,
                                        Expression::surprised, Expression::angry, Expression::sleepy};
    for (Identity cat : {Identity::sirHissington, Identity::princessDispleasure, Identity::grumbleton,
                         Identity::crankles, Identity::lordVoid, Identity::tinyFury}) {
        std::set<std::vector<bool>> silhouettes;
        for (Expression face : faces) {
            const std::string stem = SpringLoadedGrumpReviewArt::stem(face, cat);
            arttest::expectDecodesIntact(stem);
            // Silhouettes are compared, not pixels, so each face must differ in outline from the
            // other five.
            silhouettes.insert(arttest::silhouette(arttest::fileImage(stem)).painted);
        }
        EXPECT_EQ(silhouettes.size(), faces.size()) << toString(cat);
        const std::string blink = SpringLoadedGrumpReviewArt::stem(Expression::blink, cat);
        // A blink may change pixels but must keep the idle outline exactly.
        EXPECT_EQ(arttest::silhouette(arttest::fileImage(blink)),
                  arttest::silhouette(arttest::fileImage(std::string(SpringLoadedGrumpReviewArt::idleStem(cat)))));
    }
    arttest::expectDecodesIntact("ogc-spring");
    arttest::expectDecodesIntact("ogc-lower-pad");
}

TEST(SpringLoadedGrumpArt, TheGagPropsAndGagFacesShipIntact) {
    arttest::useShippedBundle();
    for (const char* stem : {"sir-hissington-crown", "princess-displeasure-mirror-open", "princess-displeasure-mirror-closed",
                             "princess-displeasure-tuft", "tiny-fury-feather", "grumbleton-fish-plate"}) {
        arttest::expectDecodesIntact(stem);
        // Each prop must paint at least one pixel.
        EXPECT_FALSE(arttest::silhouette(arttest::fileImage(stem)).empty()) << stem;
    }
    // The gag faces stand apart from the faces they would otherwise borrow.
    const std::pair<const char*, const char*> faces[] = {{"sir-hissington-crown-slip", "sir-hissington-angry"},
                                                         {"sir-hissington-crown-nudge", "sir-hissington-angry"},
                                                         {"grumbleton-reaching", "grumbleton-curious"},
                                                         {"tiny-fury-yawn", "tiny-fury-sleepy"},
                                                         {"lord-void-sneeze", "lord-void-surprised"},
                                                         {"lord-void-stare", "lord-void-idle"},
                                                         {"crankles-tail-notice", "crankles-curious"},
                                                         {"crankles-tail-stalk", "crankles-angry"},
                                                         {"crankles-swipe", "crankles-angry"},
                                                         {"crankles-tail-recoil", "crankles-surprised"},
                                                         {"crankles-tail-bonk", "crankles-angry"}};
    for (const auto& [face, borrowed] : faces) {
        arttest::expectDecodesIntact(face);
        EXPECT_NE(arttest::fileImage(face), arttest::fileImage(borrowed)) << face;
        // Each gag face differs from the face it would otherwise borrow but shares its canvas
        // size.
        EXPECT_EQ(arttest::fileImage(face).size(), arttest::fileImage(borrowed).size()) << "one canvas for every face";
    }
}

// How many pixels of the image have one of the colours.
int countOf(const QImage& image, const std::set<QRgb>& colours) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only fully opaque pixels count. Alpha is masked off with 0xffffff before the RGB
            // lookup.
            if (qAlpha(p) == 255 && colours.contains(p & 0xffffff)) ++count;
        }
    }
    return count;
}

std::set<QRgb> standInColours(Identity identity) {
    const auto palette = SpringLoadedGrumpStandIn::palette(identity);
    return {palette.accent.rgb() & 0xffffff, palette.body.rgb() & 0xffffff};
}

TEST(SpringLoadedGrumpArt, MissingArtDrawsTheStandInInItsPalette) {
    NoArt none;
    for (Identity identity : {Identity::sirHissington, Identity::princessDispleasure, Identity::booster}) {
        GrumpView grump(identity);
        const QImage image = grump.render();
        const auto palette = SpringLoadedGrumpStandIn::palette(identity);
        EXPECT_GT(countOf(image, {palette.body.rgb() & 0xffffff}), 1000) << toString(identity);
        EXPECT_GT(countOf(image, {palette.accent.rgb() & 0xffffff}), 400) << toString(identity);
    }
    // Two palette colours are pinned exactly.
    EXPECT_EQ(SpringLoadedGrumpStandIn::palette(Identity::sirHissington).accent, QColor::fromRgbF(0.72f, 0.16f, 0.18f));
    EXPECT_EQ(SpringLoadedGrumpStandIn::palette(Identity::crankles).body, QColor::fromRgbF(0.96f, 0.95f, 0.93f));
}

TEST(SpringLoadedGrumpArt, WithArtTheViewDrawsTheCatNotTheStandIn) {
    arttest::useShippedBundle();
    GrumpView grump(Identity::sirHissington);
    for (const char* stem : {"sir-hissington-front", "ogc-spring", "ogc-lower-pad"}) PixelArt::image(stem);
    const QImage image = grump.render();
    const std::set<QRgb> art =
        arttest::artColours({"sir-hissington-front", "ogc-spring", "ogc-lower-pad"});
    EXPECT_GT(countOf(image, art), 3000);
    EXPECT_EQ(countOf(image, standInColours(Identity::sirHissington)), 0);
}

TEST(SpringLoadedNameplate, PlatesFitTheTitleAndLettersWithoutAGlyphAreBlank) {
    EXPECT_EQ(SpringLoadedNameplate::title(Identity::crankles), "CRANKLES");
    // CRANKLES gives a plate 53 wide. The longer Sir Hissington title gives 89.
    EXPECT_EQ(SpringLoadedNameplate::plateRect("CRANKLES", 52, 0).width, 53);
    EXPECT_EQ(SpringLoadedNameplate::plateRect(SpringLoadedNameplate::title(Identity::sirHissington), 52, 0).width, 89);
    EXPECT_EQ(SpringLoadedNameplate::plateRect("CRANKLES", 52, 0).x, 26);  // 52 - 26.5, halves away from zero
    EXPECT_EQ(SpringLoadedNameplate::plateRect("CRANKLES", 52, 0).y, 1);
    // Letters without a glyph come back as the empty glyph, the same as a space, so they draw as
    // blanks.
    EXPECT_EQ(SpringLoadedNameplate::glyph('K'), SpringLoadedNameplate::Glyph{});
    EXPECT_EQ(SpringLoadedNameplate::glyph('Y'), SpringLoadedNameplate::glyph(' '));
    EXPECT_NE(SpringLoadedNameplate::glyph('R'), SpringLoadedNameplate::Glyph{});
    EXPECT_EQ(SpringLoadedNameplate::title(Identity::booster), "RIRAREZ");
    EXPECT_EQ(SpringLoadedNameplate::title(Identity::grumble), "GRUMBLE");
}

}  // namespace
}  // namespace glimmets
