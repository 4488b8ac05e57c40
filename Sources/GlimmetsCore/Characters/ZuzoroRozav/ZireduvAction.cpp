#include "ZireduvAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::string_view largePixelStem(ZireduvAction action) {
    switch (action) {
        case ZireduvAction::maskPeek: return "zireduv-400-personality-mask-peek-pixel";
        case ZireduvAction::shush: return "zireduv-400-personality-shush-pixel";
        case ZireduvAction::innocent: return "zireduv-400-personality-innocent-pixel";
        case ZireduvAction::giggle: return "zireduv-400-personality-giggle-pixel";
        case ZireduvAction::tease: return "zireduv-400-personality-tease-pixel";
        case ZireduvAction::rest: return "zireduv-400-rest-pixel";
        case ZireduvAction::pounce: return "zireduv-400-pounce-pixel";
        case ZireduvAction::ofudaInspect: return "zireduv-400-ofuda-inspect-pixel";
    }
    return {};
}

std::vector<std::string> zireduvLargePixelStems() {
    return gatheredStems(allZireduvActions, [](ZireduvAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
