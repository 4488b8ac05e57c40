#pragma once

#include "GlimmetShellHooks.h"

#include <memory>

namespace glimmets {

class GlimmetCreaturePresentationHost;
class GlimmetRoster;
class RareLifeAmbientEventHost;

// Makes the presentation host the roster's creature stage (held weakly there).
void fillRosterHostSlots(GlimmetRoster& roster, const std::shared_ptr<GlimmetCreaturePresentationHost>& host);

// The shell's steps on the roster: at launch the application delegate's presentation host becomes the
// roster's creature stage, through which joint acts spawn, swap or summon creatures; put-away-all and the stop
// end every joint act in progress and drop the rare ambient events being watched.
class GlimmetRosterWorldHooks final : public GlimmetWorldHooks {
public:
    // With the application's rare-life host.
    explicit GlimmetRosterWorldHooks(GlimmetRoster& roster);
    GlimmetRosterWorldHooks(GlimmetRoster& roster, RareLifeAmbientEventHost& rareLife)
        : roster_(roster), rareLife_(rareLife) {}
    void fillHostSlots(AppDelegate& host) override;
    void dismissAllInteractions() override;
    void clearAmbientEvents() override;

private:
    GlimmetRoster& roster_;
    RareLifeAmbientEventHost& rareLife_;
};

}  // namespace glimmets
