/*
 * Builds a member's stem list: the species' four core stems, then each of its own lists appended
 * in order; no lists yields just the core four.
 */
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"

#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"

namespace glimmets {

std::vector<std::string> zuzoroRozavArtStems(const std::string& speciesID,
                                             std::initializer_list<std::vector<std::string>> own) {
    std::vector<std::string> stems = ZuzoroRozavPixelArtRenderer::coreStems(speciesID);
    for (const auto& list : own) stems.insert(stems.end(), list.begin(), list.end());
    return stems;
}

}  // namespace glimmets
