// The two prototype views on Viraze's model: their preview definitions, size, the image fitted on the
// bottom edge and mirrored while walking right, the press that picks them up at once, their menu, and
// their shipped pictures.

#include "Characters/PrototypePoc/PrototypePocView.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::render;
using viewtest::send;

// An image whose left half is red and right half blue, so a mirror shows.
PixelArtImageRef halves(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    painter.end();
    return PixelArtImage::make(image);
}

std::unique_ptr<VirazeModel> virazeFacing(double facing) {
    return std::make_unique<VirazeModel>(VirazeTuning::catalogue(), facing);
}

TEST(PrototypePocView, DefinitionsTakeExactIdsAndBorrowVirazesModel) {
    ensureWidgetApplication();
    struct Case {
        const char* asked;
        const char* id;
        bool riffsnap;
    };
    // Each case pairs the name asked for with the id it should resolve to, so the short name and
    // the full "-poc" id both reach the same definition.
    for (const Case c : {Case{"riffsnap", "riffsnap-poc", true}, Case{"riffsnap-poc", "riffsnap-poc", true},
                         Case{"silly-elephant", "silly-elephant-poc", false},
                         Case{"silly-elephant-poc", "silly-elephant-poc", false}}) {
        const auto definition = GlimmetCatalog::constructibleDefinition(c.asked);
        ASSERT_TRUE(definition) << c.asked;
        EXPECT_EQ(definition->id, c.id);
        // The definition carries no presentation, and the model and view are only checked for
        // their types.
        EXPECT_FALSE(definition->presentation);
        // Both prototypes borrow Viraze's model, so the behaviour is a VirazeModel whichever view
        // is made.
        EXPECT_NE(dynamic_cast<VirazeModel*>(definition->makeBehavior().get()), nullptr) << c.asked;
        const auto view = definition->makeView();
        if (c.riffsnap) {
            EXPECT_NE(dynamic_cast<RiffsnapPocView*>(view.get()), nullptr) << c.asked;
        } else {
            EXPECT_NE(dynamic_cast<SillyElephantPocView*>(view.get()), nullptr) << c.asked;
        }
    }
    // Near misses must not resolve: a different case, a trailing space, a space for the hyphen.
    // The preview lookup matches names exactly rather than normalising them.
    for (const char* other : {"Riffsnap-poc", "riffsnap ", "silly elephant", "Silly-Elephant"}) {
        EXPECT_FALSE(GlimmetCatalog::debugPreviewDefinition(other)) << other;
    }
}

TEST(PrototypePocView, IsADesignSizedViewDrawingItsOwnStem) {
    ensureWidgetApplication();
    const RiffsnapPocView riffsnap;
    const SillyElephantPocView elephant;
    EXPECT_EQ(riffsnap.stem(), "riffsnap-poc-idle");
    EXPECT_EQ(elephant.stem(), "silly-elephant-poc-idle");
    for (const PrototypePocView* view : {static_cast<const PrototypePocView*>(&riffsnap),
                                         static_cast<const PrototypePocView*>(&elephant)}) {
        // Both views share one 104 × 80 size for placement and for restoration.
        EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 80}));
        EXPECT_EQ(view->restorationSize(), (DesktopSize{104, 80}));
        EXPECT_FALSE(view->usesUniformPixelScale());
        const GlimmetEdgeInsets insets = view->contactFrameInsets();
        // The insets are 0.17 × 80 = 13.6 at the top and 0.22 × 104 = 22.88 at each side, with
        // none at the bottom.
        EXPECT_DOUBLE_EQ(insets.top, 13.6);
        EXPECT_DOUBLE_EQ(insets.left, 22.88);
        EXPECT_DOUBLE_EQ(insets.bottom, 0);
        EXPECT_DOUBLE_EQ(insets.right, 22.88);
        // Before any model is applied, the view faces right (1).
        EXPECT_EQ(view->facing(), 1);
    }
}

// A 200 × 80 image in the 104 × 80 view is drawn 104 × 41.6 on the bottom edge; the art faces left, so it
// is mirrored while the model faces right.
TEST(PrototypePocView, FitsTheImageOnTheBottomEdgeMirroredWhileFacingRight) {
    ensureWidgetApplication();
    const PixelArtImageRef image = halves({200, 80});
    // The lookup answers only the riffsnap idle stem, so anything drawn proves the view asked for
    // its own stem.
    RiffsnapPocView view([&](const std::string& stem) { return stem == "riffsnap-poc-idle" ? image : nullptr; });
    // At the 104 × 80 design size the 200 × 80 image scales by 104 / 200 = 0.52.
    view.resize(104, 80);

    view.applyBehavior(*virazeFacing(-1));
    EXPECT_EQ(view.facing(), -1);
    QImage drawn = render(view);
    // The picture's top lies at 80 − 41.6 = 38.4, so row 37 is empty and row 39 is covered.
    EXPECT_EQ(qAlpha(drawn.pixel(52, 37)), 0) << "above the picture";
    // Columns 2 and 101 sit well inside the red and blue halves, away from the seam at column 52.
    EXPECT_EQ(drawn.pixel(2, 60), qRgb(255, 0, 0)) << "drawn as stored while facing left";
    EXPECT_EQ(drawn.pixel(101, 60), qRgb(0, 0, 255));
    // Row 79 is the view's last row, so the picture reaches the bottom edge.
    EXPECT_EQ(drawn.pixel(2, 79), qRgb(255, 0, 0)) << "standing on the bottom edge";
    EXPECT_NE(qAlpha(drawn.pixel(52, 39)), 0) << "41.6 points high";

    // Facing right swaps the halves: the same columns now read blue on the left and red on the
    // right.
    view.applyBehavior(*virazeFacing(1));
    EXPECT_EQ(view.facing(), 1);
    drawn = render(view);
    EXPECT_EQ(drawn.pixel(2, 60), qRgb(0, 0, 255)) << "mirrored while facing right";
    EXPECT_EQ(drawn.pixel(101, 60), qRgb(255, 0, 0));

    // Another model leaves the facing shown.
    testsupport::StubGlimmetBehavior other;
    view.applyBehavior(other);
    EXPECT_EQ(view.facing(), 1);
}

TEST(PrototypePocView, NothingIsDrawnBeforeTheImageIsReady) {
    ensureWidgetApplication();
    // The lookup returns an empty reference for every stem, as if no picture were decoded yet.
    SillyElephantPocView view([](const std::string&) { return PixelArtImageRef(); });
    view.resize(104, 80);
    const QImage drawn = render(view);
    // Every pixel must stay fully transparent; the assertion stops at the first painted one and
    // reports its coordinates.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 0) << x << "," << y;
    }
}

// Every press picks the creature up at once; a click is a drop at near-zero speed where it stood.
TEST(PrototypePocView, APressPicksItUpAtOnceAndAClickDropsIt) {
    ensureWidgetApplication();
    // No image lookup is given; only the mouse handling is exercised here.
    RiffsnapPocView view;
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A press with no movement already reports "began", so there is no distance gate before the
    // pick-up.
    send(view, QEvent::MouseButtonPress, {300, 200});
    EXPECT_EQ(host.calls, std::vector<std::string>{"began"});
    // The release at the same point reports "released" rather than "clicked", carrying a velocity
    // of about zero.
    send(view, QEvent::MouseButtonRelease, {300, 200});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    ASSERT_TRUE(host.velocity);
    EXPECT_NEAR(host.velocity->x, 0, 1e-6);
    EXPECT_NEAR(host.velocity->y, 0, 1e-6);
}

// Puts a riffsnap view under a real window controller so the context menu can be built from it.
// The raw view pointer is taken before the unique_ptr is moved in.
struct PrototypeHost : testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    PrototypePocView* view = nullptr;

    PrototypeHost() {
        auto madeView = std::make_unique<RiffsnapPocView>();
        view = madeView.get();
        controller = GlimmetWindowController::make(virazeFacing(1), std::move(madeView), std::string("riffsnap-poc"),
                                                   160, environment);
    }
};

TEST(PrototypePocView, TheMenuOffersStandStillAndNoAttach) {
    PrototypeHost host;
    // The controller is built directly, not as a preview session.
    EXPECT_FALSE(host.controller->isPreviewSession());
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    QMenu tail;
    GlimmetContextMenu::appendStandardTail(tail, *host.controller);
    // The default menu has exactly the standard tail's titles. "Stand still" is among them, while
    // "Attach" is absent.
    EXPECT_EQ(testsupport::menuTitles(*menu), testsupport::menuTitles(tail));
    EXPECT_NE(testsupport::menuItem(*menu, "Stand still"), nullptr);
    EXPECT_EQ(testsupport::menuItem(*menu, "Attach"), nullptr);
}

// The prototypes are in no catalogue listing, so the shipped-art checks of the catalogue miss them.
TEST(PrototypePocView, TheShippedPicturesAreThereAndStandOnTheirBottomRow) {
    ensureWidgetApplication();
    // The real shipped bundle is used here, not fake art.
    arttest::useShippedBundle();
    for (const std::string stem : {"riffsnap-poc-idle", "silly-elephant-poc-idle"}) {
        // Each stem must decode intact before its pixels are measured.
        arttest::expectDecodesIntact(stem);
        const QImage image = arttest::fileImage(stem);
        ASSERT_FALSE(image.isNull()) << stem;
        // The lowest painted row must be the image's last row. Otherwise the creature would float
        // above the bottom edge it is fitted to.
        EXPECT_EQ(arttest::paintedBox(image).bottom(), image.height() - 1) << stem;
    }
}

}  // namespace
}  // namespace glimmets
