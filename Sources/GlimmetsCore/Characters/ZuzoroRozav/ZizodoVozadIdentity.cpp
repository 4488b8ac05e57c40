/*
 * Builds the asset stems of the pack's large art by joining a species ID, "-400-", a word, an
 * optional frame number and "-pixel". Single stems are built anew on every call. Whole walk and
 * wayfarer runs are built once into function-local statics and returned by reference.
 */
#include "ZizodoVozadIdentity.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets::ZizodoVozadIdentity {

namespace {

// Only largeFrame's clamp reads this; the header's per-species frame counts are not consulted, so
// changing one of those alone changes no stem.
constexpr int largeFrameCount = 6;

std::string largeBase(std::string_view speciesID, std::string_view word) {
    return stemWithSuffix(stemWithSuffix(speciesID, "-400-"), word);
}

// "<id>-400-<word>-NN-pixel" with NN the frame clamped to the six frames, plus the first number.
std::string largeFrame(std::string_view speciesID, std::string_view word, int frame, int firstNumber = 0) {
    // The clamp comes before the offset: for Zira, firstNumber 1 maps frame 0 to 01, and frame 9,
    // clamped to 5, to 06.
    return numberedStem(largeBase(speciesID, word), std::clamp(frame, 0, largeFrameCount - 1) + firstNumber) + "-pixel";
}

// "<id>-400-<word>-NN-pixel" for NN in first...last.
std::vector<std::string> largeRun(std::string_view speciesID, std::string_view word, int first, int last) {
    std::vector<std::string> stems;
    for (auto& numbered : numberedStems(largeBase(speciesID, word), first, last)) stems.push_back(numbered + "-pixel");
    return stems;
}

}  // namespace

std::string largePixelCoreStem(std::string_view speciesID, std::string_view pose) {
    return stemWithSuffix(largeBase(speciesID, pose), "-pixel");
}

std::vector<std::string> largePixelCoreStems(std::string_view speciesID) {
    std::vector<std::string> stems;
    for (std::string_view pose : largeCorePoses) stems.push_back(largePixelCoreStem(speciesID, pose));
    return stems;
}

// Species IDs are written here as literals rather than taken from the identity constants, so
// renaming an ID means editing these too.
std::string duveLargeWayfarerStem(int frame) { return largeFrame("duve", "wayfarer", frame); }
std::string duveLargeWalkStem(int frame) { return largeFrame("duve", "walk", frame); }
std::string ameLargeWalkStem(int frame) { return largeFrame("ame", "walk", frame); }
std::string zireduvLargeWalkStem(int frame) { return largeFrame("zireduv", "walk", frame); }
// Only Zira passes firstNumber 1, matching the 1...6 run below.
std::string ziraLargeWalkStem(int frame) { return largeFrame("zira", "walk", frame, 1); }
std::string zadiLargeWalkStem(int frame) { return largeFrame("zadi", "walk", frame); }
std::string dizuLargeWalkStem(int frame) { return largeFrame("dizu", "walk", frame); }

// Each static is initialised once on first call, which C++ makes thread-safe, so the returned
// references stay valid for the program's lifetime.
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
