#include "Runtime/Rendering/PixelArtArrivalRedraw.h"

#include "../Windowing/WindowingTestSupport.h"
#include "PixelArtTestSupport.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Draws its frame when the process's store has it, a stand-in otherwise; counts its paints on screen
// and remembers what the last one drew.
class FrameView final : public GlimmetContentView {
public:
    explicit FrameView(std::string stem) : stem_(std::move(stem)) {}
    int paints = 0;
    bool drewFrame = false;

    DesktopSize preferredSize() const override { return {40, 40}; }
    void applyBehavior(const GlimmetBehavior&) override {}

protected:
    void paintEvent(QPaintEvent*) override {
        auto* panel = qobject_cast<GlimmetPanel*>(parentWidget());
        if (panel && panel->isDrawingSilhouette()) return;
        ++paints;
        const PixelArtImageRef frame = PixelArtStore::shared().readyImage(stem_);
        drewFrame = frame != nullptr;
        QPainter painter(this);
        painter.fillRect(rect(), drewFrame ? Qt::green : Qt::gray);
    }

private:
    std::string stem_;
};

bool runUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// One shown panel per view; the frames come from a bundle of the test's own, under stems no other test
// uses, so that the process's store has never seen them.
struct ArrivalRedrawTest : ::testing::Test {
    TemporaryDirectory bundle;
    std::vector<std::unique_ptr<GlimmetPanel>> panels;

    ArrivalRedrawTest() {
        ensureWidgetApplication();
        writeImage(bundle / "arrival-probe-a.png", filledImage(4, 4, Qt::green));
        writeImage(bundle / "arrival-probe-b.png", filledImage(4, 4, Qt::green));
        ModulePNG::useBundleRoot(bundle.path());
    }

    FrameView& show(const std::string& stem, double x) {
        auto panel = std::make_unique<GlimmetPanel>(DesktopSize{40, 40});
        auto* view = new FrameView(stem);
        panel->setContentView(view);
        panel->setFrame({x, 300, 40, 40});
        panel->orderFront();
        panels.push_back(std::move(panel));
        return *view;
    }
};

}  // namespace

TEST_F(ArrivalRedrawTest, AViewThatDrewAStandInIsPaintedAgainWhenItsFrameArrives) {
    FrameView& waiting = show("arrival-probe-a", 100);
    FrameView& without = show("arrival-probe-none", 200);  // no such file: nothing will come
    ASSERT_TRUE(runUntil([&] { return waiting.paints > 0 && without.paints > 0; }));

    // Nobody marks the view for display: the frame's arrival does.
    EXPECT_TRUE(runUntil([&] { return waiting.drewFrame; })) << "still the stand-in after " << waiting.paints << " paints";
    const int settled = waiting.paints;
    const int standIn = without.paints;
    EXPECT_FALSE(without.drewFrame);

    // Later arrivals leave views alone that drew everything they asked for, or that wait for nothing.
    FrameView& other = show("arrival-probe-b", 300);
    ASSERT_TRUE(runUntil([&] { return other.drewFrame; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(waiting.paints, settled);
    EXPECT_EQ(without.paints, standIn);
}
