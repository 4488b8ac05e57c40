/*
 * Picks the sheet for an action from its library binding. It asks the predicate first about the
 * production stem, then about the fallback stem, and settles on the idle stem without asking. Only
 * a production hit reports usedFallback as false.
 */
#include "KeyboardDuckShippingArtPolicy.h"

namespace glimmets::KeyboardDuckShippingArtPolicy {

KeyboardDuckShippingArtResolution resolve(KeyboardDuckActionID actionID,
                                          const std::function<bool(std::string_view)>& productionAvailable) {
    const auto& binding = KeyboardDuckActionLibrary::binding(actionID);
    // Without a predicate nothing counts as present.
    const auto available = [&](std::string_view stem) { return productionAvailable && productionAvailable(stem); };
    if (binding.productionStem && available(*binding.productionStem)) {
        return {actionID, *binding.productionStem, false};
    }
    if (available(binding.fallbackStem)) return {actionID, binding.fallbackStem, true};
    return {actionID, std::string(KeyboardDuckActionLibrary::idleStem), true};
}

}  // namespace glimmets::KeyboardDuckShippingArtPolicy
