#include "ZidavivudeAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::vector<std::string> frameStems(ZidavivudeAction action) {
    switch (action) {
        case ZidavivudeAction::excitedFlutter: return numberedStems("zidavivude-flutter", 0, 5);
        case ZidavivudeAction::monitorBonk: return numberedStems("zidavivude-monitor-bonk", 0, 6);
        case ZidavivudeAction::glowChase: return numberedStems("zidavivude-glow-chase", 0, 5);
    }
    return {};
}

}  // namespace glimmets
