/*
 * Gives each test a clean contact-effect count. SetUp releases every contact effect still held
 * through the shared mirror, zeroes the shared ledger and turns it on. TearDown repeats the
 * release and reset, so leases from one test never show up in the next. liveLeases and peakLeases
 * each read the contactFX row from a fresh ledger snapshot.
 */
#pragma once

#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeResourceMirror.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace glimmets {

// Counts contact-effect leases on the process's ledger for the length of one test, starting from none.
class KeyboardDuckStageLedgerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GlimmetRuntimeResourceMirror::shared().releaseAllContactFX();
        GlimmetRuntimeResourceLedger::shared().reset();
        GlimmetRuntimeResourceLedger::shared().setEnabled(true);
    }
    void TearDown() override {
        GlimmetRuntimeResourceMirror::shared().releaseAllContactFX();
        GlimmetRuntimeResourceLedger::shared().reset();
    }

    static std::int64_t liveLeases() {
        return GlimmetRuntimeResourceLedger::shared().snapshot().current(GlimmetRuntimeResourceKind::contactFX);
    }
    static std::int64_t peakLeases() {
        return GlimmetRuntimeResourceLedger::shared().snapshot().peak(GlimmetRuntimeResourceKind::contactFX);
    }
};

}  // namespace glimmets
