// The shared decode pools live until the process ends. Without this a test that leaves decodes queued
// lets a decode thread run into Qt's own teardown at exit and crash the binary after every test passed.
#include "Runtime/Animation/GlimmetAnimationDecodeQueue.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

class DecodeThreadsStopAtExit : public ::testing::Environment {
public:
    void TearDown() override {
        PixelArtStore::shared().stopDecoding();
        GlimmetAnimationDecodeQueue::shared()->stop();
    }
};

[[maybe_unused]] const auto* const decodeThreadsStopAtExit =
    ::testing::AddGlobalTestEnvironment(new DecodeThreadsStopAtExit);

}  // namespace
}  // namespace glimmets
