#pragma once

#include "../Catalog/CatalogTestSupport.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <memory>
#include <optional>
#include <vector>

namespace glimmets::testsupport {

// Screens given by the test, in desktop space; the first is the main screen unless set otherwise.
class FakeScreens final : public GlimmetScreenSource {
public:
    FakeScreens() = default;
    explicit FakeScreens(std::vector<GlimmetScreen> screens) : screens_(std::move(screens)) {}

    const std::vector<GlimmetScreen>& screens() const override { return screens_; }
    std::optional<GlimmetScreen> mainScreen() const override {
        if (mainIndex_ < 0 || mainIndex_ >= static_cast<int>(screens_.size())) return std::nullopt;
        return screens_[mainIndex_];
    }
    DesktopPoint mouseLocation() const override { return mouse_; }

    void setScreens(std::vector<GlimmetScreen> screens) { screens_ = std::move(screens); }
    void setMainIndex(int index) { mainIndex_ = index; }
    void setMouse(DesktopPoint point) { mouse_ = point; }

private:
    std::vector<GlimmetScreen> screens_;
    int mainIndex_ = 0;
    DesktopPoint mouse_{-100000, -100000};
};

using catalogtest::ensureWidgetApplication;

// A creature that falls under gravity while airborne, walks at a set speed when told to, bounces off
// the sides and counts the host's calls.
class FallingModel : public GlimmetBehavior {
public:
    static constexpr double gravity = -1700;

    bool airborne = false;
    bool held = false;
    bool walking = false;
    DesktopPoint velocity;
    std::optional<DesktopPoint> fixedStep;  // returned as is instead of the physics
    int lands = 0;
    int sideHits = 0;
    int ceilingHits = 0;
    int steps = 0;
    GlimmetActivityClass activity = GlimmetActivityClass::realtime;
    bool useDefaultActivity = true;

    bool isAirborne() const override { return airborne; }
    bool isHeld() const override { return held; }
    bool wantsGroundMotion() const override { return walking; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {false, !airborne, airborne ? 0.0 : 1.0}; }
    void grab() override {
        held = true;
        velocity = {};
    }
    void release(DesktopPoint v) override {
        held = false;
        airborne = true;
        velocity = v;
    }
    DesktopPoint step(double deltaTime) override {
        ++steps;
        if (fixedStep) return *fixedStep;
        const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
        if (airborne) velocity.y += gravity * dt;
        if (!airborne && !walking) return {};
        return {velocity.x * dt, velocity.y * dt};
    }
    void hitHorizontalBoundary() override {
        ++sideHits;
        velocity.x = -velocity.x * 0.3;
    }
    void hitCeiling() override {
        ++ceilingHits;
        if (velocity.y > 0) velocity.y = 0;
    }
    void land() override {
        ++lands;
        airborne = false;
        velocity.y = 0;
        if (!walking) velocity.x = 0;
    }
    GlimmetActivityClass simulationActivityClass() const override {
        return useDefaultActivity ? GlimmetBehavior::simulationActivityClass() : activity;
    }
};

// A view that draws a filled body in the middle of its panel and repaints only when what it draws
// changes; it counts its paints on screen (not the drawings the panel makes for its silhouette).
class BlockView : public GlimmetContentView {
public:
    DesktopSize size{104, 80};
    int paints = 0;
    int applies = 0;

    DesktopSize preferredSize() const override { return size; }
    void applyBehavior(const GlimmetBehavior& behavior) override {
        ++applies;
        GlimmetViewDirty::apply(*this, behavior.presentation(), drawn_);
    }
    // The opaque body: the middle half of the panel's width, from the bottom up to three quarters.
    QRect body() const { return QRect(width() / 4, height() / 4, width() / 2, height() - height() / 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        auto* panel = qobject_cast<GlimmetPanel*>(parentWidget());
        if (!panel || !panel->isDrawingSilhouette()) ++paints;
        QPainter painter(this);
        painter.fillRect(body(), drawn_.landing ? QColor(40, 140, 60) : QColor(200, 90, 40));
    }

private:
    GlimmetPresentation drawn_{false, false, -1};
};

// A host environment over fakes: a 1280 × 800 screen by default, an in-memory suite, a Dock probe and
// a display clock on a hand-set time.
struct HostFixture {
    InMemoryPreferencesSuite defaults;
    FakeScreens screens{{laptopScreenValue()}};
    double now = 1000;
    std::vector<DesktopRect> dockWindows;
    MacDockGeometryProbe probe{screens, [this] { return now; }, [this] { return dockWindows; }};
    GlimmetDisplayClock clock{GlimmetDisplayClock::Environment{[this] { return now; }, [] { return false; }}};
    GlimmetNotificationCenter notifications;
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};

    static GlimmetScreen laptopScreenValue() { return {{0, 0, 1280, 800}, {0, 40, 1280, 736}}; }

    HostFixture() { ensureWidgetApplication(); }

    struct Made {
        std::shared_ptr<GlimmetWindowController> controller;
        FallingModel* model;
        BlockView* view;
    };
    Made make(std::optional<std::string> id = std::string("faller"), double xOffset = 0) {
        auto model = std::make_unique<FallingModel>();
        auto view = std::make_unique<BlockView>();
        Made made{nullptr, model.get(), view.get()};
        made.controller = GlimmetWindowController::make(std::move(model), std::move(view), std::move(id), xOffset, environment);
        return made;
    }
};

// Runs the event loop until the clock has fired `frames` more frames or the time runs out; false then.
inline bool runClockFrames(GlimmetDisplayClock& clock, int frames, int milliseconds = 4000) {
    struct FrameCounter final : GlimmetDisplayClockClient {
        int ticks = 0;
        void displayClockTick(double) override { ++ticks; }
    };
    auto counter = std::make_shared<FrameCounter>();
    clock.add(counter);
    QElapsedTimer timer;
    timer.start();
    while (counter->ticks < frames && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    clock.remove(*counter);
    return counter->ticks >= frames;
}

// A 1280 × 800 screen whose visible frame leaves a 40-point panel strip at the bottom and a 24-point bar on top.
inline GlimmetScreen laptopScreen() { return {{0, 0, 1280, 800}, {0, 40, 1280, 736}}; }

}  // namespace glimmets::testsupport
