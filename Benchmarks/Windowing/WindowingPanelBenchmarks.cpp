// Walking creatures on a real display: N creature hosts (window controller, panel, view) walk along the
// floor of the screen, stepped by the display clock for a fixed time, and the cost is read from /proc:
// CPU of this process, CPU of the X server, and the frame rate achieved. A second case moves the same
// number of plain Qt top-level windows with QWidget::move every frame, for comparison.
//
// Needs an X display: run Benchmarks/WindowingPanelBenchmarks.sh (Xvfb, no compositor). The run time
// per case is GLIMMETS_BENCH_SECONDS (default 20).

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

QApplication& application() { return benchmarks::benchmarkApplication(false); }

int benchSeconds() {
    const char* value = std::getenv("GLIMMETS_BENCH_SECONDS");
    const int seconds = value ? std::atoi(value) : 20;
    return seconds > 0 ? seconds : 20;
}

// User plus system CPU seconds of a process; 0 when it cannot be read.
double cpuSeconds(pid_t pid) {
    if (pid <= 0) return 0;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoul(field);
        if (i == 15) system = std::stoul(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The X server of $DISPLAY, from its lock file.
pid_t xServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':') return 0;
    std::string number(display + 1);
    number = number.substr(0, number.find('.'));
    std::ifstream lock("/tmp/.X" + number + "-lock");
    pid_t pid = 0;
    lock >> pid;
    return pid;
}

// Walks along the floor at 60 points per second and turns at the screen's sides; steps every frame.
class WalkerModel : public GlimmetBehavior {
public:
    explicit WalkerModel(double direction) : speed_(60 * direction) {}
    bool isAirborne() const override { return false; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return true; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {false, false, speed_ > 0 ? 1.0 : 0.0}; }
    void grab() override {}
    void release(DesktopPoint) override {}
    DesktopPoint step(double deltaTime) override {
        const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
        walked_ += dt;
        return {speed_ * dt, 0};
    }
    void hitHorizontalBoundary() override { speed_ = -speed_; }
    void hitCeiling() override {}
    void land() override {}
    GlimmetActivityClass simulationActivityClass() const override { return GlimmetActivityClass::realtime; }
    // The walk cycle's frame, 8 frames a second.
    int walkFrame() const { return static_cast<int>(walked_ * 8) % 4; }
    bool facesRight() const { return speed_ > 0; }

private:
    double speed_;
    double walked_ = 0;
};

// A small pixel creature that faces its way and, when animated, swings its legs through four frames.
class WalkerView : public GlimmetContentView {
public:
    explicit WalkerView(bool animated) : animated_(animated) {}
    DesktopSize preferredSize() const override { return {104, 80}; }
    void applyBehavior(const GlimmetBehavior& behavior) override {
        const auto& walker = static_cast<const WalkerModel&>(behavior);
        GlimmetViewDirty::apply(*this, Drawn{walker.facesRight(), animated_ ? walker.walkFrame() : 0}, drawn_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int mirror = drawn_.facesRight ? 1 : -1;
        const int cx = width() / 2;
        painter.fillRect(QRect(cx - 24, 24, 48, 36), QColor(90, 160, 220));
        painter.fillRect(QRect(cx + mirror * 14 - 5, 32, 10, 10), Qt::white);
        const int swing = (drawn_.frame % 2 == 0 ? 4 : -4);
        painter.fillRect(QRect(cx - 18 + swing, 60, 10, 20), QColor(40, 60, 110));
        painter.fillRect(QRect(cx + 8 - swing, 60, 10, 20), QColor(40, 60, 110));
    }

private:
    struct Drawn {
        bool facesRight = true;
        int frame = -1;
        bool operator==(const Drawn&) const = default;
    };
    bool animated_;
    Drawn drawn_;
};

// Counts the display clock's frames.
class FrameCounter final : public GlimmetDisplayClockClient {
public:
    void displayClockTick(double) override { ++frames; }
    std::int64_t frames = 0;
};

struct Measurement {
    double appCpu = 0;
    double serverCpu = 0;
    double framesPerSecond = 0;
};

// The event loop, sleeping between events, for that long.
void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for the warm-up and the measured time; frames come from `frames()`.
Measurement measure(const std::function<std::int64_t()>& frames) {
    const pid_t server = xServerPid();
    runEventLoop(1500);
    const double app0 = cpuSeconds(getpid());
    const double server0 = cpuSeconds(server);
    const std::int64_t frames0 = frames();
    QElapsedTimer measured;
    measured.start();
    runEventLoop(benchSeconds() * 1000);
    const double seconds = static_cast<double>(measured.nsecsElapsed()) / 1e9;
    return {100 * (cpuSeconds(getpid()) - app0) / seconds, 100 * (cpuSeconds(server) - server0) / seconds,
            static_cast<double>(frames() - frames0) / seconds};
}

void report(benchmark::State& state, const Measurement& m) {
    state.counters["app_cpu_pct"] = m.appCpu;
    state.counters["xserver_cpu_pct"] = m.serverCpu;
    state.counters["fps"] = m.framesPerSecond;
}

// The application on an X display, or none (the case is then skipped with a note).
QApplication* x11Application(benchmark::State& state) {
    QApplication& app = application();
    if (QGuiApplication::platformName() == "xcb") return &app;
    state.SkipWithError("needs an X display (run WindowingPanelBenchmarks.sh)");
    return nullptr;
}

void BM_WalkingCreatureHosts(benchmark::State& state) {
    QApplication* app = x11Application(state);
    if (!app) return;
    const int count = static_cast<int>(state.range(0));
    const bool animated = state.range(1) != 0;
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    MacDockGeometryProbe probe(screens, GlimmetDisplayClock::systemEnvironment().uptime);
    GlimmetNotificationCenter notifications;
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    const DesktopRect visible = screens.mainScreen()->visibleFrame;
    std::vector<std::shared_ptr<GlimmetWindowController>> hosts;
    for (int i = 0; i < count; ++i) {
        auto host = GlimmetWindowController::make(std::make_unique<WalkerModel>(i % 2 ? 1 : -1),
                                                  std::make_unique<WalkerView>(animated), "walker-" + std::to_string(i),
                                                  0, environment);
        host->applyFrame({visible.minX() + (i * 97) % static_cast<int>(visible.width - 104), visible.minY()},
                         host->preferredSize());
        host->show();
        hosts.push_back(std::move(host));
    }
    auto counter = std::make_shared<FrameCounter>();
    clock.add(counter);
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const std::uint64_t moves0 = system.sentMoveCount();
    const std::uint64_t flushes0 = system.flushCount();
    Measurement m;
    for (auto _ : state) m = measure([&] { return counter->frames; });
    report(state, m);
    const double seconds = benchSeconds() + 1.5;  // counted over the warm-up as well
    state.counters["moves_per_s"] = static_cast<double>(system.sentMoveCount() - moves0) / seconds;
    state.counters["flushes_per_s"] = static_cast<double>(system.flushCount() - flushes0) / seconds;
    hosts.clear();
    clock.remove(*counter);
    app->processEvents();
}

// The same number of plain Qt top-level windows, each moved with QWidget::move every 1/60 s.
void BM_PlainQtWindowsMovedByQWidget(benchmark::State& state) {
    QApplication* app = x11Application(state);
    if (!app) return;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<double> xs, speeds;
    for (int i = 0; i < count; ++i) {
        auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                             Qt::WindowDoesNotAcceptFocus);
        window->setAttribute(Qt::WA_TranslucentBackground);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setGeometry((i * 97) % 1100, 700, 104, 80);
        window->show();
        xs.push_back((i * 97) % 1100);
        speeds.push_back(i % 2 ? 1 : -1);
        windows.push_back(std::move(window));
    }
    std::int64_t frames = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(16);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++frames;
        for (int i = 0; i < count; ++i) {
            xs[i] += speeds[i];
            if (xs[i] < 0 || xs[i] > 1150) speeds[i] = -speeds[i];
            windows[i]->move(static_cast<int>(xs[i]), windows[i]->y());
        }
    });
    timer.start();
    Measurement m;
    for (auto _ : state) m = measure([&] { return frames; });
    timer.stop();
    report(state, m);
    windows.clear();
    app->processEvents();
}

}  // namespace

BENCHMARK(BM_WalkingCreatureHosts)
    ->ArgsProduct({{10, 50}, {0, 1}})
    ->ArgNames({"creatures", "animated"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PlainQtWindowsMovedByQWidget)->Arg(10)->Arg(50)->ArgName("windows")->Iterations(1)->Unit(benchmark::kSecond);
