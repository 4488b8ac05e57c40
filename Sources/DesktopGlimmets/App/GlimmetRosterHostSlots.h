#pragma once

#include "GlimmetShellHooks.h"

#include <memory>

namespace glimmets {

class GlimmetCreaturePresentationHost;
class GlimmetRoster;

// Puts one presentation host in all six host slots of a roster (held weakly there).
void fillRosterHostSlots(GlimmetRoster& roster, const std::shared_ptr<GlimmetCreaturePresentationHost>& host);

// The launch step that makes the application delegate's presentation host the roster's host for
// every joint act that spawns, swaps or summons creatures.
class GlimmetRosterHostSlots final : public GlimmetWorldHooks {
public:
    explicit GlimmetRosterHostSlots(GlimmetRoster& roster) : roster_(roster) {}
    void fillHostSlots(AppDelegate& host) override;

private:
    GlimmetRoster& roster_;
};

}  // namespace glimmets
