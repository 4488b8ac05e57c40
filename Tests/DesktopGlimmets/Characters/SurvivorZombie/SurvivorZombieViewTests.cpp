// The survivor and zombie views and renderers: what the views copy from their models and when they
// repaint, the press that is always a drag, the stems asked of the art sheets, frames not ready yet, the
// pose nudges after mirroring, the two layouts, the buried zombie and the two stand-in figures.

#include "Characters/SurvivorZombie/SurvivorZombieView.h"

#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPainter>
#include "Runtime/Rendering/PixelArtPoseFit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// The figure in a 104 × 80 rectangle, with a margin round it where nudges may take it.
template <class Renderer, class Profile, class State>
QImage draw(const Renderer& renderer, Profile profile, State state, double facing,
            GlimmetArtVariant variant = GlimmetArtVariant::original, int margin = 0) {
    // The image is grown by the margin on every side while the figure's rectangle stays 104 × 80,
    // so nudges that push the figure outside it still land on the image.
    QImage image(104 + 2 * margin, 80 + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, profile, variant, state, facing, QRectF(margin, margin, 104, 80));
    painter.end();
    // Converted to straight alpha so that pixelColor reads the colours unpremultiplied.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A solid 20 × 40 sprite per stem in a colour of its own; only the listed stems have files.
struct FakeArt {
    std::set<std::string> files;
    std::set<std::string> ready;
    std::map<std::string, QColor> colours;

    // Each channel is in the range 20–219, taken from different parts of the stem's hash;
    // try_emplace caches the first result, so a stem always gets the same colour.
    QColor colourOf(const std::string& stem) {
        const std::size_t h = std::hash<std::string>{}(stem);
        return colours.try_emplace(stem, static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                                   static_cast<int>(h / 40000 % 200) + 20)
            .first->second;
    }
    // The lambdas capture this, so the FakeArt must outlive any renderer it hands out.
    template <class Kind>
    PixelArtSurvivorZombieRenderer<Kind> renderer(QSize sprite = {20, 40}) {
        return PixelArtSurvivorZombieRenderer<Kind>(
            [this, sprite](const std::string& stem) -> PixelArtImageRef {
                // Returns null when a stem is not decoded even if its file exists, which is what
                // makes the renderer fall back to the placeholder.
                if (!ready.contains(stem)) return nullptr;
                QImage image(sprite, QImage::Format_ARGB32_Premultiplied);
                image.fill(colourOf(stem));
                return PixelArtImage::make(image);
            },
            [this](const std::string& stem) { return files.contains(stem); });
    }
    // Adds the stems as both existing and decoded.
    void add(std::initializer_list<std::string> stems) {
        for (const auto& stem : stems) {
            files.insert(stem);
            ready.insert(stem);
        }
    }
};

// Shows every draw it is asked for.
template <class Kind>
struct RecordingRenderer final : SurvivorZombieRenderer<Kind> {
    // mutable because draw is const; it records the look passed on each draw.
    mutable std::vector<GlimmetArtVariant> variants;
    void draw(QPainter&, typename Kind::Profile, GlimmetArtVariant variant, typename Kind::State, double,
              const QRectF&) const override {
        variants.push_back(variant);
    }
};

TEST(SurvivorZombieView, BothViewsAre104By80WithTheSharedInsetsAndShowOnlyTheirOwnModelOnAChange) {
    ensureWidgetApplication();
    SurvivorView survivor(std::make_unique<PlaceholderSurvivorRenderer>());
    ZombieView zombie(std::make_unique<PlaceholderZombieRenderer>());
    for (const GlimmetContentView* view : {static_cast<const GlimmetContentView*>(&survivor),
                                           static_cast<const GlimmetContentView*>(&zombie)}) {
        EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 80}));
        EXPECT_EQ(view->restorationSize(), (DesktopSize{104, 80}));
        const GlimmetEdgeInsets insets = view->contactFrameInsets();
        // 13.6 is 0.17 of 80, and 22.88 is 0.22 of 104.
        EXPECT_NEAR(insets.top, 13.6, 1e-9);
        EXPECT_NEAR(insets.left, 22.88, 1e-9);
        EXPECT_NEAR(insets.right, 22.88, 1e-9);
        EXPECT_EQ(insets.bottom, 0);
        EXPECT_FALSE(view->usesUniformPixelScale());
        EXPECT_FALSE(view->uniformPixelScaleOverride());
    }
    // A new view starts as a scout or shambler, idle, facing right.
    EXPECT_EQ(survivor.presentation(), (SurvivorView::Presentation{SurvivorProfile::scout, SurvivorState::idle, 1}));
    EXPECT_EQ(zombie.presentation(), (ZombieView::Presentation{ZombieProfile::shambler, ZombieState::idle, 1}));

    // The tuning is nullopt and both callbacks are constant.
    SurvivorModel scrapper(SurvivorProfile::scrapper, std::nullopt, [] { return -1.0; }, [] { return 0.5; });
    scrapper.faceToward(-1);
    scrapper.grab();
    survivor.applyBehavior(scrapper);
    EXPECT_EQ(survivor.presentation(),
              (SurvivorView::Presentation{SurvivorProfile::scrapper, SurvivorState::grabbed, -1}));
    // apply reports whether the presentation changed, and with it whether a repaint is needed.
    EXPECT_FALSE(survivor.apply(survivor.presentation())) << "the same presentation does not repaint";
    // Only the facing differs here, and that is enough to count as a change.
    EXPECT_TRUE(survivor.apply({SurvivorProfile::scrapper, SurvivorState::grabbed, 1}));

    ZombieModel rusher(ZombieProfile::rusher);
    // The survivor view ignores a zombie's model; the zombie view likewise ignores the survivor's
    // model at 521.
    survivor.applyBehavior(rusher);
    EXPECT_EQ(survivor.presentation().profile, SurvivorProfile::scrapper) << "a zombie's model changes a survivor view not";
    zombie.applyBehavior(rusher);
    EXPECT_EQ(zombie.presentation().profile, ZombieProfile::rusher);
    zombie.applyBehavior(scrapper);
    EXPECT_EQ(zombie.presentation().profile, ZombieProfile::rusher);
}

TEST(SurvivorZombieView, SettingTheLookRepaintsInThatLook) {
    ensureWidgetApplication();
    // The raw pointer is kept before the move, so the recorded looks can be read afterwards.
    auto recording = std::make_unique<RecordingRenderer<ZombieKind>>();
    const auto* renderer = recording.get();
    ZombieView view(std::move(recording));
    // Sized before rendering so that draw gets a non-empty rectangle.
    view.resize(104, 80);
    EXPECT_EQ(view.artVariant(), GlimmetArtVariant::original);
    view.setArtVariant(GlimmetArtVariant::alternate);
    EXPECT_EQ(view.artVariant(), GlimmetArtVariant::alternate);
    viewtest::render(view);
    ASSERT_FALSE(renderer->variants.empty());
    EXPECT_EQ(renderer->variants.back(), GlimmetArtVariant::alternate);
}

TEST(SurvivorZombieView, APressStartsTheDragAtOnceAndTheReleaseThrowsWithThePointersVelocity) {
    ensureWidgetApplication();
    SurvivorView view(std::make_unique<PlaceholderSurvivorRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A press and release in place is a drag that throws nothing, never a click.
    QCursor::setPos(200, 300);
    // Read through the screen source, because the host gets desktop coordinates, not the widget's.
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    // The press alone starts the drag; there is no threshold to pass first.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began"}));
    ASSERT_EQ(host.points.size(), 1u);
    EXPECT_EQ(host.points.front(), pressed);
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(200, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    ASSERT_TRUE(host.velocity);
    EXPECT_EQ(*host.velocity, (DesktopPoint{0, 0}));

    // A drag to the right after a pause throws to the right.
    host = {};
    ZombieView zombie(std::make_unique<PlaceholderZombieRenderer>());
    zombie.setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    viewtest::send(zombie, QEvent::MouseButtonPress, QPointF(200, 300));
    QElapsedTimer pause;
    pause.start();
    // Busy-waits 20 ms so the movement takes measurable time and the speed does not come from a
    // near-zero interval.
    while (pause.elapsed() < 20) {}
    // Moves 30 points to the right and sends the matching move event.
    QCursor::setPos(230, 300);
    viewtest::send(zombie, QEvent::MouseMove, QPointF(230, 300));
    viewtest::send(zombie, QEvent::MouseButtonRelease, QPointF(230, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_TRUE(host.velocity);
    EXPECT_GT(host.velocity->x, 0);
    // The speed must be to the right, at most 1500, and with no vertical part.
    EXPECT_LE(host.velocity->x, 1500);
    EXPECT_EQ(host.velocity->y, 0);
}

TEST(PixelArtSurvivorZombieRenderer, ItDrawsTheStemTheArtSheetChoosesAndThePlaceholderWhileItIsNotReady) {
    FakeArt art;
    art.add({"survivor-scout", "survivor-scout-lookout", "survivor-scout-alt"});
    const auto renderer = art.renderer<SurvivorKind>();
    struct Case {
        SurvivorState state;
        GlimmetArtVariant variant;
        std::string stem;
    };
    // lookout has its own file, batCheck has none and falls back to the base stem, and any
    // alternate state without a file of its own uses the base "-alt" stem.
    for (const Case& c : std::vector<Case>{
             {SurvivorState::lookout, GlimmetArtVariant::original, "survivor-scout-lookout"},
             {SurvivorState::batCheck, GlimmetArtVariant::original, "survivor-scout"},
             {SurvivorState::lookout, GlimmetArtVariant::alternate, "survivor-scout-alt"},
             {SurvivorState::idle, GlimmetArtVariant::alternate, "survivor-scout-alt"},
         }) {
        EXPECT_EQ(renderer.stem(SurvivorProfile::scout, c.variant, c.state), c.stem);
        const QImage image = draw(renderer, SurvivorProfile::scout, c.state, 1, c.variant);
        // The 20 × 40 sprite is fitted to 104 × 80 at scale 2, giving 40 × 80 at x = 32, so (52,
        // 70) lies inside it.
        EXPECT_EQ(image.pixelColor(52, 70), art.colourOf(c.stem)) << c.stem;
    }
    // The file exists but its frame is not decoded yet: the placeholder draws this frame.
    art.ready.erase("survivor-scout-lookout");
    EXPECT_EQ(draw(renderer, SurvivorProfile::scout, SurvivorState::lookout, -1),
              draw(PlaceholderSurvivorRenderer(), SurvivorProfile::scout, SurvivorState::lookout, -1));

    // No files at all, so every zombie state except buried draws the placeholder.
    FakeArt none;
    const auto zombie = none.renderer<ZombieKind>();
    const PlaceholderZombieRenderer placeholder;
    for (ZombieState state : ZombieKind::allStates) {
        const QImage drawn = draw(zombie, ZombieProfile::rusher, state, 1);
        if (state == ZombieState::buried) {
            EXPECT_TRUE(paintedBox(drawn).isEmpty()) << "a buried zombie draws nothing";
        } else {
            EXPECT_EQ(drawn, draw(placeholder, ZombieProfile::rusher, state, 1)) << static_cast<int>(state);
        }
    }
    // Even when the base file exists, a buried zombie stays blank.
    FakeArt buried;
    buried.add({"zombie-shambler"});
    EXPECT_TRUE(paintedBox(draw(buried.renderer<ZombieKind>(), ZombieProfile::shambler, ZombieState::buried, 1)).isEmpty());
}

TEST(PixelArtSurvivorZombieRenderer, EveryStemItAsksForIsListedInBothLooks) {
    const auto scout = PixelArtSurvivorRenderer::allStems(SurvivorProfile::scout);
    const std::set<std::string> stems(scout.begin(), scout.end());
    // 50 = (1 base + 24 poses) × 2 looks; counted in a set, so a repeated stem would lower the
    // count.
    EXPECT_EQ(stems.size(), 50u) << "the base and 24 poses, in two looks";
    for (const char* stem : {"survivor-scout", "survivor-scout-startled", "survivor-scout-turning",
                             "survivor-scout-alt-backwatch", "survivor-scout-alt"}) {
        EXPECT_TRUE(stems.contains(stem)) << stem;
    }
    const auto rusher = PixelArtZombieRenderer::allStems(ZombieProfile::rusher);
    // 38 = (1 + 18) × 2; counted on the list as it is, without removing repeats.
    EXPECT_EQ(rusher.size(), 38u) << "the base and 18 poses, in two looks";
    EXPECT_NE(std::find(rusher.begin(), rusher.end(), "zombie-rusher-alt-rise"), rusher.end());
}

TEST(PixelArtSurvivorZombieRenderer, PoseNudgesFollowTheFacing) {
    FakeArt art;
    art.add({"survivor-scout", "survivor-scrapper", "zombie-shambler", "zombie-rusher"});
    const auto survivors = art.renderer<SurvivorKind>();
    const auto zombies = art.renderer<ZombieKind>();
    constexpr auto original = GlimmetArtVariant::original;
    // The margin keeps a figure that is nudged beyond the 104 × 80 rectangle visible, so its box
    // can still be measured.
    constexpr int margin = 20;
    const auto left = [](const QImage& image) { return paintedBox(image).left(); };
    const auto top = [](const QImage& image) { return paintedBox(image).top(); };
    struct Case {
        SurvivorProfile profile;
        SurvivorState state;
        int dx;
        int dy;  // up
    };
    for (const Case& c : std::vector<Case>{{SurvivorProfile::scout, SurvivorState::strike, 5, 0},
                                           {SurvivorProfile::scrapper, SurvivorState::swing, 7, 0},
                                           {SurvivorProfile::scout, SurvivorState::lookout, 0, 2},
                                           {SurvivorProfile::scrapper, SurvivorState::lookout, 0, 0},
                                           {SurvivorProfile::scrapper, SurvivorState::windup, 5, -2},
                                           {SurvivorProfile::scout, SurvivorState::hit, -6, -4}}) {
        for (double facing : {1.0, -1.0}) {
            const QImage idle = draw(survivors, c.profile, SurvivorState::idle, facing, original, margin);
            const QImage posed = draw(survivors, c.profile, c.state, facing, original, margin);
            // A positive dx moves the figure forward, so facing left mirrors it to −dx.
            EXPECT_EQ(left(posed) - left(idle), facing > 0 ? c.dx : -c.dx)
                << static_cast<int>(c.state) << " facing " << facing;
            // Rows grow downward, so a figure raised by dy has a top dy rows higher than the idle
            // one.
            EXPECT_EQ(top(idle) - top(posed), c.dy) << static_cast<int>(c.state);
        }
    }
    // A scout facing left in a strike stands 5 points further left.
    EXPECT_EQ(left(draw(survivors, SurvivorProfile::scout, SurvivorState::strike, -1)), 32 - 5);

    struct ZombieCase {
        ZombieProfile profile;
        ZombieState state;
        int dx;
        int dy;
    };
    for (const ZombieCase& c : std::vector<ZombieCase>{{ZombieProfile::rusher, ZombieState::burstRun, 8, 0},
                                                       {ZombieProfile::shambler, ZombieState::reach, 5, 0},
                                                       {ZombieProfile::shambler, ZombieState::staggered, -7, 2},
                                                       {ZombieProfile::rusher, ZombieState::stumble, 0, -10},
                                                       {ZombieProfile::rusher, ZombieState::shove, 10, 0},
                                                       {ZombieProfile::shambler, ZombieState::annoyed, 0, -2},
                                                       {ZombieProfile::rusher, ZombieState::annoyed, 4, -2},
                                                       {ZombieProfile::shambler, ZombieState::hit, -7, -5}}) {
        // Zombies are only checked facing left, which is why the expected dx is negated below.
        const QImage idle = draw(zombies, c.profile, ZombieState::idle, -1, original, margin);
        const QImage posed = draw(zombies, c.profile, c.state, -1, original, margin);
        EXPECT_EQ(left(posed) - left(idle), -c.dx) << static_cast<int>(c.state);
        EXPECT_EQ(top(idle) - top(posed), c.dy) << static_cast<int>(c.state);
    }
}

TEST(PixelArtSurvivorZombieRenderer, PosesFitWholeBelow168PointsAndKeepThePoseCanvasFromThere) {
    using R = PixelArtSurvivorRenderer;
    const QSizeF sprite(10, 20);
    const QSizeF wideCanvas(140, 40);
    // Below: the whole sprite fitted, standing on the floor in the middle.
    EXPECT_EQ(R::spriteRect(sprite, SurvivorState::idle, QRectF(0, 0, 104, 80), wideCanvas), QRectF(32, 0, 40, 80));
    // At 166.9 tall the height limits the scale to 8.345, so the sprite is 83.45 wide, centred at
    // 70.
    EXPECT_EQ(R::spriteRect(sprite, SurvivorState::idle, QRectF(0, 0, 140, 166.9), wideCanvas),
              QRectF(70 - 41.725, 0, 83.45, 166.9));
    // From 167.5 up (within the panels' half-point rounding): every pose as high as the shared canvas fitted
    // into the view.
    const QRectF tall(0, 0, 140, 167.5);
    EXPECT_EQ(R::spriteRect(sprite, SurvivorState::idle, tall, wideCanvas),
              PixelArtPoseFit::standingRect(sprite, tall, wideCanvas))
        << "the knight's pose canvas";
    // A sprite without a size fills the rectangle.
    EXPECT_EQ(R::spriteRect(QSizeF(), SurvivorState::point, QRectF(0, 0, 104, 80), wideCanvas), QRectF(0, 0, 104, 80));
}

TEST(PixelArtSurvivorZombieRenderer, InTheHandInTheAirAndOnLandingTheSpriteIsGroundedOnA140By168Canvas) {
    using R = PixelArtZombieRenderer;
    const QSizeF sprite(160, 120);
    // The height limits the scale here, so the 168-point canvas fills the 80-point height.
    const double scale = 80.0 / 168;  // the smaller of 104 / 140 and 80 / 168
    // Centred on x = 52 with half the sprite's width on each side, and standing on the bottom at
    // 80.
    const QRectF grounded(52 - 80 * scale, 80 - 120 * scale, 160 * scale, 120 * scale);
    for (ZombieState state : {ZombieState::grabbed, ZombieState::landing, ZombieState::flying}) {
        const QRectF drawn = R::spriteRect(sprite, state, QRectF(0, 0, 104, 80), QSizeF(104, 80));
        EXPECT_NEAR(drawn.x(), grounded.x(), 1e-9);
        EXPECT_NEAR(drawn.y(), grounded.y(), 1e-9);
        EXPECT_NEAR(drawn.width(), grounded.width(), 1e-9);
        EXPECT_NEAR(drawn.height(), grounded.height(), 1e-9);
    }
    // In a tall view the body stands in the lower 70/97 of 168 points.
    const QRectF tall = R::spriteRect(sprite, ZombieState::grabbed, QRectF(0, 0, 140, 200), QSizeF(104, 80));
    // min(1, 70/97) ≈ 0.7216, which makes the sprite about 86.6 tall.
    const double tallScale = std::min(140.0 / 140, 168 * (70.0 / 97) / 168);
    EXPECT_NEAR(tall.height(), 120 * tallScale, 1e-9);
    EXPECT_NEAR(tall.bottom(), 200, 1e-9);

    // Flying lifts the grounded sprite 4 points.
    FakeArt art;
    art.add({"zombie-shambler-grabbed", "zombie-shambler-flying"});
    const auto renderer = art.renderer<ZombieKind>(QSize(160, 120));
    // Grabbed, the sprite ends on the last row, 79; flying, it ends 4 rows higher, at 75.
    EXPECT_EQ(paintedBox(draw(renderer, ZombieProfile::shambler, ZombieState::grabbed, 1)).bottom(), 79);
    EXPECT_EQ(paintedBox(draw(renderer, ZombieProfile::shambler, ZombieState::flying, 1)).bottom(), 75);
}

// The mean column of the pixels of one colour in a row.
double meanColumn(const QImage& image, int row, const QColor& colour) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        // An exact RGBA match, so antialiased edge pixels are left out of the mean.
        if (image.pixelColor(x, row).rgba() == colour.rgba()) {
            sum += x;
            ++count;
        }
    }
    // −1 means the colour does not appear in the row at all.
    return count ? sum / count : -1;
}

TEST(PlaceholderSurvivorZombieRenderer, ARedSurvivorOnBrownLegsWithAnOrangeBatAndAGreenZombieOnGreyLegs) {
    const PlaceholderSurvivorRenderer survivor;
    const QImage scout = draw(survivor, SurvivorProfile::scout, SurvivorState::idle, 1);
    // (52, 40) is inside the body, and (52, 70) is in the gap between the two legs.
    EXPECT_EQ(scout.pixelColor(52, 40).rgba(), SurvivorKind::bodyColour().rgba());
    EXPECT_EQ(scout.pixelColor(42, 70).rgba(), SurvivorKind::legColour().rgba()) << "the back leg under the body";
    EXPECT_EQ(scout.pixelColor(52, 70).rgba(), QColor(Qt::transparent).rgba()) << "between the legs";
    // The bat rises from the body's side: 42 points of reach for a scout, 48 for a scrapper, 12 more striking.
    // Row 10 (69.5 points up) crosses the line from (69, 56) to (72 + reach, 112) 13.5 / 56 of the way along.
    const auto alongBat = [](double reach) { return 69 + 13.5 / 56 * (reach + 3); };
    struct Case {
        SurvivorProfile profile;
        SurvivorState state;
        double reach;
    };
    for (const Case& c : std::vector<Case>{{SurvivorProfile::scout, SurvivorState::idle, 42},
                                           {SurvivorProfile::scrapper, SurvivorState::idle, 48},
                                           {SurvivorProfile::scout, SurvivorState::strike, 54},
                                           {SurvivorProfile::scrapper, SurvivorState::strike, 60}}) {
        const QImage image = draw(survivor, c.profile, c.state, 1);
        EXPECT_NEAR(meanColumn(image, 10, SurvivorKind::batColour()), alongBat(c.reach), 1.0) << c.reach;
        const QImage mirrored = draw(survivor, c.profile, c.state, -1);
        // Mirroring maps column x to 103 − x in a 104-wide image.
        EXPECT_NEAR(meanColumn(mirrored, 10, SurvivorKind::batColour()), 103 - alongBat(c.reach), 1.0);
    }

    const PlaceholderZombieRenderer zombie;
    const QImage idle = draw(zombie, ZombieProfile::shambler, ZombieState::idle, 1);
    EXPECT_EQ(idle.pixelColor(52, 40).rgba(), ZombieKind::bodyColour().rgba());
    EXPECT_EQ(idle.pixelColor(42, 70).rgba(), ZombieKind::legColour().rgba());
    EXPECT_EQ(idle.pixelColor(52, 70).rgba(), QColor(Qt::transparent).rgba());
    // Facing left, the zombie's placeholder is exactly its right-facing image mirrored
    // horizontally.
    EXPECT_EQ(draw(zombie, ZombieProfile::shambler, ZombieState::idle, -1), idle.mirrored(true, false));
    // Stumbling or getting up the body sinks 12 points.
    for (ZombieState state : {ZombieState::stumble, ZombieState::gettingUp}) {
        // Sunk 12 points, the body covers (52, 70), which is the gap between the legs when
        // standing.
        EXPECT_EQ(draw(zombie, ZombieProfile::shambler, state, 1).pixelColor(52, 70).rgba(), ZombieKind::bodyColour().rgba());
    }
    // A rusher reaching or bursting leans 8 points forward; a staggered zombie 7 back.
    for (ZombieState state : {ZombieState::reach, ZombieState::burstRun}) {
        // Only the rusher leans forward far enough for the body to reach column 75; the shambler
        // in the same states does not.
        EXPECT_EQ(draw(zombie, ZombieProfile::rusher, state, 1).pixelColor(75, 40).rgba(), ZombieKind::bodyColour().rgba());
        EXPECT_EQ(draw(zombie, ZombieProfile::shambler, state, 1).pixelColor(75, 40).rgba(), QColor(Qt::transparent).rgba());
    }
    // A staggered zombie leans back far enough to cover column 26.
    EXPECT_EQ(draw(zombie, ZombieProfile::shambler, ZombieState::staggered, 1).pixelColor(26, 40).rgba(),
              ZombieKind::bodyColour().rgba());
}

}  // namespace
}  // namespace glimmets
