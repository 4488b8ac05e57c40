// The runtime workload catalogue over real creatures on a real X display: every applicable workload
// shows its roster through the application's own makers (window controllers, panels, models, views,
// pixel-art renderers, companions), on the shared display clock with the roster's world passes, the
// rare-life host and the world-object coordinator wired as the application wires them. Species a
// roster names that are not built yet are replaced by built ones (the output says which).
//
// Each workload runs for a warm-up and a measured time on the event loop and is read as a user's
// machine sees it: world-frame p95 and max from the runtime metrics with the tier's budget verdict,
// CPU of this process and of the X server to the nanosecond (not in clock ticks: a tick over 10 s is
// a third of the one-creature budget), the main thread's voluntary context switches from /proc, the
// frame rate achieved, and the peak resident set. After every workload everything is put
// away and the resource ledger is held to its after-teardown baseline, with no panel left on screen
// and no thread more than before.
//
// Needs an X display: run Benchmarks/RealCreatureWorkloadBenchmarks.sh (Xvfb, no compositor). The
// measured time per workload is GLIMMETS_BENCH_SECONDS (default 10).

#include "App/GlimmetCreatureHost.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Animation/GlimmetThrowPoseWarmup.h"
#include "Runtime/Platform/ProcessAllocator.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/GlimmetRuntimeBudget.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeWorkloadEvidence.h"
#include "Runtime/GlimmetRuntimeWorkloadHarness.h"
#include "Runtime/GlimmetRuntimeWorkloadScenario.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementController.h"
#include "World/GlimmetRosterSlots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Our own budgets beside the tiers' frame budgets.
constexpr double fiftyCreaturesAppCpuGoal = 5.0;     // % of one core
constexpr double fiftyCreaturesServerCpuGoal = 8.0;  // % of one core, no compositor
constexpr double fiftyCreaturesFramesGoal = 59.0;    // frames a second, at least
constexpr double fiftyCreaturesWakeupsGoal = 120.0;  // main-thread wake-ups a second
constexpr double peakRssGoalMB = 75.0;           // fifty creatures
constexpr double oneCreaturePeakRssGoalMB = 36.0;
constexpr double standingCreatureCpuGoal = 0.3;  // % of one core, one creature standing
constexpr double emptyDesktopWakeupsGoal = 0.0;  // wake-ups a second from our timers
constexpr int fiftyCreatures = 50;
constexpr int churnCycles = 5;
constexpr int warmUpMilliseconds = 2000;
constexpr int metricsWindowMilliseconds = 1500;  // consumed before the 2 s publish would take it

int benchSeconds() {
    const char* value = std::getenv("GLIMMETS_BENCH_SECONDS");
    const int seconds = value ? std::atoi(value) : 10;
    return seconds > 0 ? seconds : 10;
}

double uptimeSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// MARK: /proc

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// User plus system CPU seconds of a process from /proc/<pid>/stat, in clock ticks (10 ms): over 10 s
// that is 0.1 % of a core a tick. 0 when it cannot be read.
double cpuSecondsInTicks(pid_t pid) {
    const std::string text = readFile("/proc/" + std::to_string(pid) + "/stat");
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

// CPU seconds of a process to the nanosecond: this process's clock, or the run times the scheduler
// keeps for each thread of another (threads that have ended are not counted); in ticks where neither
// can be read. 0 when nothing can be read.
double cpuSeconds(pid_t pid) {
    if (pid <= 0) return 0;
    if (pid == getpid()) {
        timespec now{};
        if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) == 0) return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
    }
    std::error_code error;
    double seconds = 0;
    bool read = false;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::istringstream fields(readFile(it->path().string() + "/schedstat"));
        unsigned long long runNanoseconds = 0;
        if (fields >> runNanoseconds) {
            seconds += static_cast<double>(runNanoseconds) * 1e-9;
            read = true;
        }
    }
    return read ? seconds : cpuSecondsInTicks(pid);
}

// A "Name:  value" field of a /proc status file; 0 when absent.
long statusField(const std::string& path, const std::string& name) {
    std::istringstream lines(readFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    }
    return 0;
}

// Voluntary context switches of the main thread: each is a sleep the thread was woken from.
long mainThreadWakeups() {
    return statusField("/proc/self/task/" + std::to_string(getpid()) + "/status", "voluntary_ctxt_switches");
}

double peakRssMB() { return static_cast<double>(statusField("/proc/self/status", "VmHWM")) / 1024.0; }

// Starts a new peak-RSS period at the current resident set; false where the kernel refuses.
bool resetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Not a workload's leftovers: threads that GLib starts on first use of the settings or the session
// bus and keeps for the life of the process; idle workers of bounded thread pools (Qt's and the
// pixel-art decode lanes', whose names the kernel cuts to 15 characters), which end by themselves
// after the pool's expiry time; and the memory-pressure watchers of the process-wide frame stores
// (the pixel art's and the goats' prepared clips), which start with a store's first use and stay
// because the frames they may have to free stay for creatures that come back. The animation decode
// queue and the goats' preparation lanes are not here: their threads end once nothing waits on them.
bool isProcessLifetimeThread(const std::string& name) {
    return name == "gmain" || name == "gdbus" || name == "dconf worker" || name == "Thread (pooled)" ||
           name.rfind("glimmets.pixel", 0) == 0 || name == "glimmets.memory";
}

// The names of the process's threads but those above, for a report of leftovers.
std::multiset<std::string> threadNames() {
    std::multiset<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = readFile(it->path().string() + "/comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (!isProcessLifetimeThread(name)) names.insert(name);
    }
    return names;
}


// The X server this process is connected to: the peer of its X connection's socket.
pid_t xServerPid() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return 0;
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return 0;
    return peer.pid;
}

int visibleTopLevelWindows() {
    int count = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows()) count += window->isVisible() ? 1 : 0;
    return count;
}

// The event loop, sleeping between events, for that long.
void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// MARK: The application's runtime

// The runtime as the application wires it at launch, minus the shell's own windows, with in-memory
// preferences so that a run leaves nothing behind.
class CreatureRuntime {
public:
    static CreatureRuntime* onX11(benchmark::State& state) {
        static int argc = 1;
        static char name[] = "RealCreatureWorkloadBenchmarks";
        static char* argv[] = {name, nullptr};
        static auto* app = new QApplication(argc, argv);
        (void)app;
        if (QGuiApplication::platformName() != "xcb") {
            state.SkipWithError("needs an X display (run RealCreatureWorkloadBenchmarks.sh)");
            return nullptr;
        }
        static auto* runtime = new CreatureRuntime();
        return runtime;
    }

    GlimmetHostEnvironment& environment() { return environment_; }
    const GlimmetCreatureHostMaker& makeHost() const { return makeHost_; }
    GlimmetRosterWorldHooks& worldHooks() { return worldHooks_; }

private:
    CreatureRuntime()
        : dockProbe_(screens_, [] { return uptimeSeconds(); }),
          environment_{defaults_, screens_, dockProbe_, GlimmetDisplayClock::shared(),
                       GlimmetNotificationCenter::defaultCenter()},
          worldHooks_(GlimmetRoster::shared()) {
        QApplication::setQuitOnLastWindowClosed(false);
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeMetrics::setEnabled(true);
        GlimmetRuntimeResourceLedger::shared().reset();
        GlimmetRuntimeResourceLedger::shared().setEnabled(true);
        GlimmetCreatureServices::setActivityModeSource(GlimmetSettings::activityModeSource(defaults_));
        connectToSharedWorld(environment_);
        RareLifeAmbientEventHost::shared().install(GlimmetRoster::shared(),
                                                   GlimmetSettings::activityModeSource(defaults_));
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject,
                                               GlimmetWorldObjectCoordinator::make(environment_));
        GlimmetRoster::shared().setWorldObjectPlacementController(
            GlimmetWorldObjectPlacementController::make(environment_));
        environment_.warmThrowPoseAfterShow = [](std::string_view speciesID) {
            GlimmetThrowPoseWarmup::warmProgressivelyAfterShow(std::string(speciesID));
        };
        environment_.warmThrowPoseForImminentThrow = [](std::string_view speciesID) {
            GlimmetThrowPoseWarmup::warmForImminentThrow(std::string(speciesID));
        };
        makeHost_ = GlimmetWindowControllerHost::maker(environment_);
    }

    InMemoryPreferencesSuite defaults_;
    QtGlimmetScreenSource screens_;
    MacDockGeometryProbe dockProbe_;
    GlimmetHostEnvironment environment_;
    GlimmetRosterWorldHooks worldHooks_;
    GlimmetCreatureHostMaker makeHost_;
};

// The catalogue's species whose model and view exist, in catalogue order.
const std::vector<std::string>& builtSpecies() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> built;
        for (const GlimmetDefinition& definition : GlimmetCatalog::all())
            if (definition.isConstructible()) built.push_back(definition.id);
        return built;
    }();
    return ids;
}

// A roster with every species that is not built replaced by a built one not yet in it; once every
// built species is in, further creatures repeat them from the first.
struct FilledRoster {
    std::vector<std::string> speciesIDs;
    std::vector<std::string> replacements;  // "asked→shown"
};

FilledRoster fillRoster(const std::vector<std::string>& asked) {
    const auto& built = builtSpecies();
    FilledRoster roster;
    std::multiset<std::string> used;
    std::vector<std::size_t> missing;
    for (const auto& id : asked) {
        const bool isBuilt = std::find(built.begin(), built.end(), id) != built.end();
        if (isBuilt && !used.contains(id)) {
            roster.speciesIDs.push_back(id);
            used.insert(id);
        } else {
            missing.push_back(roster.speciesIDs.size());
            roster.speciesIDs.emplace_back();
        }
    }
    std::size_t next = 0;
    for (const std::size_t slot : missing) {
        if (built.empty()) break;
        // Unused species first; then the least used.
        std::string pick;
        for (std::size_t tries = 0; tries < built.size() && pick.empty(); ++tries) {
            const auto& candidate = built[(next + tries) % built.size()];
            if (!used.contains(candidate)) pick = candidate;
        }
        if (pick.empty()) pick = built[next % built.size()];
        next = (std::find(built.begin(), built.end(), pick) - built.begin()) + 1;
        used.insert(pick);
        roster.speciesIDs[slot] = pick;
        roster.replacements.push_back(asked[slot] + "→" + pick);
    }
    std::erase(roster.speciesIDs, std::string());
    return roster;
}

// Shows rosters of real creatures and puts them away as the application's Put Away All does. Hosts
// stay made once shown (the application keeps its put-away creatures too); the n-th creature of a
// species in a roster is its n-th host.
class RealCreatureWorkloadHost final : public GlimmetRuntimeWorkloadHost {
public:
    explicit RealCreatureWorkloadHost(CreatureRuntime& runtime) : runtime_(runtime) {}

    void showRoster(const std::vector<std::string>& speciesIDs) override {
        const FilledRoster filled = fillRoster(speciesIDs);
        replacements = filled.replacements;
        const DesktopRect floor = runtime_.environment().screens.mainScreen()->visibleFrame;
        std::map<std::string, std::size_t> instance;
        for (const auto& id : filled.speciesIDs) {
            const auto definition = GlimmetCatalog::definition(id);
            if (!definition) continue;
            auto& pool = hosts_[id];
            const std::size_t index = instance[id]++;
            if (pool.size() <= index) {
                auto host = runtime_.makeHost()(*definition);
                if (!host) continue;
                host->applyChromeSettings();
                host->restoreSavedPosition();
                pool.push_back(std::move(host));
            }
            auto& host = pool[index];
            // Spread along the floor so that creatures do not all stand in one place.
            const double span = std::max(1.0, floor.width - 160);
            host->placeIfOnscreen({floor.minX() + std::fmod(40.0 + 131.0 * static_cast<double>(shown_.size()), span),
                                   floor.minY()});
            host->show();
            shown_.push_back(host);
        }
    }

    void putAwayAll() override {
        runtime_.worldHooks().dismissAllInteractions();
        runtime_.worldHooks().clearAmbientEvents();
        for (auto& host : shown_) host->putAway();
        shown_.clear();
    }

    const std::vector<std::shared_ptr<GlimmetCreatureHost>>& shown() const { return shown_; }
    std::vector<std::string> replacements;

private:
    CreatureRuntime& runtime_;
    std::map<std::string, std::vector<std::shared_ptr<GlimmetCreatureHost>>> hosts_;
    std::vector<std::shared_ptr<GlimmetCreatureHost>> shown_;
};

// MARK: Measuring

struct Figures {
    double p95Ms = 0;  // worst window
    double maxMs = 0;
    double interactionAverageMs = 0;  // worst window
    int windows = 0;
    int failedWindows = 0;
    std::set<std::string> failures;
    std::int64_t visible = 0;
    double ticks = 0;
    double tickSeconds = 0;
    double appCpu = 0;
    double serverCpu = 0;
    double wakeupsPerSecond = 0;
    double peakRss = 0;
    double seconds = 0;

    double framesPerSecond() const { return tickSeconds > 0 ? ticks / tickSeconds : 0; }
    void merge(const Figures& other) {
        p95Ms = std::max(p95Ms, other.p95Ms);
        maxMs = std::max(maxMs, other.maxMs);
        interactionAverageMs = std::max(interactionAverageMs, other.interactionAverageMs);
        windows += other.windows;
        failedWindows += other.failedWindows;
        failures.insert(other.failures.begin(), other.failures.end());
        visible = std::max(visible, other.visible);
        ticks += other.ticks;
        tickSeconds += other.tickSeconds;
        const double total = seconds + other.seconds;
        if (total > 0) {
            appCpu = (appCpu * seconds + other.appCpu * other.seconds) / total;
            serverCpu = (serverCpu * seconds + other.serverCpu * other.seconds) / total;
            wakeupsPerSecond = (wakeupsPerSecond * seconds + other.wakeupsPerSecond * other.seconds) / total;
        }
        seconds = total;
        peakRss = std::max(peakRss, other.peakRss);
    }
};

std::string violationName(const GlimmetRuntimeBudgetViolation& violation) {
    static const char* names[] = {"clockRate", "snapshots>clock", "passes>clock", "assignments>clock",
                                  "visibleCount",  "p95",           "max",          "interactionAvg"};
    return names[violation.value.index()];
}

// Runs the event loop for the warm-up and the measured time. The metrics window is consumed every
// 1.5 s (so the 2 s publish never takes it) and held to the tier's idle budget when one is given,
// else to the architectural invariants alone. `action`, when given, runs once a second.
Figures measure(std::optional<GlimmetRuntimeBudgetTier> tier, bool withMetrics,
                const std::function<void(int second)>& action = {}) {
    Figures figures;
    bool counting = false;
    QTimer actions;
    int second = 0;
    long harnessWakes = 0;  // our own timers' wake-ups, not the application's
    if (action) {
        QObject::connect(&actions, &QTimer::timeout, [&] {
            if (counting) ++harnessWakes;
            action(second++);
        });
        actions.start(1000);
    }
    QTimer windows;
    if (withMetrics) {
        GlimmetRuntimeMetrics::consumeSnapshot(uptimeSeconds());
        QObject::connect(&windows, &QTimer::timeout, [&] {
            const GlimmetRuntimeSnapshot snapshot = GlimmetRuntimeMetrics::consumeSnapshot(uptimeSeconds());
            if (!counting) return;
            ++harnessWakes;
            const auto evaluation =
                tier ? GlimmetRuntimeBudget::evaluate(snapshot, *tier, true, GlimmetRuntimeArchitecturalBudget::postKWT,
                                                      true)
                     : GlimmetRuntimeBudget::evaluateArchitecturalInvariants(snapshot,
                                                                             GlimmetRuntimeArchitecturalBudget::postKWT);
            figures.p95Ms = std::max(figures.p95Ms, snapshot.p95ClockTickMilliseconds);
            figures.maxMs = std::max(figures.maxMs, snapshot.maxClockTickMilliseconds);
            figures.interactionAverageMs =
                std::max(figures.interactionAverageMs, snapshot.averageInteractionPassMilliseconds);
            figures.visible = std::max(figures.visible, snapshot.visibleGlimmetCount);
            figures.ticks += static_cast<double>(snapshot.clockTicks);
            figures.tickSeconds += snapshot.windowSeconds;
            ++figures.windows;
            if (!evaluation.isFullyPassing()) ++figures.failedWindows;
            for (const auto& violation : evaluation.violations) figures.failures.insert(violationName(violation));
        });
        windows.start(metricsWindowMilliseconds);
    }
    runEventLoop(warmUpMilliseconds);
    // The measured windows start here.
    if (withMetrics) {
        GlimmetRuntimeMetrics::consumeSnapshot(uptimeSeconds());
        windows.start(metricsWindowMilliseconds);
    }
    counting = true;

    const pid_t server = xServerPid();
    const double app0 = cpuSeconds(getpid());
    const double server0 = cpuSeconds(server);
    const long wakeups0 = mainThreadWakeups();
    QElapsedTimer measured;
    measured.start();
    runEventLoop(benchSeconds() * 1000);
    figures.seconds = static_cast<double>(measured.nsecsElapsed()) / 1e9;
    figures.appCpu = 100 * (cpuSeconds(getpid()) - app0) / figures.seconds;
    figures.serverCpu = server > 0 ? 100 * (cpuSeconds(server) - server0) / figures.seconds : 0;
    // The measured time ends on one more wake-up of ours.
    figures.wakeupsPerSecond =
        std::max(0.0, static_cast<double>(mainThreadWakeups() - wakeups0 - harnessWakes - 1)) / figures.seconds;
    figures.peakRss = peakRssMB();
    windows.stop();
    actions.stop();
    if (withMetrics) GlimmetRuntimeMetrics::consumeSnapshot(uptimeSeconds());
    return figures;
}

// MARK: The table

struct Row {
    std::string workload;
    std::string roster;
    std::string budget;
    std::string verdict;
    Figures figures;
    std::string lifecycle;
    std::string notes;
};

std::vector<Row>& rows() {
    static std::vector<Row> table;
    return table;
}

// One figure held to one of our budgets.
struct BudgetLine {
    std::string subject;
    std::string figure;
    double value = 0;
    double limit = 0;
    bool atMost = true;  // else at least
    std::string unit;
    bool passes() const { return atMost ? value <= limit : value >= limit; }
};

std::vector<BudgetLine>& budgetLines() {
    static std::vector<BudgetLine> lines;
    return lines;
}

void checkBudget(std::string subject, std::string figure, double value, double limit, bool atMost, std::string unit) {
    budgetLines().push_back({std::move(subject), std::move(figure), value, limit, atMost, std::move(unit)});
}

void printTable() {
    std::printf("\nReal-creature workloads (Xvfb, no compositor, X server pid %d; %d s measured per workload after "
                "%d s warm-up)\n",
                static_cast<int>(xServerPid()), benchSeconds(), warmUpMilliseconds / 1000);
    std::printf("%-28s %4s %8s %8s %-38s %6s %6s %6s %7s %8s  %s\n", "workload", "n", "p95 ms", "max ms",
                "tier budget: verdict", "app %", "X %", "fps", "RSS MB", "wakeup/s", "lifecycle");
    for (const Row& row : rows()) {
        const Figures& f = row.figures;
        const std::string verdict = row.budget.empty() ? row.verdict : row.budget + ": " + row.verdict;
        std::printf("%-28s %4lld %8.2f %8.2f %-38s %6.2f %6.2f %6.1f %7.1f %8.1f  %s\n", row.workload.c_str(),
                    static_cast<long long>(f.visible), f.p95Ms, f.maxMs, verdict.c_str(), f.appCpu, f.serverCpu,
                    f.framesPerSecond(), f.peakRss, f.wakeupsPerSecond, row.lifecycle.c_str());
        std::printf("    roster: %s\n", row.roster.c_str());
        if (!row.notes.empty()) std::printf("    %s\n", row.notes.c_str());
    }
    if (!budgetLines().empty()) {
        std::printf("\nBudgets\n%-24s %-34s %10s %10s  %s\n", "subject", "figure", "measured", "budget", "verdict");
        for (const BudgetLine& line : budgetLines()) {
            char budget[32];
            std::snprintf(budget, sizeof budget, "%s %.1f", line.atMost ? "<=" : ">=", line.limit);
            std::printf("%-24s %-34s %10.2f %10s  %s\n", line.subject.c_str(), (line.figure + " (" + line.unit + ")").c_str(),
                        line.value, budget, line.passes() ? "PASS" : "FAIL");
        }
    }
    std::printf("Built species: ");
    for (const auto& id : builtSpecies()) std::printf("%s ", id.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

void addRow(Row row) {
    // What the table prints is made before the handler is registered, so it is still there when the
    // handler runs.
    static const bool printsAtExit = [] {
        rows();
        budgetLines();
        builtSpecies();
        return std::atexit(printTable) == 0;
    }();
    (void)printsAtExit;
    rows().push_back(std::move(row));
}

std::string joined(const std::vector<std::string>& items, const char* separator = " ") {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

std::string tierBudgetText(GlimmetRuntimeBudgetTier tier) {
    const auto limits = tierBudget(tier);
    char text[96];
    std::snprintf(text, sizeof text, "%s p95<=%.1f max<=%.0f", std::string(toString(tier)).c_str(),
                  limits.maxTickP95Milliseconds, limits.maxTickMaxMilliseconds);
    return text;
}

std::string verdictText(const Figures& figures) {
    if (figures.windows == 0) return "no frames";
    if (figures.failedWindows == 0) return "pass";
    return "fail " + std::to_string(figures.failedWindows) + "/" + std::to_string(figures.windows) + " (" +
           joined({figures.failures.begin(), figures.failures.end()}, ",") + ")";
}

void reportCounters(benchmark::State& state, const Figures& f) {
    state.counters["visible"] = static_cast<double>(f.visible);
    state.counters["p95_ms"] = f.p95Ms;
    state.counters["max_ms"] = f.maxMs;
    state.counters["windows_failed"] = f.failedWindows;
    state.counters["app_cpu_pct"] = f.appCpu;
    state.counters["xserver_cpu_pct"] = f.serverCpu;
    state.counters["fps"] = f.framesPerSecond();
    state.counters["peak_rss_mb"] = f.peakRss;
    state.counters["wakeups_per_s"] = f.wakeupsPerSecond;
}

// Puts everything away through the harness and checks the ledger, the panels and the threads.
struct LifecycleCheck {
    bool ledgerOK = false;
    int panelsLeft = 0;
    long threadsAdded = 0;
    std::string addedThreadNames;
    std::string evidence;
    bool ok() const { return ledgerOK && panelsLeft == 0 && threadsAdded <= 0; }
    std::string text() const {
        if (ok()) return "ok";
        std::string text = ledgerOK ? "" : "ledger-leak ";
        if (panelsLeft) text += "panels=" + std::to_string(panelsLeft) + " ";
        if (threadsAdded > 0) text += "threads+" + std::to_string(threadsAdded) + " (" + addedThreadNames + ")";
        return "FAIL " + text;
    }
};

LifecycleCheck tearDownAndCheck(GlimmetRuntimeWorkloadHarness& harness, const std::multiset<std::string>& threadsBefore) {
    LifecycleCheck check;
    const auto result = harness.resetToBaseline();
    check.ledgerOK = result.has_value() ? false : true;
    runEventLoop(500);  // deferred deletions and queued work settle
    check.panelsLeft = visibleTopLevelWindows();
    std::multiset<std::string> added = threadNames();
    for (const auto& name : threadsBefore)
        if (auto found = added.find(name); found != added.end()) added.erase(found);
    check.threadsAdded = static_cast<long>(added.size());
    check.addedThreadNames = joined({added.begin(), added.end()}, ",");
    check.evidence = harness.evidenceLines().back();
    return check;
}

// Shows one creature and puts it away, so that the decode pools exist before the first workload.
void settle(CreatureRuntime& runtime) {
    static bool settled = false;
    if (settled) return;
    settled = true;
    auto host = std::make_shared<RealCreatureWorkloadHost>(runtime);
    host->showRoster({builtSpecies().empty() ? std::string() : builtSpecies().front()});
    runEventLoop(1500);
    host->putAwayAll();
    runEventLoop(500);
}

// Drags two creatures up and throws them, taking turns, once every two seconds.
std::function<void(int)> throwTwoCreatures(const RealCreatureWorkloadHost& host) {
    return [&host](int second) {
        if (second % 2 != 0 || host.shown().size() < 2) return;
        auto* controller = host.shown()[static_cast<std::size_t>(second / 2) % 2]->windowController();
        if (!controller || controller->behavior().isAirborne()) return;
        const DesktopRect frame = controller->panel().frame();
        const DesktopPoint grip{frame.x + frame.width / 2, frame.y + frame.height / 2};
        const DesktopPoint lifted{grip.x, grip.y + 60};
        controller->beginUserDrag(grip);
        controller->continueUserDrag(lifted);
        controller->endUserDrag(lifted, {second % 4 == 0 ? 420.0 : -420.0, 700.0});
    };
}

std::string workloadNotes(const GlimmetRuntimeWorkloadScenarioDefinition& definition, const FilledRoster& filled) {
    std::string notes;
    if (!filled.replacements.empty()) notes = "not built, shown instead: " + joined(filled.replacements);
    const bool driven = definition.id == GlimmetRuntimeWorkloadScenarioID::w1Activev1 ||
                        definition.family == GlimmetRuntimeWorkloadFamily::w0 ||
                        definition.family == GlimmetRuntimeWorkloadFamily::w4 ||
                        definition.family == GlimmetRuntimeWorkloadFamily::w5;
    if (!driven) notes += std::string(notes.empty() ? "" : "; ") + "its act needs species not built: ordinary activity";
    return notes;
}

void runCatalogueWorkload(benchmark::State& state, const GlimmetRuntimeWorkloadScenarioDefinition& definition) {
    CreatureRuntime* runtime = CreatureRuntime::onX11(state);
    if (!runtime) return;
    settle(*runtime);
    auto host = std::make_shared<RealCreatureWorkloadHost>(*runtime);
    GlimmetRuntimeWorkloadHarness harness(host);
    const bool churn = definition.family == GlimmetRuntimeWorkloadFamily::w5;
    const FilledRoster filled = fillRoster(definition.rosterSpeciesIDs);

    Figures total;
    LifecycleCheck lifecycle;
    bool allCyclesOK = true;
    std::string firstFailure;
    resetPeakRss();
    for (auto _ : state) {
        const int cycles = churn ? churnCycles : 1;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const auto threadsBefore = threadNames();
            if (harness.prepare(definition)) {
                state.SkipWithError("workload could not be prepared");
                return;
            }
            const bool throws = definition.id == GlimmetRuntimeWorkloadScenarioID::w1Activev1;
            const Figures figures = measure(definition.budgetTier, true, throws ? throwTwoCreatures(*host) : nullptr);
            if (harness.markSteady(GlimmetRuntimeResourceLedger::shared().snapshot())) {
                state.SkipWithError("workload did not reach steady state");
                return;
            }
            const auto steady = GlimmetRuntimeWorkloadEvidence::capture(
                harness, GlimmetRuntimeWorkloadEvidenceKind::steady, "local", "xvfb-1280x800", std::nullopt, false,
                "", std::nullopt);
            std::fprintf(stderr, "%s\n", steady.logLine().c_str());
            lifecycle = tearDownAndCheck(harness, threadsBefore);
            std::fprintf(stderr, "%s\n", lifecycle.evidence.c_str());
            if (!lifecycle.ok() && allCyclesOK) firstFailure = "cycle " + std::to_string(cycle + 1) + ": " + lifecycle.text();
            allCyclesOK = allCyclesOK && lifecycle.ok();
            if (cycle == 0) total = figures;
            else total.merge(figures);
        }
    }
    reportCounters(state, total);
    state.counters["lifecycle_ok"] = allCyclesOK ? 1 : 0;

    Row row;
    row.workload = definition.id.rawValue;
    row.roster = joined(filled.speciesIDs);
    row.budget = definition.budgetTier ? tierBudgetText(*definition.budgetTier) : "arch";
    row.verdict = verdictText(total);
    row.figures = total;
    row.lifecycle = churn ? (allCyclesOK ? "ok x" + std::to_string(churnCycles) : firstFailure) : lifecycle.text();
    row.notes = workloadNotes(definition, filled);
    if (definition.id == GlimmetRuntimeWorkloadScenarioID::w0A1v1) {
        checkBudget("one standing creature", "app CPU", total.appCpu, standingCreatureCpuGoal, true, "% of a core");
    }
    addRow(std::move(row));
}

// Shows a roster through the harness, measures it as a user's machine sees it and puts it away; nothing
// when the state was skipped.
std::optional<std::pair<Figures, LifecycleCheck>> measureRoster(benchmark::State& state, const std::string& id,
                                                               const std::string& title,
                                                               const std::vector<std::string>& speciesIDs) {
    CreatureRuntime* runtime = CreatureRuntime::onX11(state);
    if (!runtime) return std::nullopt;
    settle(*runtime);
    auto host = std::make_shared<RealCreatureWorkloadHost>(*runtime);
    GlimmetRuntimeWorkloadHarness harness(host);
    GlimmetRuntimeWorkloadScenarioDefinition definition{
        {id}, GlimmetRuntimeWorkloadFamily::w1, title, speciesIDs, std::nullopt,
        GlimmetRuntimeWorkloadApplicability::applicable(), ""};
    resetPeakRss();
    Figures figures;
    LifecycleCheck lifecycle;
    for (auto _ : state) {
        const auto threadsBefore = threadNames();
        if (harness.prepare(definition)) {
            state.SkipWithError("could not show the creatures");
            return std::nullopt;
        }
        figures = measure(std::nullopt, true);
        lifecycle = tearDownAndCheck(harness, threadsBefore);
    }
    reportCounters(state, figures);
    state.counters["lifecycle_ok"] = lifecycle.ok() ? 1 : 0;
    return std::pair{figures, lifecycle};
}

// 50 creatures of the built species walking and animating: the walking-creature case with real art.
void BM_FiftyRealCreatures(benchmark::State& state) {
    std::vector<std::string> fifty;
    for (int i = 0; i < fiftyCreatures && !builtSpecies().empty(); ++i)
        fifty.push_back(builtSpecies()[static_cast<std::size_t>(i) % builtSpecies().size()]);
    const auto measured = measureRoster(state, "real-50-walking", "Fifty real creatures walking and animating", fifty);
    if (!measured) return;
    const auto& [figures, lifecycle] = *measured;
    const std::string subject = std::to_string(fiftyCreatures) + " real creatures";
    checkBudget(subject, "app CPU", figures.appCpu, fiftyCreaturesAppCpuGoal, true, "% of a core");
    checkBudget(subject, "X server CPU", figures.serverCpu, fiftyCreaturesServerCpuGoal, true, "% of a core");
    checkBudget(subject, "frames", figures.framesPerSecond(), fiftyCreaturesFramesGoal, false, "/s");
    checkBudget(subject, "main-thread wake-ups", figures.wakeupsPerSecond, fiftyCreaturesWakeupsGoal, true, "/s");
    checkBudget(subject, "peak RSS", figures.peakRss, peakRssGoalMB, true, "MB");
    addRow({"50 real creatures", std::to_string(builtSpecies().size()) + " built species, repeated in catalogue order",
            "arch", verdictText(figures), figures, lifecycle.text(), ""});
}

// One creature of the first built species: what a user with one companion pays.
void BM_OneRealCreature(benchmark::State& state) {
    const std::vector<std::string> one{builtSpecies().empty() ? std::string() : builtSpecies().front()};
    const auto measured = measureRoster(state, "real-1-walking", "One real creature walking and animating", one);
    if (!measured) return;
    const auto& [figures, lifecycle] = *measured;
    checkBudget("one real creature", "peak RSS", figures.peakRss, oneCreaturePeakRssGoalMB, true, "MB");
    addRow({"1 real creature", joined(one), "arch", verdictText(figures), figures, lifecycle.text(), ""});
}

// The application with no creature on the desktop: the display clock stops, so the main thread
// should hardly wake and hardly use the CPU. Measured first, on the application as it starts (the
// budget's empty desktop), and again after the rest, when the art store still lets go of the frames of
// the creatures shown before, one wake-up as each species' grace period ends.
void measureEmptyDesktop(benchmark::State& state, bool fresh) {
    CreatureRuntime* runtime = CreatureRuntime::onX11(state);
    if (!runtime) return;
    if (!fresh) settle(*runtime);
    resetPeakRss();
    Figures figures;
    for (auto _ : state) figures = measure(std::nullopt, false);
    reportCounters(state, figures);
    state.counters["clock_running"] = GlimmetDisplayClock::shared().isRunning() ? 1 : 0;
    const char* name = fresh ? "no creature" : "no creature, after the rest";
    if (fresh) checkBudget(name, "wake-ups from our timers", figures.wakeupsPerSecond, emptyDesktopWakeupsGoal, true, "/s");
    const std::string clockState =
        std::string("display clock ") + (GlimmetDisplayClock::shared().isRunning() ? "RUNNING" : "stopped");
    addRow({name, "-", "", "-", figures, visibleTopLevelWindows() == 0 ? "ok" : "FAIL panels", clockState});
}

void BM_NoCreatureOnTheDesktop(benchmark::State& state) { measureEmptyDesktop(state, true); }
void BM_NoCreatureAfterTheRest(benchmark::State& state) { measureEmptyDesktop(state, false); }

// The workloads are registered once main runs, when the catalogue's constants exist.
void registerWorkloads() {
    // Before any creature was shown.
    benchmark::RegisterBenchmark("BM_RealCreatures/no-creature", BM_NoCreatureOnTheDesktop)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    // Then, so that its peak is not raised by what other workloads left behind (settling shows the
    // same species).
    benchmark::RegisterBenchmark("BM_RealCreatures/one-creature", BM_OneRealCreature)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    for (const auto& definition : GlimmetRuntimeWorkloadScenarioCatalog::applicable()) {
        benchmark::RegisterBenchmark(("BM_RealCreatures/" + definition.id.rawValue).c_str(),
                                     [definition](benchmark::State& state) { runCatalogueWorkload(state, definition); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RegisterBenchmark("BM_RealCreatures/fifty-walking", BM_FiftyRealCreatures)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_RealCreatures/no-creature-after", BM_NoCreatureAfterTheRest)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) {
    ProcessAllocator::returnLargeBlocksToTheSystem();  // as the app does
    registerWorkloads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
