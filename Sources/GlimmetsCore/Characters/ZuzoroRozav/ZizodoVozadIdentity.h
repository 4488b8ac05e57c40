/*
 * Names the Zuzoro Rozav pack and its six species, each with a bobblehead variant, and declares
 * the helpers that build stems of their large art. The IDs and display names are plain constants.
 * Stems for numbered walk frames and core poses are assembled in the matching source from a
 * species ID and a word. Zira's eating, sleep and personality stems are spelled out whole here.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The names of the Zuzoro Rozav pack and its creatures, and the stems of their large (400-pixel) art.
namespace ZizodoVozadIdentity {

// The pack and the category share one ID and one display name.
inline constexpr std::string_view packID = "zuzoro-rozav";
inline constexpr std::string_view packDisplayName = "Zuzoro Rozav";
inline constexpr std::string_view categoryID = "zuzoro-rozav";
inline constexpr std::string_view categoryDisplayName = "Zuzoro Rozav";

// Each bobblehead ID is its species ID with "-bobblehead" appended, and its display name is the
// species' display name plus " Bobblehead".
inline constexpr std::string_view duveSpeciesID = "duve";
inline constexpr std::string_view duveDisplayName = "Duve";
inline constexpr std::string_view duveBobbleheadSpeciesID = "duve-bobblehead";
inline constexpr std::string_view duveBobbleheadDisplayName = "Duve Bobblehead";
inline constexpr std::string_view ameSpeciesID = "ame";
inline constexpr std::string_view ameDisplayName = "Vav";
inline constexpr std::string_view ameBobbleheadSpeciesID = "ame-bobblehead";
inline constexpr std::string_view ameBobbleheadDisplayName = "Vav Bobblehead";
inline constexpr std::string_view ziraSpeciesID = "zira";
inline constexpr std::string_view ziraDisplayName = "Zira";
inline constexpr std::string_view ziraBobbleheadSpeciesID = "zira-bobblehead";
inline constexpr std::string_view ziraBobbleheadDisplayName = "Zira Bobblehead";
inline constexpr std::string_view zireduvSpeciesID = "zireduv";
inline constexpr std::string_view zireduvDisplayName = "Zireduv";
inline constexpr std::string_view zireduvBobbleheadSpeciesID = "zireduv-bobblehead";
inline constexpr std::string_view zireduvBobbleheadDisplayName = "Zireduv Bobblehead";
inline constexpr std::string_view zadiSpeciesID = "zadi";
inline constexpr std::string_view zadiDisplayName = "Zadi";
inline constexpr std::string_view zadiBobbleheadSpeciesID = "zadi-bobblehead";
inline constexpr std::string_view zadiBobbleheadDisplayName = "Zadi Bobblehead";
inline constexpr std::string_view dizuSpeciesID = "dizu";
inline constexpr std::string_view dizuDisplayName = "Dizu";
inline constexpr std::string_view dizuBobbleheadSpeciesID = "dizu-bobblehead";
inline constexpr std::string_view dizuBobbleheadDisplayName = "Dizu Bobblehead";

// The head scale of the pack's bobbleheads.
inline constexpr double bobbleHeadScale = 101.0 / 176.0;

// The species that have large art.
inline constexpr std::array<std::string_view, 6> largePixelSpeciesIDs{"duve", "ame", "zira", "zireduv", "zadi", "dizu"};
// The large core poses, in stem order.
inline constexpr std::array<std::string_view, 5> largeCorePoses{"idle", "blink", "grabbed", "flying", "landing"};

// All seven counts are 6, and the source's clamp limit and its 0...5 or 1...6 runs are written out
// separately; changing a count here alone does not change how many stems are built.
inline constexpr int duveLargeWayfarerFrameCount = 6;
inline constexpr int duveLargeWalkFrameCount = 6;
inline constexpr int ameLargeWalkFrameCount = 6;
inline constexpr int zireduvLargeWalkFrameCount = 6;
inline constexpr int ziraLargeWalkFrameCount = 6;
inline constexpr int zadiLargeWalkFrameCount = 6;
inline constexpr int dizuLargeWalkFrameCount = 6;

// These are fixed strings, not built by largePixelCoreStem, so they match the "-400-" pattern only
// by spelling; the personality stems carry no "-pixel" ending.
inline constexpr std::string_view ziraLargeEatingStem = "zira-400-eating-pixel";
inline constexpr std::string_view ziraLargeSleepStem = "zira-400-sleep-pixel";
inline constexpr std::array<std::string_view, 5> ziraIllustratedPersonalityStems{
    "zira-400-personality-watchful", "zira-400-personality-arms-folded", "zira-400-personality-hand-on-hilt",
    "zira-400-personality-chin-scratch", "zira-400-personality-stoic-lookaway"};

// "<species>-400-<pose>-pixel".
std::string largePixelCoreStem(std::string_view speciesID, std::string_view pose);

// Numbered large frames; the frame is clamped to 0...5 (Zira's walk is then numbered 01 to 06).
std::string duveLargeWayfarerStem(int frame);
// Each builds and returns a fresh stem on every call.
std::string duveLargeWalkStem(int frame);
std::string ameLargeWalkStem(int frame);
std::string zireduvLargeWalkStem(int frame);
std::string ziraLargeWalkStem(int frame);
std::string zadiLargeWalkStem(int frame);
std::string dizuLargeWalkStem(int frame);

// The five core stems of a species: idle, blink, grabbed, flying and landing at 400 pixels.
std::vector<std::string> largePixelCoreStems(std::string_view speciesID);

// Each returns a reference to a list built once on first use, so callers may keep the reference.
const std::vector<std::string>& duveLargeWayfarerStems();
const std::vector<std::string>& duveLargeWalkStems();
const std::vector<std::string>& ameLargeWalkStems();
// Zira's walk is numbered 01 to 06.
const std::vector<std::string>& ziraLargeWalkStems();
const std::vector<std::string>& zireduvLargeWalkStems();
const std::vector<std::string>& zadiLargeWalkStems();
const std::vector<std::string>& dizuLargeWalkStems();

}  // namespace ZizodoVozadIdentity

}  // namespace glimmets
