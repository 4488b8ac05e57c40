// The Astronomer's view: its art names and the check that chooses its renderer, which frame each state
// shows and where, when it repaints, its presses, and what assistive technology hears.

#include "Characters/Astronomer/AstronomerArtResources.h"
#include "Characters/Astronomer/AstronomerView.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Catalog/GlimmetCatalog.h"

#include <QAccessible>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using S = AstronomerState;
namespace Art = AstronomerArtResources;
using catalogtest::ensureWidgetApplication;

// Appends a fixed "0" and the index to the prefix, so framesOf("astronomer-walk-", 2) gives
// "astronomer-walk-00" and "astronomer-walk-01", the two-digit stems the art names use.
std::vector<std::string> framesOf(std::string_view prefix, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(std::string(prefix) + "0" + std::to_string(i));
    return frames;
}

// Solid 520 × 400 images by stem; a stem left out is not ready.
struct FakeImages {
    // Each stem maps to one image, so adding a stem again replaces its image. lookup turns a
    // missing stem into an empty ref, which the renderer reads as art that is not ready.
    std::map<std::string, PixelArtImageRef> images;
    void add(const std::string& stem, QColor colour = Qt::blue) {
        QImage image(520, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        images[stem] = PixelArtImage::make(image);
    }
    // The returned lambda captures this, so these fakes must outlive any renderer built from them.
    // Stems erased after the renderer is built are therefore seen on the renderer's next call.
    FeltAstronomerRenderer::ReadyImage lookup() {
        return [this](const std::string& stem) {
            const auto it = images.find(stem);
            return it == images.end() ? PixelArtImageRef{} : it->second;
        };
    }
};

// Maps a returned image back to its stem by comparing refs. A null ref, or one no stored image
// matches, gives "(none)", so a failed expectation names the wrong stem instead of a pointer.
std::string stemOf(const FakeImages& fakes, const PixelArtImageRef& image) {
    for (const auto& [stem, ref] : fakes.images) {
        if (ref == image) return stem;
    }
    return "(none)";
}

// Counts its draws; draws nothing.
struct CountingRenderer : AstronomerRenderer {
    // Both fields are mutable because draw is const.
    mutable int draws = 0;
    mutable double lastPhase = -1;
    void draw(QPainter&, const AstronomerPresentation&, double phase, const QRectF&) const override {
        ++draws;
        lastPhase = phase;
    }
};

}  // namespace

// The stub lists two frames per prefix. 8 + 7 × 2 = 22 means eight singles come first, then seven
// loops of two frames each. The appended "astronomer-idle" must not make a 23rd entry. names[7] is
// the last single, names[8] the first loop frame, and the wake loop comes last.
TEST(AstronomerArtResources, NamesEverySingleThenEachLoopsFramesOnce) {
    const auto names = Art::resourceNames([](std::string_view prefix) {
        auto frames = framesOf(prefix, 2);
        if (prefix == "astronomer-walk-") frames.push_back("astronomer-idle");  // a repeat is kept once
        return frames;
    });
    ASSERT_EQ(names.size(), 8u + 7 * 2);
    EXPECT_EQ(names.front(), "astronomer-idle");
    EXPECT_EQ(names[7], "telescope-aligned");
    EXPECT_EQ(names[8], "astronomer-walk-00");
    EXPECT_EQ(names.back(), "astronomer-wake-01");
}

// The resolver records every stem it is asked about. With drowsy-01 removed, the last stem asked
// is that one and wake-00 is never asked, so the check runs in order, returns at the first miss,
// and reaches the wake loop only after the drowsy one.
TEST(AstronomerArtResources, AssetsNeedEverySingleAndTheFirstTwoFramesOfEachLoop) {
    std::set<std::string> present(Art::singleImages.begin(), Art::singleImages.end());
    for (auto prefix : Art::animationPrefixes) {
        for (auto& frame : framesOf(prefix, 2)) present.insert(frame);
    }
    std::vector<std::string> asked;
    auto resolver = [&](const std::string& stem) {
        asked.push_back(stem);
        return present.contains(stem);
    };
    EXPECT_TRUE(Art::assetsAvailable(resolver));
    present.erase("astronomer-drowsy-01");
    asked.clear();
    EXPECT_FALSE(Art::assetsAvailable(resolver));
    EXPECT_EQ(asked.back(), "astronomer-drowsy-01");  // stops at the first miss
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "astronomer-wake-00"), 0);
}

// At four frames a second, 2.6 s is frame 10, and 10 mod 6 = 4. 1.0 s is frame 4, and 4 mod 2 = 0.
// A negative or NaN time gives 0, and so does a count of 0, which would otherwise be a division by
// zero.
TEST(AstronomerArtResources, LoopsRunAtFourFramesASecondFromTheirStart) {
    EXPECT_EQ(Art::loopFrameIndex(2.6, 6), 4);
    EXPECT_EQ(Art::loopFrameIndex(-3, 6), 0);
    EXPECT_EQ(Art::loopFrameIndex(std::nan(""), 6), 0);
    EXPECT_EQ(Art::loopFrameIndex(1.0, 2), 0);
    EXPECT_EQ(Art::loopFrameIndex(5, 0), 0);
}

// The lister names six walk frames and two excited ones and returns none for every other prefix.
// images() returns a telescope-and-figure pair for a presentation given as {state, facing, eyes
// closed, offset} and a phase in seconds.
TEST(FeltAstronomerRenderer, EachStateShowsItsImageAndFallsBackToTheIdleOne) {
    FakeImages fakes;
    for (auto single : Art::singleImages) fakes.add(std::string(single));
    for (auto& frame : framesOf("astronomer-walk-", 6)) fakes.add(frame);
    for (auto& frame : framesOf("astronomer-excited-", 2)) fakes.add(frame);
    FeltAstronomerRenderer renderer(fakes.lookup(), [](std::string_view prefix) {
        if (prefix == "astronomer-walk-") return framesOf(prefix, 6);
        if (prefix == "astronomer-excited-") return framesOf(prefix, 2);
        return std::vector<std::string>{};
    });
    struct Case {
        S state;
        bool eyesClosed;
        double phase;
        std::string telescope, figure;
    };
    // Worked frames: wandering at 2.6 s picks walk-04 (frame 10 mod 6). Returning at −1 s clamps
    // to walk-00. Excited at 0.3 s is frame 1 of 2, so excited-01.
    const std::vector<Case> cases{
        {S::idle, false, 0, "telescope-idle", "astronomer-idle"},
        {S::idle, true, 0, "telescope-idle", "astronomer-idle-blink"},
        {S::wandering, false, 2.6, "telescope-idle", "astronomer-walk-04"},
        {S::returningToTelescope, false, -1, "telescope-idle", "astronomer-walk-00"},
        {S::excited, false, 0.3, "telescope-aligned", "astronomer-excited-01"},
        {S::observing, false, 0, "telescope-aligned", "astronomer-idle"},  // no peer frames listed
        {S::sleepingAtTelescope, true, 0, "telescope-aligned", "astronomer-sleeping"},
        {S::grabbed, false, 0, "telescope-idle", "astronomer-grabbed"},
        {S::flying, false, 0, "telescope-idle", "astronomer-flying"},
        {S::landing, false, 0, "telescope-idle", "astronomer-landing"},
    };
    for (const Case& c : cases) {
        const auto [telescope, figure] = renderer.images({c.state, 1, c.eyesClosed, 0}, c.phase);
        EXPECT_EQ(stemOf(fakes, telescope), c.telescope) << static_cast<int>(c.state);
        EXPECT_EQ(stemOf(fakes, figure), c.figure) << static_cast<int>(c.state);
    }

    // The fallbacks form chains. A missing flying image becomes grabbed, then idle, then null. A
    // missing aligned telescope becomes the idle one.
    fakes.images.erase("astronomer-flying");
    fakes.images.erase("telescope-aligned");
    EXPECT_EQ(stemOf(fakes, renderer.images({S::flying, 1, false, 0}, 0).second), "astronomer-grabbed");
    EXPECT_EQ(stemOf(fakes, renderer.images({S::excited, 1, false, 0}, 0).first), "telescope-idle");
    fakes.images.erase("astronomer-grabbed");
    EXPECT_EQ(stemOf(fakes, renderer.images({S::flying, 1, false, 0}, 0).second), "astronomer-idle");
    fakes.images.erase("astronomer-idle");
    EXPECT_EQ(renderer.images({S::flying, 1, false, 0}, 0).second, nullptr);
}

// The 520 × 400 canvas fitted into 440 × 200 is 260 × 200 at half scale, centred at x 90. The
// figure's copy is shifted right by the offset 10 to x 110. Mirroring about x 205 happens inside
// the figure's box, not about the panel's centre of 220.
TEST(FeltAstronomerRenderer, TheFigureMovesWithItsOffsetAndTurnsAboutItsOwnLine) {
    const auto at = FeltAstronomerRenderer::layout(QRectF(0, 0, 440, 200), 10);
    EXPECT_EQ(at.canvas, QRectF(90, 0, 260, 200));
    EXPECT_EQ(at.figure, QRectF(110, 0, 260, 200));
    EXPECT_DOUBLE_EQ(at.mirrorX, 205);

    // Drawn: a red telescope and a blue figure whose left part only is painted; turned round, the blue
    // lands on the other side of the mirror line.
    ensureWidgetApplication();
    FakeImages fakes;
    for (auto single : Art::singleImages) fakes.add(std::string(single), Qt::red);
    // Blue fills canvas columns 100 to 140. At half scale, placed at x 110, that is x 160 to 180.
    // So x 170 (canvas column 120) is blue and x 200 (canvas column 180) is clear.
    QImage figure(520, 400, QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    QPainter(&figure).fillRect(QRect(100, 0, 40, 400), Qt::blue);  // columns 100 to 140 of the canvas
    fakes.images["astronomer-idle"] = PixelArtImage::make(figure);
    // The telescope becomes transparent, so only the figure paints. The other singles stay red but
    // are not drawn for the idle state.
    fakes.images.erase("telescope-idle");
    QImage telescope(520, 400, QImage::Format_ARGB32_Premultiplied);
    telescope.fill(Qt::transparent);
    fakes.images["telescope-idle"] = PixelArtImage::make(telescope);
    FeltAstronomerRenderer renderer(fakes.lookup(), [](std::string_view) { return std::vector<std::string>{}; });
    // Each render starts from a fresh transparent image and draws idle with offset 10. The result
    // is converted from premultiplied to plain ARGB32 so that qBlue reads the stored 255.
    auto render = [&](double facing) {
        QImage out(440, 200, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        renderer.draw(painter, {S::idle, facing, false, 10}, 0, QRectF(0, 0, 440, 200));
        painter.end();
        return out.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage right = render(1);
    EXPECT_EQ(qBlue(right.pixel(110 + 60, 100)), 255);  // canvas column 120 at half scale
    EXPECT_EQ(qAlpha(right.pixel(110 + 90, 100)), 0);
    // Facing −1 mirrors x about 205: 2 × 205 − 170 = 240, and the original column 170 is left
    // clear.
    const QImage left = render(-1);
    // x = 170 mirrored about 205 is 240.
    EXPECT_EQ(qBlue(left.pixel(240, 100)), 255);
    EXPECT_EQ(qAlpha(left.pixel(170, 100)), 0);
}

// Walks every state from 0 to landing by casting the index, so it relies on landing being the
// enum's last value and the values running consecutively from 0. Each state must paint more than
// ten pixels in both the telescope's post and the figure's body.
TEST(PlaceholderAstronomerRenderer, DrawsTheTelescopeRightOfTheFigureInEveryState) {
    ensureWidgetApplication();
    PlaceholderAstronomerRenderer renderer;
    for (int s = 0; s <= static_cast<int>(S::landing); ++s) {
        QImage out(220, 100, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        renderer.draw(painter, {static_cast<S>(s), 1, false, 0}, 1.3, QRectF(0, 0, 220, 100));
        painter.end();
        const QRect telescopeFoot(150, 70, 10, 22);  // the post below x = 153
        const QRect figureBody(66, 40, 34, 45);      // the body above x = 76 (89 asleep, leaning)
        auto painted = [&](QRect area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) count += qAlpha(out.pixel(x, y)) > 0;
            return count;
        };
        EXPECT_GT(painted(telescopeFoot), 10) << s;
        EXPECT_GT(painted(figureBody), 10) << s;
    }
}

// The view gets a counting renderer, a reduced-motion query read on each apply, and a clock fixed
// at 12.5 s. apply returns whether a repaint is needed. Applying the same presentation again
// returns true only in animated states, because their phase moves with the clock.
TEST(AstronomerView, RepaintsOnChangesAndEveryApplyOnlyInAnimatedStatesWithoutReducedMotion) {
    ensureWidgetApplication();
    bool reduced = false;
    AstronomerView view(std::make_unique<CountingRenderer>(), [&] { return reduced; }, [] { return 12.5; });
    EXPECT_EQ(view.preferredSize(), (DesktopSize{220, 100}));
    // The first apply returns false because a default presentation equals the one the view starts
    // with.
    EXPECT_FALSE(view.apply({}));  // the initial presentation
    EXPECT_TRUE(view.apply({S::sleepingAtTelescope, 1, true, 0}));
    EXPECT_FALSE(view.apply({S::sleepingAtTelescope, 1, true, 0}));
    for (S quiet : {S::idle, S::grabbed, S::flying, S::landing}) {
        view.apply({quiet, 1, false, 0});
        EXPECT_FALSE(view.apply({quiet, 1, false, 0})) << static_cast<int>(quiet);
    }
    for (S busy : {S::wandering, S::returningToTelescope, S::aligningTelescope, S::observing, S::notingObservation,
                   S::excited, S::drowsy, S::waking}) {
        view.apply({busy, 1, false, 0});
        EXPECT_TRUE(view.apply({busy, 1, false, 0})) << static_cast<int>(busy);
    }
    EXPECT_DOUBLE_EQ(view.animationPhase(), 12.5);
    // With reduced motion on, an animated state repeated returns false and the phase is pinned to
    // 0. A changed facing still returns true.
    reduced = true;
    EXPECT_FALSE(view.apply({S::waking, 1, false, 0}));
    EXPECT_EQ(view.animationPhase(), 0);
    EXPECT_TRUE(view.apply({S::waking, -1, false, 0}));  // a change still shows

    // Grabbing and then releasing with velocity (−50, 0) leaves the model flying, and
    // applyBehavior carries the flight and a facing of −1 into the presentation.
    AstronomerModel model;
    model.grab();
    model.release({-50, 0});
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (AstronomerPresentation{S::flying, -1, false, 0}));
}

// The press alone reports "began", so the drag starts without a movement threshold. A release at
// the same point reports "released" with a speed below 1 and never "clicked".
TEST(AstronomerView, ThePressStartsTheDragAndATapIsAThrowWithoutAClick) {
    ensureWidgetApplication();
    AstronomerView view(std::make_unique<CountingRenderer>(), [] { return false; });
    view.resize(220, 100);
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    viewtest::send(view, QEvent::MouseButtonPress, {300, 300});
    EXPECT_EQ(host.calls, std::vector<std::string>{"began"});
    viewtest::send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    ASSERT_TRUE(host.velocity);
    EXPECT_LT(std::hypot(host.velocity->x, host.velocity->y), 1);
}

// The accessible element is a Graphic with a fixed name and description. Its value is the
// stateText of the current presentation, so it changes after apply. The table checks one text for
// each of the thirteen states.
TEST(AstronomerView, AssistiveTechnologyHearsAnImageWithTheStateAsItsValue) {
    ensureWidgetApplication();
    AstronomerView view(std::make_unique<CountingRenderer>(), [] { return false; });
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Astronomer");
    EXPECT_EQ(element->text(QAccessible::Description), "A curious astronomer with an owned telescope.");
    EXPECT_EQ(GlimmetImageAccessible::value(view), "Standing by the telescope");
    view.apply({S::observing, 1, false, 0});
    EXPECT_EQ(GlimmetImageAccessible::value(view), "Observing through the telescope");

    const std::vector<std::pair<S, const char*>> texts{
        {S::idle, "Standing by the telescope"},
        {S::wandering, "Walking near the telescope"},
        {S::returningToTelescope, "Returning to the telescope"},
        {S::aligningTelescope, "Adjusting the telescope"},
        {S::observing, "Observing through the telescope"},
        {S::notingObservation, "Writing an observation note"},
        {S::excited, "Reacting excitedly to an observation"},
        {S::drowsy, "Getting drowsy at the telescope"},
        {S::sleepingAtTelescope, "Sleeping beside the telescope"},
        {S::waking, "Waking up"},
        {S::grabbed, "Being held"},
        {S::flying, "Airborne"},
        {S::landing, "Landing"},
    };
    for (const auto& [state, text] : texts) EXPECT_EQ(AstronomerView::stateText(state), text);
}

// Runs against the shipped bundle rather than fakes. It requires at least four walk frames, every
// resource name in the catalogue's "astronomer" preload list, full 520 × 400 sample frames, and a
// default view that chose the felt renderer.
TEST(AstronomerArt, ShipsEveryNameTheViewChecksAndTheCataloguePreloadsThem) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    EXPECT_TRUE(Art::assetsAvailable());
    const auto names = Art::resourceNames();
    EXPECT_GE(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("astronomer-walk-"); }), 4);
    const auto preloaded = GlimmetCatalog::preloadResourceNames("astronomer");
    for (const auto& name : names) {
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), name), preloaded.end()) << name;
    }
    // The felt frames fill the whole design canvas, so the telescope and the figure line up.
    for (const char* stem : {"astronomer-idle", "telescope-idle", "astronomer-walk-01"}) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        EXPECT_EQ(image->width(), 520) << stem;
        EXPECT_EQ(image->height(), 400) << stem;
    }
    AstronomerView view;
    EXPECT_NE(dynamic_cast<const FeltAstronomerRenderer*>(&view.renderer()), nullptr);
}

}  // namespace glimmets
