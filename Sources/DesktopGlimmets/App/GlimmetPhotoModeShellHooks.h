#pragma once

#include "GlimmetShellHooks.h"

namespace glimmets {

class PoseInspectGridSession;

// Photo mode and the pose inspector's grid as the shell wires them at launch. The grid window counts
// among the application's own windows once it has been shown.
class GlimmetPhotoModeShellHooks final : public GlimmetPhotoModeHooks {
public:
    explicit GlimmetPhotoModeShellHooks(PoseInspectGridSession& poseInspectGrid);

    void setPoseInspectorChromeCallback(ChromeChanged callback) override;

private:
    PoseInspectGridSession& poseInspectGrid_;
};

}  // namespace glimmets
