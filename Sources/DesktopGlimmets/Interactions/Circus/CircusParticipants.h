#pragma once

#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/ClownModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <algorithm>
#include <span>
#include <typeinfo>

namespace glimmets::circus {

// What the circus acts ask of a participant.

inline ClownModel* clownOf(const GlimmetInteractionParticipant& p) { return dynamic_cast<ClownModel*>(&p.behavior()); }
inline CannonModel* cannonOf(const GlimmetInteractionParticipant& p) { return dynamic_cast<CannonModel*>(&p.behavior()); }

// The model classes are final: comparing types is enough, and cheap on every creature of a pass.
inline bool isClown(const GlimmetInteractionParticipant& p) { return typeid(p.behavior()) == typeid(ClownModel); }

inline bool takesPart(std::span<GlimmetInteractionParticipant* const> participants,
                      const GlimmetInteractionParticipant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

inline DesktopPoint centreOf(const GlimmetInteractionParticipant& p) {
    const DesktopRect f = p.panelFrame();
    return {f.midX(), f.midY()};
}

}  // namespace glimmets::circus
