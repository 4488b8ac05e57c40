#pragma once

#include "GlimmetShellHooks.h"

namespace glimmets {

class PhotoModeSession;
class PoseInspectGridSession;

// Photo mode and the pose inspector's grid as the shell wires them at launch. The photo-mode panel and
// the grid window count among the application's own windows once they have been shown.
class GlimmetPhotoModeShellHooks final : public GlimmetPhotoModeHooks {
public:
    GlimmetPhotoModeShellHooks(PhotoModeSession& photoMode, PoseInspectGridSession& poseInspectGrid);

    void setPhotoModeChromeCallback(ChromeChanged callback) override;
    void startPhotoMode() override;
    void setPoseInspectorChromeCallback(ChromeChanged callback) override;

private:
    PhotoModeSession& photoMode_;
    PoseInspectGridSession& poseInspectGrid_;
};

}  // namespace glimmets
