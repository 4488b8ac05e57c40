#include "ZizodoVozadIdentity.h"

#include "Catalog/SpriteStemNaming.h"

namespace glimmets::ZizodoVozadIdentity {

namespace {

// "<id>-400-<word>-NN-pixel" for NN in first...last.
std::vector<std::string> largeRun(std::string_view speciesID, std::string_view word, int first, int last) {
    std::vector<std::string> stems;
    const std::string base = stemWithSuffix(stemWithSuffix(speciesID, "-400-"), word);
    for (auto& numbered : numberedStems(base, first, last)) stems.push_back(numbered + "-pixel");
    return stems;
}

}  // namespace

std::vector<std::string> largePixelCoreStems(std::string_view speciesID) {
    std::vector<std::string> stems;
    for (std::string_view pose :
         {"-400-idle-pixel", "-400-blink-pixel", "-400-grabbed-pixel", "-400-flying-pixel", "-400-landing-pixel"}) {
        stems.push_back(stemWithSuffix(speciesID, pose));
    }
    return stems;
}

const std::vector<std::string>& duveLargeWayfarerStems() {
    static const auto stems = largeRun("duve", "wayfarer", 0, 5);
    return stems;
}

const std::vector<std::string>& duveLargeWalkStems() {
    static const auto stems = largeRun("duve", "walk", 0, 5);
    return stems;
}

const std::vector<std::string>& ameLargeWalkStems() {
    static const auto stems = largeRun("ame", "walk", 0, 5);
    return stems;
}

const std::vector<std::string>& ziraLargeWalkStems() {
    static const auto stems = largeRun("zira", "walk", 1, 6);
    return stems;
}

const std::vector<std::string>& zireduvLargeWalkStems() {
    static const auto stems = largeRun("zireduv", "walk", 0, 5);
    return stems;
}

const std::vector<std::string>& zadiLargeWalkStems() {
    static const auto stems = largeRun("zadi", "walk", 0, 5);
    return stems;
}

const std::vector<std::string>& dizuLargeWalkStems() {
    static const auto stems = largeRun("dizu", "walk", 0, 5);
    return stems;
}

}  // namespace glimmets::ZizodoVozadIdentity
