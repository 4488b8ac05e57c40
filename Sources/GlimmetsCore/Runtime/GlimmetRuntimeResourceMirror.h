#pragma once

#include "GlimmetRuntimeResourceLedger.h"

#include <cstdint>
#include <map>
#include <memory>

namespace glimmets {

// Holds one contactFX lease per live contact effect, keyed by the effect's id, for code that
// tracks its effects by id rather than by object. Main thread only.
class GlimmetRuntimeResourceMirror {
public:
    explicit GlimmetRuntimeResourceMirror(std::shared_ptr<GlimmetRuntimeResourceLedger> ledger);
    // The mirror of the shared ledger.
    static GlimmetRuntimeResourceMirror& shared();

    // Nothing while the ledger is off; otherwise replaces any lease held for the id.
    void acquireContactFX(std::uint64_t id);
    void releaseContactFX(std::uint64_t id);
    void releaseAllContactFX();

private:
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger_;
    std::map<std::uint64_t, std::shared_ptr<GlimmetRuntimeResourceLease>> contactFXLeases_;
};

}  // namespace glimmets
