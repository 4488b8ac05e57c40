#pragma once

#include "GlimmetShellHooks.h"

namespace glimmets {

// Every opening of the collection or the settings window is a lesson of Zuvudo's first-run guide,
// recorded on the shared guide progress (which suppresses the matching navigation hint).
class ZuvudoGuideShellHooks final : public GlimmetGuideHooks {
public:
    void record(Event event) override;
};

}  // namespace glimmets
