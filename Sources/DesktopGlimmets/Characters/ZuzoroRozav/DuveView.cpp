/*
 * Builds Duve's two renderers and the view that picks one of them. The placeholder draws a fixed
 * list of shapes coloured from a three-colour palette. The pixel-art renderer fills an Art record
 * with fixed stems, walk and action stem generators and the pose list, and is built with a
 * placeholder as its second argument. chooseRenderer passes four required stems to
 * makeArtOrPlaceholder. The default view constructor hands that renderer, and a blink built from
 * blinkTuning, to the two-argument constructor, which gives the shared view the menu beats of
 * Duve's manual roster.
 */
#include "DuveView.h"

#include "Rendering/SpriteStemNaming.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

PlaceholderDuveRenderer::Palette PlaceholderDuveRenderer::palette() {
    return {QColor::fromRgbF(0.12f, 0.14f, 0.22f), QColor::fromRgbF(0.72f, 0.18f, 0.2f),
            QColor::fromRgbF(0.75f, 0.62f, 0.35f)};
}

// The body comes first, so the sash, hat and eyes listed after it draw over it. The hat and eye
// ovals use fromY maxY with a negative dy, so they are placed from the body's maxY edge rather
// than its minY. The two eye ovals carry onlyWithOpenEyes and are skipped when the eyes are not
// open.
ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderDuveRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    const Palette colours = palette();
    return {28, 10, 8,
            {{.kind = Shape::Kind::body, .colour = colours.body},
             {.dx = -10, .dy = 8, .width = 20, .height = 18, .colour = colours.sash},
             {.kind = Shape::Kind::oval, .dx = -18, .fromY = Shape::FromY::maxY, .dy = -22, .width = 36, .height = 14,
              .colour = colours.hat},
             {.kind = Shape::Kind::oval, .dx = -8, .fromY = Shape::FromY::maxY, .dy = -30, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 3, .fromY = Shape::FromY::maxY, .dy = -30, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true}}};
}

const std::vector<std::string>& PixelArtDuveRenderer::poseNames() {
    // A function-local static, built once on the first call, so every call returns the same
    // vector. The order is the five fixed poses, then the walk frames from
    // numberedStems("duve-walk", 0, 3), then every action asset stem.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> stems{"duve-idle", "duve-idle-blink", "duve-grabbed", "duve-flying", "duve-landing"};
        for (auto& walk : numberedStems("duve-walk", 0, 3)) stems.push_back(walk);
        for (const auto& wayfarer : DuveActions::allAssetStems()) stems.push_back(wayfarer);
        return stems;
    }();
    return names;
}

PixelArtDuveRenderer::PixelArtDuveRenderer(std::string idleStem)
    : ZuzoroRozavPixelArtRenderer(
          [&] {
              // Only the default "duve-idle" stem gets the separate blink sprite and the large
              // walk and action stems. Any other idle stem blinks with its own sprite and leaves
              // both large stems unset.
              const bool usesLargeArt = idleStem == "duve-idle";
              Art art;
              art.speciesID = std::string(ZizodoVozadIdentity::duveSpeciesID);
              art.blinkStem = usesLargeArt ? "duve-idle-blink" : idleStem;
              art.idleStem = idleStem;
              art.grabbedStem = "duve-grabbed";
              art.flyingStem = "duve-flying";
              art.landingStem = "duve-landing";
              art.walkStem = [](int frame) { return numberedStem("duve-walk", frame); };
              // The base renderer passes the action as an int, so it is cast back to DuveAction
              // before its stem is looked up.
              art.actionStem = [](int action, int frame) { return stem(static_cast<DuveAction>(action), frame); };
              if (usesLargeArt) {
                  art.largeWalkStem = &ZizodoVozadIdentity::duveLargeWalkStem;
                  // Every action maps to the same large wayfarer frames; the action argument is
                  // ignored and only the frame number chooses the stem.
                  art.largeActionStem = [](int, int frame) { return ZizodoVozadIdentity::duveLargeWayfarerStem(frame); };
              }
              // Copies the shared static list into this renderer's Art.
              art.poseNames = poseNames();
              return art;
          }(),
          PlaceholderDuveRenderer()) {}

std::unique_ptr<ZuzoroRozavRenderer> DuveView::chooseRenderer() {
    // Art is used only when all four listed stems are present; walk and action stems are not part
    // of the test.
    return makeArtOrPlaceholder<PixelArtDuveRenderer, PlaceholderDuveRenderer>({"duve-idle", "duve-grabbed", "duve-flying", "duve-landing"});
}

DuveView::DuveView() : DuveView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

DuveView::DuveView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink)
    : ZuzoroRozavView(std::move(renderer), menuBeatsOf(DuveActions::manualRoster), std::move(blink)) {}

}  // namespace glimmets
