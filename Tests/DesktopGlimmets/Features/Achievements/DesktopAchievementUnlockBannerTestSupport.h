#pragma once

#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace glimmets::testsupport {

// Accessibility settings a test sets by hand.
struct FixedAccessibilitySettings final : GlimmetAccessibilitySettings {
    bool screenReader = false;
    bool reducedMotion = false;
    bool contrast = false;
    bool isScreenReaderRunning() const override { return screenReader; }
    bool reduceMotion() const override { return reducedMotion; }
    bool increaseContrast() const override { return contrast; }
};

// Scheduled work on a clock the test moves: work that falls due runs in due order as time advances.
struct ManualScheduler {
    struct Task {
        double due = 0;
        std::function<void()> work;
        bool done = false;
    };
    double now = 0;
    std::vector<std::shared_ptr<Task>> tasks;
    std::vector<double> requested;  // the seconds of every request, in order

    std::function<void()> schedule(double seconds, std::function<void()> work) {
        auto task = std::make_shared<Task>(Task{now + seconds, std::move(work), false});
        tasks.push_back(task);
        requested.push_back(seconds);
        return [task] { task->done = true; };
    }

    void advance(double seconds) {
        const double until = now + seconds;
        for (;;) {
            std::shared_ptr<Task> next;
            for (const auto& task : tasks) {
                if (!task->done && task->due <= until + 1e-9 && (!next || task->due < next->due)) next = task;
            }
            if (!next) break;
            now = next->due;
            next->done = true;
            next->work();
        }
        now = until;
    }

    int pendingCount() const {
        int count = 0;
        for (const auto& task : tasks) count += task->done ? 0 : 1;
        return count;
    }
};

}  // namespace glimmets::testsupport
