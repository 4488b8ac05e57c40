// Ruzara from the catalogue on a real X display: a real click conjures an object into his gutter, the
// pointer held beside him turns his eyes (through the roster's own eye-tracking pass), and a swipe
// through him at 5000 points a second fed to the real pointer-rivalry pass throws him.

#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/World/GlimmetInteractiveEyeTrackingPass.h"

#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

bool xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForStarted() && tool.waitForFinished(8000) && tool.exitCode() == 0;
}

QPoint toQt(DesktopPoint at) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
}

bool moveTo(DesktopPoint at) {
    const QPoint q = toQt(at);
    return xdotool({"mousemove", QString::number(q.x()), QString::number(q.y())});
}

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

// The view as drawn at two image pixels a point, so that every pixel of the art shows.
QImage drawnLarge(QWidget& view) {
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(2, 2);
    view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

TEST(RuzaraEndToEndX11, AClickConjuresIntoTheGutterHisEyesFollowThePointerAndASwipeThrowsHim) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    CatalogueDesk desk;
    GlimmetInteractiveEyeTrackingPass::install(desk.roster);
    const DesktopRect visible = desk.visible();
    ASSERT_TRUE(moveTo({visible.maxX() - 5, visible.maxY() - 5}));
    GlimmetWindowController& host = desk.spawn("ruzara", {visible.x + 400, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(host); }, 20000));
    auto& model = dynamic_cast<RuzaraModel&>(host.behavior());
    auto& view = dynamic_cast<RuzaraView&>(*host.contentView());
    model.setStandStillEnabled(true);
    ASSERT_NE(dynamic_cast<const PixelArtRuzaraRenderer*>(&view.renderer()), nullptr) << "his art is installed";
    EXPECT_EQ(host.preferredSize(), (DesktopSize{160, 80}));
    ASSERT_NE(desk.roster.worldPasses().ruzaraPointerRivalryPass, nullptr) << "he brought his passes";
    ASSERT_NE(desk.roster.worldPasses().ruzaraTeleportPass, nullptr);
    ASSERT_TRUE(desk.runUntil([&] { return model.state() == RuzaraState::idle && model.canBeginAction(); }, 20000));
    ASSERT_TRUE(desk.runUntil([&] { return view.renderer().supportsInteractiveEyeKit(); }, 10000)) << "his eye kit";

    // The pointer beside his eyes turns them: the view's pixels differ from his look ahead.
    const auto eyesAhead = [&] { return view.presentation().figure.gaze == GlimmetInteractiveEyeGaze::center &&
                                        !view.presentation().figure.eyesClosed && model.state() == RuzaraState::idle; };
    ASSERT_TRUE(desk.runUntil(eyesAhead, 10000));
    const QImage ahead = drawnLarge(view);
    const DesktopRect frame = host.panelFrame();
    // Caught in the frame that shows the turned eyes (he may soon raise his guard against the pointer).
    QImage looking;
    const auto looksLeft = [&] {
        if (view.presentation().figure.gaze != GlimmetInteractiveEyeGaze::left || model.state() != RuzaraState::idle) {
            return false;
        }
        looking = drawnLarge(view);
        return true;
    };
    bool turned = false;
    for (int attempt = 0; attempt < 4 && !turned; ++attempt) {
        ASSERT_TRUE(moveTo({frame.x + frame.width * 0.53 - 60, frame.y + frame.height * 0.7}));
        turned = desk.runUntil(looksLeft, 4000);
        if (!turned) {
            ASSERT_TRUE(moveTo({visible.maxX() - 5, visible.maxY() - 5}));
            desk.runUntil([&] { return model.state() == RuzaraState::idle; }, 8000);
        }
    }
    ASSERT_TRUE(turned) << "his eyes never looked at the pointer";
    EXPECT_NE(looking, ahead) << "the eye pixels moved";
    const QRect changed = [&] {
        QRect box;
        for (int y = 0; y < ahead.height(); ++y) {
            for (int x = 0; x < ahead.width(); ++x) {
                if (ahead.pixel(x, y) != looking.pixel(x, y)) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }();
    EXPECT_LE(changed.height(), 40) << "only the eyes changed";
    ASSERT_TRUE(moveTo({visible.maxX() - 5, visible.maxY() - 5}));
    ASSERT_TRUE(desk.runUntil([&] { return view.presentation().figure.gaze == GlimmetInteractiveEyeGaze::center; }, 6000));

    // A real click on his body conjures; the object shows in the gutter on his right.
    ASSERT_TRUE(desk.runUntil([&] { return model.state() == RuzaraState::idle; }, 10000));
    const QPoint body = toQt({frame.x + 70, frame.y + 30});
    ASSERT_TRUE(xdotool({"mousemove", QString::number(body.x()), QString::number(body.y()), "click", "1"}));
    ASSERT_TRUE(moveTo({visible.maxX() - 5, visible.maxY() - 5}));
    ASSERT_TRUE(desk.runUntil([&] { return model.conjurationPhase() != RuzaraConjurationPhase::inactive; }, 6000))
        << "the click conjured nothing";
    const auto objectShown = [&] {
        const RuzaraConjurationPresentation p = view.presentation().figure.conjuration;
        return p.object && p.objectVisible && !p.effect;
    };
    ASSERT_TRUE(desk.runUntil(objectShown, 15000)) << "no object came";
    const QImage withObject = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double scale = withObject.width() / 160.0;
    int gutterPixels = 0;
    for (int y = 0; y < withObject.height(); ++y) {
        for (int x = static_cast<int>(128 * scale); x < withObject.width(); ++x) {
            if (qAlpha(withObject.pixel(x, y)) > 200) ++gutterPixels;
        }
    }
    EXPECT_GT(gutterPixels, 40) << "the object stands in his gutter";

    // A swipe through him at 5000 points a second, fed to the real pass, throws him.
    ASSERT_TRUE(desk.runUntil([&] {
        return model.state() == RuzaraState::idle && model.pointerRivalryPhase() == RuzaraPointerRivalryPhase::clear &&
               model.pointerReactionCooldownRemaining() <= 0;
    }, 20000));
    GlimmetWorldFrameContext context;
    context.deltaTime = 1.0 / 60;
    for (const auto& c : desk.creatures) context.participants.push_back(c);
    GlimmetPointerMicroPhysicsWorldFrame swipe;
    const DesktopRect now = host.panelFrame();
    swipe.sample = GlimmetPointerMicroPhysicsSample({now.midX(), now.midY()}, DesktopPoint{now.midX() - 83, now.midY()},
                                                    1.0 / 60, {5000, 0}, true, 1);
    swipe.relations[host.participantId()] = GlimmetPointerRelation::contact;
    swipe.contactCrossings.insert(host.participantId());
    context.pointerMicroPhysics = swipe;
    desk.roster.worldPasses().ruzaraPointerRivalryPass(context);
    EXPECT_EQ(model.pointerRivalryPhase(), RuzaraPointerRivalryPhase::hardContact);
    const double floorY = host.panelFrame().y;
    ASSERT_TRUE(desk.runUntil([&] { return model.state() == RuzaraState::flying || host.panelFrame().y > floorY + 4; }, 8000))
        << "he was not thrown";
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
