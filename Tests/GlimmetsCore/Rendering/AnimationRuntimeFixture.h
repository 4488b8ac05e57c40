#pragma once

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <gtest/gtest.h>

#include <memory>

namespace glimmets::testsupport {

// An enabled ledger of its own and the process's runtime metrics switched on for one test.
class AnimationRuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeMetrics::setEnabled(true);
    }
    void TearDown() override { GlimmetRuntimeMetrics::reset(); }

    std::int64_t liveCacheLeases() const {
        return ledger->snapshot().current(GlimmetRuntimeResourceKind::animationCache);
    }
    std::int64_t peakCacheLeases() const { return ledger->snapshot().peak(GlimmetRuntimeResourceKind::animationCache); }
    // The metrics counted since the last call.
    GlimmetRuntimeSnapshot consumeMetrics() { return GlimmetRuntimeMetrics::consumeSnapshot(metricsClock += 1); }

    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(true);
    double metricsClock = 0;
};

}  // namespace glimmets::testsupport
