#pragma once

#include "FakeGlobalPointerButtonSource.h"
#include "FakeWindowElementControl.h"
#include "FakeWindowListSource.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/GlimmetWindowPeekCompanion.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include "../Interaction/DragTestSupport.h"
#include "../WindowPhysics/WindowObservationTestSupport.h"

#include <utility>
#include <vector>

namespace glimmets::testsupport {

// A stub creature that can peek over a window: it records the poses the host shows through it, and
// sticking stops its motion as a peeking species' model does.
class PeekingModel : public DraggableModel, public WindowPeekAttaching {
public:
    using Shown = std::pair<WindowPeekPose, std::optional<double>>;

    double currentFacing = 1;
    std::optional<WindowPeekPose> peek;
    std::vector<Shown> presents;
    std::vector<Shown> sticks;
    int clears = 0;

    double facing() const override { return currentFacing; }
    std::optional<WindowPeekPose> windowPeek() const override { return peek; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override {
        presents.emplace_back(pose, facing);
        show(pose, facing);
    }
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override {
        sticks.emplace_back(pose, facing);
        show(pose, facing);
        held = false;
        airborne = false;
        walking = false;
        velocity = {};
    }
    void clearWindowPeek() override {
        ++clears;
        peek.reset();
    }

private:
    void show(WindowPeekPose pose, std::optional<double> facing) {
        peek = pose;
        currentFacing = adoptedFacing(currentFacing, facing);
    }
};

// Creature hosts over fakes with the window observation service reading a fake window list on a
// 1280 × 800 screen; window interactions are on. Samples arrive when the test asks for them. The
// creatures made here are the live ones the hosts see of each other; a click raises windows through
// the fake window control.
struct PeekWorld : HostFixture {
    std::shared_ptr<ManualWindowObservationQueue> queue = std::make_shared<ManualWindowObservationQueue>();
    std::shared_ptr<FakeWindowListSource> windows = std::make_shared<FakeWindowListSource>();
    MacWindowObservationService service{{&notifications, queue, std::make_shared<FakeGlobalPointerButtonSource>()}};
    FakeWindowElementControl elements;
    std::vector<std::weak_ptr<GlimmetWindowController>> live;

    PeekWorld() {
        setWindowInteractions(true);
        service.rootCoordinates()->update(QRectF(0, 0, 1280, 800), 1);
        service.useLiveDesktop({windows, [] { return std::vector<DesktopRect>{{0, 0, 1280, 800}}; }});
        environment.windowObservation = &service;
        environment.windowElements = &elements;
        environment.roster.allControllers = [this] {
            std::vector<GlimmetWindowController*> hosts;
            for (const auto& weak : live) {
                if (auto host = weak.lock()) hosts.push_back(host.get());
            }
            return hosts;
        };
        service.start();
    }
    ~PeekWorld() { service.stop(); }

    void setWindowInteractions(bool on) { GlimmetSettings(defaults).setWindowInteractionsEnabled(on); }

    // Another application's window, given in desktop space.
    static WindowInfo window(std::uint32_t number, const DesktopRect& r) {
        return windowEntry(number, r.x, 800 - r.y - r.height, r.width, r.height, 0, std::string("Other"), 4242);
    }
    // A creature panel as the window list reports it: the application's own.
    static WindowInfo ownPanel(std::uint64_t number, const DesktopRect& r) {
        return windowEntry(static_cast<std::uint32_t>(number), r.x, 800 - r.y - r.height, r.width, r.height, 0,
                           std::string("DesktopGlimmets"));
    }
    void setWindows(std::vector<WindowInfo> list) { windows->setWindows(std::move(list)); }

    // One sample of the list, delivered as the service delivers it.
    void sample() {
        service.capturePeekFollow();
        queue->runAll();
    }

    // Drags the creature's panel so that its origin lands on `origin` (the drag must have begun).
    static void dragPanelTo(GlimmetWindowController& controller, DesktopPoint origin) {
        controller.continueUserDrag(origin + controller.dragOffset());
    }

    struct Peeker {
        std::shared_ptr<GlimmetWindowController> controller;
        PeekingModel* model;
        BlockView* view;
        GlimmetWindowPeekCompanion* peek;
    };
    Peeker makePeeker(std::string id = "peeker") {
        auto model = std::make_unique<PeekingModel>();
        auto view = std::make_unique<PressableBlockView>();
        Peeker made{nullptr, model.get(), view.get(), nullptr};
        made.controller = GlimmetWindowController::make(std::move(model), std::move(view), std::move(id), 0, environment);
        made.peek = made.controller->companion<GlimmetWindowPeekCompanion>();
        live.push_back(made.controller);
        return made;
    }
};

}  // namespace glimmets::testsupport
