/*
 * Builds Zira's drawing: placeholder shapes, the pixel-art description that maps her states and
 * beats to sprite stems, and the view that picks pixel art or the placeholder. Large art is looked
 * up by beat first, then by the older large pose names, with the small walk frames as the walking
 * fallback; small stems carry no "-400-". The stem lists are built once in function-local statics
 * and shared.
 */
#include "ZiraView.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <algorithm>

namespace glimmets {

namespace {

constexpr std::string_view species = ZizodoVozadIdentity::ziraSpeciesID;

// A beat's large stem: eating and sleep have their own, any other beat indexes the illustrated
// personality list directly, and an index outside it gives an empty stem; the frame plays no part.
std::string largeActionStem(int action, int) {
    const auto beat = static_cast<ZiraAction>(action);
    switch (beat) {
    case ZiraAction::eating:
        return std::string(ZizodoVozadIdentity::ziraLargeEatingStem);
    case ZiraAction::sleep:
        return std::string(ZizodoVozadIdentity::ziraLargeSleepStem);
    default:
        break;
    }
    const auto& personalities = ZizodoVozadIdentity::ziraIllustratedPersonalityStems;
    return action >= 0 && action < static_cast<int>(personalities.size())
               ? std::string(personalities[static_cast<std::size_t>(action)])
               : std::string();
}

// The older names of the large core poses, and the small walk frames scaled as smoothly.
std::string largeFallbackStem(const ZuzoroRozavPresentation& p) {
    // Idle with eyes closed gives "zira-400-blink" and with eyes open "zira-400-idle"; states not
    // listed give an empty stem.
    const std::string large = std::string(species) + "-400-";
    switch (p.state) {
    case ZuzoroRozavState::idle:
        return large + (p.eyesClosed ? "blink" : "idle");
    case ZuzoroRozavState::grabbed:
        return large + "grabbed";
    case ZuzoroRozavState::flying:
        return large + "flying";
    case ZuzoroRozavState::landing:
        return large + "landing";
    case ZuzoroRozavState::walking:
        // The frame is clamped first, so a walkFrame of -1 uses "zira-walk-01" instead of reading
        // before the list.
        return PixelArtZiraRenderer::walkStems()[static_cast<std::size_t>(
            std::clamp(p.walkFrame, 0, ZuzoroRozavTuning::walkFrameCount - 1))];
    default:
        return {};
    }
}

ZuzoroRozavPixelArtRenderer::Art ziraArt() {
    ZuzoroRozavPixelArtRenderer::Art art;
    art.speciesID = std::string(species);
    art.idleStem = "zira-idle";
    art.blinkStem = "zira-idle-blink";
    art.grabbedStem = "zira-grabbed";
    // Out-of-range grabbed frames snap to the nearest real one, so -2 gives frame 0.
    art.grabbedFrameStem = [](int frame) {
        return numberedStem("zira-grabbed", std::clamp(frame, 0, ZiraTuning::grabbedFrameCount - 1));
    };
    art.flyingStem = "zira-flying";
    art.landingStem = "zira-landing";
    art.walkStem = [](int frame) { return PixelArtZiraRenderer::walkStems()[static_cast<std::size_t>(frame)]; };
    art.actionStem = [](int action, int) { return std::string(stem(static_cast<ZiraAction>(action))); };
    art.largeWalkStem = &ZizodoVozadIdentity::ziraLargeWalkStem;
    art.largeActionStem = &largeActionStem;
    art.largeFallbackStem = &largeFallbackStem;
    art.poseNames = PixelArtZiraRenderer::poseNames();
    return art;
}

}  // namespace

ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderZiraRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    return {28, 10, 8,
            {{.kind = Shape::Kind::body, .colour = QColor::fromRgbF(0.55f, 0.38f, 0.28f)},
             {.kind = Shape::Kind::oval, .fromX = Shape::FromX::maxX, .dx = -28, .fromY = Shape::FromY::midY, .dy = 8,
              .width = 22, .height = 18, .colour = QColor::fromRgbF(0.72f, 0.18f, 0.2f)},
             {.kind = Shape::Kind::oval, .dx = -16, .fromY = Shape::FromY::maxY, .dy = -28, .width = 32, .height = 22,
              .colour = QColor::fromRgbF(0.15f, 0.12f, 0.1f)},
             {.kind = Shape::Kind::oval, .dx = -6, .fromY = Shape::FromY::maxY, .dy = -34, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 4, .fromY = Shape::FromY::maxY, .dy = -34, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true}}};
}

// Built on first call and kept for the program's life, so the returned reference stays valid.
const std::vector<std::string>& PixelArtZiraRenderer::walkStems() {
    static const auto stems = numberedStems("zira-walk", 1, ZuzoroRozavTuning::walkFrameCount);
    return stems;
}

const std::vector<std::string>& PixelArtZiraRenderer::poseNames() {
    static const std::vector<std::string> names = [] {
        // Order matters: the first decodable name sets the shared canvas, so idle comes before the
        // grabbed frames, flying and landing.
        std::vector<std::string> stems{"zira-idle", "zira-idle-blink", "zira-grabbed"};
        for (auto& frame : numberedStems("zira-grabbed", 0, ZiraTuning::grabbedFrameCount - 1)) stems.push_back(frame);
        stems.push_back("zira-flying");
        stems.push_back("zira-landing");
        return stems;
    }();
    return names;
}

PixelArtZiraRenderer::PixelArtZiraRenderer() : ZuzoroRozavPixelArtRenderer(ziraArt(), PlaceholderZiraRenderer()) {}

// Only these four core stems decide between art and placeholder; walk and beat sprites play no
// part in the choice.
std::unique_ptr<ZuzoroRozavRenderer> ZiraView::chooseRenderer() {
    return makeArtOrPlaceholder<PixelArtZiraRenderer, PlaceholderZiraRenderer>({"zira-idle", "zira-grabbed", "zira-flying", "zira-landing"});
}

ZiraView::ZiraView() : ZiraView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

// The setup is passed inline here rather than through a setup() as Zadi and Zireduv do: beats from
// the manual roster, the food item, and the watchful beat at frame 0 as the starting pose.
ZiraView::ZiraView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink)
    : ZuzoroRozavView(std::move(renderer), menuBeatsOf(ZiraActions::manualRoster), std::move(blink),
                      {{GlimmetWorldObjectKind::food, "Place Food"}},
                      {.action = static_cast<int>(ZiraAction::watchful), .actionFrame = 0}) {}

}  // namespace glimmets
