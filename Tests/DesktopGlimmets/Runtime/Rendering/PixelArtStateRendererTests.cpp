/*
 * Tests the pixel-art state renderer by driving it with a three-pose enum, a member class that
 * names a stem and a picture area per pose, and a placeholder renderer that records every state it
 * is asked to draw. Pictures come from the Art helper, whose lookup callback serves images by stem
 * and logs each stem asked for. The first test expects the pose's own picture, then the idle
 * picture, then the placeholder. The second test expects an inactive painter to trigger neither a
 * lookup nor a placeholder draw.
 */
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include "../../Characters/RenderedImageTestSupport.h"
#include "PixelArtTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

enum class Pose { idle, jump, duck };

// Fills the whole rectangle with one colour per pose and notes what it was asked to draw.
class PosePlaceholder final : public GlimmetStateRenderer<Pose> {
public:
    static QColor colour() { return QColor(200, 10, 10); }
    void draw(QPainter& painter, Pose state, const QRectF& rect) const override {
        drawn.push_back(state);
        if (painter.isActive()) painter.fillRect(rect, colour());
    }
    // Mutable because draw is const; the tests read it back through renderer.fallback().
    mutable std::vector<Pose> drawn;
};

// A member that jumps in the upper half of its rectangle and stands in the whole of it otherwise.
class PosePixelArt final : public PixelArtStateRenderer<PosePixelArt, Pose, PosePlaceholder> {
public:
    static constexpr const char* idleStem = "kit-idle";
    static std::string stem(Pose pose) {
        switch (pose) {
        case Pose::jump: return "kit-jump";
        case Pose::duck: return "kit-duck";
        case Pose::idle: break;
        }
        // Idle, and any pose the switch does not return for, maps to idleStem.
        return idleStem;
    }
    static QRectF pictureArea(Pose pose, const QRectF& rect) {
        if (pose != Pose::jump) return rect;
        // For a 40 × 40 rectangle a jump gets the top 40 × 20; the 10 × 10 picture fitted into it
        // becomes the 20 × 20 box at x 10 checked below.
        return {rect.x(), rect.y(), rect.width(), rect.height() / 2};
    }

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

struct Art {
    std::map<std::string, PixelArtImageRef> images;
    std::vector<std::string> asked;

    void add(const std::string& stem, QColor colour) {
        images[stem] = PixelArtImage::make(testsupport::filledImage(10, 10, colour));
    }
    // The callable captures this, so Art must outlive the renderer; an unknown stem yields
    // nullptr.
    PosePixelArt::ReadyImage lookup() {
        return [this](const std::string& stem) {
            asked.push_back(stem);
            const auto found = images.find(stem);
            return found == images.end() ? nullptr : found->second;
        };
    }
};

}  // namespace

TEST(PixelArtStateRenderer, ThePosesPictureElseIdleInTheMembersAreaElseThePlaceholder) {
    const auto application = testsupport::makeTestApplication();
    const QColor idle(1, 2, 3), jump(4, 5, 6);
    Art art;
    const PosePixelArt renderer(art.lookup());
    const QSize size(40, 40);

    art.add("kit-idle", idle);
    art.add("kit-jump", jump);
    EXPECT_EQ(rendertest::boxOf(rendertest::render(renderer, Pose::idle, size), idle), QRect(0, 0, 40, 40));
    EXPECT_EQ(rendertest::boxOf(rendertest::render(renderer, Pose::jump, size), jump), QRect(10, 0, 20, 20))
        << "fitted into the upper half the member chose";
    // No "kit-duck" image was added, so the lookup for it fails and the idle picture is drawn in
    // the full rectangle.
    EXPECT_EQ(rendertest::boxOf(rendertest::render(renderer, Pose::duck, size), idle), QRect(0, 0, 40, 40))
        << "a pose without a picture shows the idle one";
    EXPECT_TRUE(renderer.fallback().drawn.empty());

    // With no images at all, every lookup fails and the placeholder must draw.
    art.images.clear();
    const QImage placeholder = rendertest::render(renderer, Pose::jump, size);
    EXPECT_EQ(rendertest::boxOf(placeholder, PosePlaceholder::colour()), QRect(0, 0, 40, 40))
        << "the placeholder gets the whole rectangle";
    EXPECT_EQ(renderer.fallback().drawn, std::vector<Pose>{Pose::jump});
    EXPECT_EQ(renderer.image(Pose::jump), nullptr);
}

TEST(PixelArtStateRenderer, AnInactivePainterDrawsNothingAndLooksNothingUp) {
    const auto application = testsupport::makeTestApplication();
    Art art;
    const PosePixelArt renderer(art.lookup());
    QPainter inactive;
    // The painter was never begun, so isActive() is false.
    for (const Pose pose : {Pose::idle, Pose::jump}) renderer.draw(inactive, pose, QRectF(0, 0, 40, 40));
    EXPECT_TRUE(art.asked.empty());
    EXPECT_TRUE(renderer.fallback().drawn.empty());
}
