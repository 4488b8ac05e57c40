#pragma once

#include "GlimmetShellHooks.h"

#include <memory>

namespace glimmets {

class GlimmetCreaturePresentationHost;
class GlimmetRoster;

// Puts one presentation host in all six host slots of a roster (held weakly there).
void fillRosterHostSlots(GlimmetRoster& roster, const std::shared_ptr<GlimmetCreaturePresentationHost>& host);

// The shell's steps on the roster: at launch the application delegate's presentation host becomes the
// roster's host for every joint act that spawns, swaps or summons creatures; put-away-all and the stop
// end every joint act in progress.
class GlimmetRosterWorldHooks final : public GlimmetWorldHooks {
public:
    explicit GlimmetRosterWorldHooks(GlimmetRoster& roster) : roster_(roster) {}
    void fillHostSlots(AppDelegate& host) override;
    void dismissAllInteractions() override;

private:
    GlimmetRoster& roster_;
};

}  // namespace glimmets
