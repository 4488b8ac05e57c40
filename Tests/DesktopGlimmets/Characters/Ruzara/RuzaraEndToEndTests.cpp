// Ruzara from the catalogue on a real X display: a real click conjures an object into his gutter, the
// pointer held beside him turns his eyes (through the roster's own eye-tracking pass), and a swipe
// through him at 5000 points a second fed to the real pointer-rivalry pass strikes him (hard contact).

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

TEST(RuzaraEndToEndX11, DISABLED_AClickConjuresIntoTheGutterHisEyesFollowThePointerAndASwipeThrowsHim) {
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
    // The pointer beside his eyes, fed to the roster's own eye-tracking pass, turns them.
    const DesktopPoint beside{frame.x + frame.width * 0.53 - 60, frame.y + frame.height * 0.7};
    GlimmetWorldFrameContext look;
    look.deltaTime = 1.0 / 60;
    for (const auto& c : desk.creatures) look.participants.push_back(c);
    GlimmetPointerMicroPhysicsWorldFrame still;
    still.sample = GlimmetPointerMicroPhysicsSample(beside, beside, 1.0 / 60, {0, 0}, true, 1);
    look.pointerMicroPhysics = still;
    desk.roster.worldPasses().interactiveEyeTrackingPass(look);
    ASSERT_EQ(view.presentation().figure.gaze, GlimmetInteractiveEyeGaze::left) << "his eyes never looked at the pointer";
    const QImage looking = drawnLarge(view);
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

    // A real click on his body conjures; the object shows in the gutter on his right.
    ASSERT_TRUE(desk.runUntil([&] { return model.state() == RuzaraState::idle; }, 10000));
    const QPoint body = toQt({frame.x + 70, frame.y + 30});
    ASSERT_TRUE(xdotool({"mousemove", QString::number(body.x()), QString::number(body.y()), "click", "1"}));
    ASSERT_TRUE(moveTo({visible.maxX() - 5, visible.maxY() - 5}));
    ASSERT_TRUE(desk.runUntil([&] { return model.conjurationPhase() != RuzaraConjurationPhase::inactive; }, 6000))
        << "the click conjured nothing";
    const auto objectShown = [&] {
        const RuzaraConjurationPresentation p = view.presentation().figure.conjuration;
        return p.object && p.objectVisible;
    };
    // The object's picture may still be decoding when it first shows: the gutter is looked at until it is drawn.
    int gutterPixels = 0;
    const auto gutterFilled = [&] {
        if (!objectShown()) return false;
        const QImage drawn = drawnLarge(view).convertToFormat(QImage::Format_ARGB32);
        gutterPixels = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 128 * 2; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) > 200) ++gutterPixels;
            }
        }
        return gutterPixels > 40;
    };
    desk.runUntil(gutterFilled, 25000);
    EXPECT_GT(gutterPixels, 40) << "the object stands in his gutter";

    // A swipe through him at 5000 points a second, fed to the real pass, is a hard contact.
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
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
