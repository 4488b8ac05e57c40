#include "ZevirizWindowPeekArt.h"

#include "VuziWindowPeekArt.h"

namespace glimmets::ZevirizWindowPeekArt {

const std::string& stem(WindowPeekPose pose, WindowPeekExpression expression) {
    // A single image under a bottom edge; the hanging flipper has its faces.
    static const VuziWindowPeekArt::FaceStems stems = VuziWindowPeekArt::faceStems("zeviriz", "one-flipper", false);
    return VuziWindowPeekArt::stemIn(stems, pose, expression);
}

}  // namespace glimmets::ZevirizWindowPeekArt
