#include "Characters/Astronomer/AstronomerArtResources.h"
#include "Characters/Astronomer/AstronomerView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

// The frames the art ships of each loop, in the loops' order: walk has four, the others two. The catalogue
// preloads these; listing the bundle instead would read it while the program starts.
constexpr std::array<int, 7> shippedLoopFrames{4, 2, 2, 2, 2, 2, 2};

std::vector<std::string> preloadNames() {
    return AstronomerArtResources::resourceNames([](std::string_view prefix) {
        const auto at = std::find(AstronomerArtResources::animationPrefixes.begin(),
                                  AstronomerArtResources::animationPrefixes.end(), prefix);
        const int count = shippedLoopFrames[static_cast<std::size_t>(at - AstronomerArtResources::animationPrefixes.begin())];
        std::vector<std::string> frames;
        for (int i = 0; i < count; ++i) frames.push_back(std::string(prefix) + "0" + std::to_string(i));
        return frames;
    });
}

}  // namespace

// The Astronomer beside its telescope: drag at press, the shared menu.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = AstronomerModel::speciesID,
    .makeBehavior = [] { return std::make_unique<AstronomerModel>(); },
    .makeView = [] { return std::make_unique<AstronomerView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "AstronomerModel", .adoptsDragFacing = true},
    .viewConformance = GlimmetViewConformance{.viewName = "AstronomerView"},
    .preloadResourceNames = preloadNames(),
    // The singles and the first two frames of each loop, the frames its renderer choice checks.
    .artStems =
        [] {
            std::vector<std::string> stems(AstronomerArtResources::singleImages.begin(),
                                           AstronomerArtResources::singleImages.end());
            for (auto prefix : AstronomerArtResources::animationPrefixes) {
                for (const char* number : {"00", "01"}) stems.push_back(std::string(prefix) + number);
            }
            return stems;
        },
}))

}  // namespace glimmets
