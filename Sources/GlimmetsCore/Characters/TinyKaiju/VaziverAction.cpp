#include "VaziverAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::vector<std::string> frameStems(VaziverAction action) {
    switch (action) {
        case VaziverAction::suspiciousStare: return {"vaziver-personality-suspicious"};
        case VaziverAction::hungry: return {"vaziver-personality-hungry"};
        case VaziverAction::sniffing: return {"vaziver-personality-sniffing"};
        case VaziverAction::settled: return {"vaziver-personality-settled"};
        case VaziverAction::sleepy: return {"vaziver-personality-sleepy"};
        case VaziverAction::pencilBite: return numberedStems("vaziver-pencil-bite", 0, 4);
    }
    return {};
}

}  // namespace glimmets
