/*
 * Passes the three companion-position calls unchanged to a paratrooper sync whose ownership it
 * shares.
 */
#pragma once

#include "Characters/Paratrooper/MacParatrooperSync.h"
#include "GlimmetShellHooks.h"

#include <memory>
#include <utility>

namespace glimmets {

// The shell's spawn and quit calls reach the paratrooper's companion-record sync.
class ParatrooperCompanionPositionHooks final : public GlimmetCompanionPositionHooks {
public:
    // Shares ownership with the other holders, such as the process-wide instance installed at
    // launch, so the sync lives at least as long as this hook.
    explicit ParatrooperCompanionPositionHooks(std::shared_ptr<MacParatrooperSync> sync) : sync_(std::move(sync)) {}

    void advanceGeneration() override { sync_->advanceGeneration(); }
    // The callback is moved through, so the sync decides when, and whether, it runs.
    void pullOriginIfAvailable(OriginCallback callback) override { sync_->pullOriginIfAvailable(std::move(callback)); }
    void pushOrigin(DesktopPoint origin) override { sync_->pushOrigin(origin); }

private:
    std::shared_ptr<MacParatrooperSync> sync_;
};

}  // namespace glimmets
