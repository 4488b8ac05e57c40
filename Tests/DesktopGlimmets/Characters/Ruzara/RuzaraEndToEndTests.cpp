// Ruzara from the catalogue on a real X display: the real pointer held beside him turns his eyes (the
// roster's own passes sample it), a real click conjures an object into the gutter on the side he faces,
// and a swipe through him at 5000 points a second fed to the real pointer-rivalry pass throws him.

#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/World/GlimmetInteractiveEyeTrackingPass.h"

#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QCursor>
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

// Moves the pointer as a mouse does, by relative motion of the server's test device: the app hears of
// it through its raw-motion listener, as it hears of a user's mouse (a warp moves no device and would
// go unnoticed until the pointer happens to move over one of its windows).
bool moveTo(DesktopPoint at) {
    const QPoint target = toQt(at);
    const QPoint by = target - QCursor::pos();
    if (!by.isNull() && !xdotool({"mousemove_relative", "--", QString::number(by.x()), QString::number(by.y())})) {
        return false;
    }
    return QCursor::pos() == target;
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

// Opaque pixels of a drawing (two pixels a point) in his gutter: the 32 points of the panel's 160 on
// the side he faces, beside his body.
int gutterPixels(const QImage& drawn, double facing) {
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    const int width = 32 * 2;
    const int from = facing < 0 ? 0 : image.width() - width;
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < from + width; ++x) {
            if (qAlpha(image.pixel(x, y)) > 200) ++found;
        }
    }
    return found;
}

TEST(RuzaraEndToEndX11, AClickConjuresIntoTheGutterHisEyesFollowThePointerAndASwipeThrowsHim) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    CatalogueDesk desk;
    GlimmetInteractiveEyeTrackingPass::install(desk.roster);
    const DesktopRect visible = desk.visible();
    ASSERT_TRUE(moveTo({visible.x + 5, visible.y + 40}));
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
    const DesktopRect frame = host.panelFrame();
    // The pointer waits far to his left at the height of his eyes: out of their reach, and every move
    // between there and beside him runs level, so the rivalry pass never sees it cross him.
    const DesktopPoint away{visible.x + 5, frame.y + frame.height * 0.7};
    ASSERT_TRUE(moveTo(away));

    // The real pointer held beside his eyes turns them: the view's pixels differ from his look ahead
    // in the eyes only.
    const auto eyesOpenIdle = [&] {
        return !view.presentation().figure.eyesClosed && model.state() == RuzaraState::idle;
    };
    const auto looksAhead = [&] {
        return view.presentation().figure.gaze == GlimmetInteractiveEyeGaze::center && eyesOpenIdle();
    };
    ASSERT_TRUE(desk.runUntil(looksAhead, 10000));
    const QImage ahead = drawnLarge(view);
    const DesktopPoint beside{frame.x + frame.width * 0.53 - 60, frame.y + frame.height * 0.7};
    ASSERT_TRUE(moveTo(beside));
    QImage looking;
    const auto looksLeft = [&] {
        if (view.presentation().figure.gaze != GlimmetInteractiveEyeGaze::left || !eyesOpenIdle()) return false;
        looking = drawnLarge(view);  // caught in the frame that shows them
        return true;
    };
    ASSERT_TRUE(desk.runUntil(looksLeft, 15000)) << "his eyes never looked at the pointer";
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

    // A real click on his body conjures; the object stands in the gutter on the side he faces (his left
    // when he faces left), beyond what his idle figure puts there.
    ASSERT_TRUE(desk.runUntil([&] { return model.state() == RuzaraState::idle; }, 10000));
    const int idleGutter = gutterPixels(ahead, model.facing());
    ASSERT_TRUE(moveTo({frame.x + 70, frame.y + 30}));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(moveTo(away));
    ASSERT_TRUE(desk.runUntil([&] { return model.conjurationPhase() != RuzaraConjurationPhase::inactive; }, 6000))
        << "the click conjured nothing";
    // Looked at while the object shows with no puff over it (his reaction), so that the object itself
    // fills the gutter; its picture may still be decoding when it first shows.
    int filled = 0;
    const auto gutterFilled = [&] {
        const RuzaraConjurationPresentation p = view.presentation().figure.conjuration;
        if (!p.object || !p.objectVisible || p.effect) return false;
        filled = gutterPixels(drawnLarge(view), model.facing());
        return filled > idleGutter + 40;
    };
    EXPECT_TRUE(desk.runUntil(gutterFilled, 15000))
        << "the object stands in his gutter (" << filled << " pixels there, " << idleGutter << " idle, facing "
        << model.facing() << ")";

    // A swipe through him at 5000 points a second, fed to the real pass, is a hard contact that throws him.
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
    const auto thrown = [&] { return model.state() == RuzaraState::flying && host.panelFrame().y > now.y + 4; };
    EXPECT_TRUE(desk.runUntil(thrown, 5000)) << "he was not thrown off the floor";
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
