#pragma once

namespace glimmets {

class GlimmetWindowController;

// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Main thread only.
class DedazJoyrideSummonHost {
public:
    virtual ~DedazJoyrideSummonHost() = default;
    // Dedaz's joyride brings its own ride along; a host may prepare one beside Dedaz here.
    virtual void prepareJoyrideRide(GlimmetWindowController& near) = 0;
};

}  // namespace glimmets
