#pragma once

#include <functional>
#include <initializer_list>

namespace glimmets {

// The world passes that follow every clock frame, in their fixed order. The frame's context is
// built once, after every client has stepped, and shared by all passes. Each pass is a slot that its
// owner fills in; an empty slot is skipped, and without a context builder no pass runs.
template <class Context>
struct GlimmetWorldPasses {
    std::function<Context(double deltaTime)> worldFrameContext;
    std::function<void(const Context&)> ruzaraPointerRivalryPass;
    std::function<void(const Context&)> ruzaraTeleportPass;
    std::function<void(const Context&)> worldInteractionPass;
    std::function<void(const Context&)> worldObservationPass;
    std::function<void(const Context&)> interactiveEyeTrackingPass;
    std::function<void(const Context&)> rareLifeAmbientPass;
    // Seconds until the rare-life pass next has work; 0: every frame.
    std::function<double()> rareLifeAmbientDue;

    void run(double deltaTime) const {
        if (!worldFrameContext) return;
        const Context context = worldFrameContext(deltaTime);
        for (const auto* pass : {&ruzaraPointerRivalryPass, &ruzaraTeleportPass, &worldInteractionPass,
                                 &worldObservationPass, &interactiveEyeTrackingPass, &rareLifeAmbientPass}) {
            if (*pass) (*pass)(context);
        }
    }
};

}  // namespace glimmets
