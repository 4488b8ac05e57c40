/*
 * Collects every sprite stem a personality penguin may draw: the idle and blink images, its state
 * and walk stems, an optional grabbed alternate and its personality poses. It then adds a
 * window-peek stem for each pose and expression.
 */
#include "Characters/RezorErarovud/PersonalityPenguinArtStems.h"

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

std::vector<std::string> personalityPenguinArtStems(const PersonalityPenguinArt& art) {
    std::vector<std::string> stems{art.idle, art.idleBlink};
    const auto states = art.stateStems();
    stems.insert(stems.end(), states.begin(), states.end());
    // Frames run from 0 to walkFrames - 1; for walkFrames 4 that is 0 to 3.
    const auto walk = numberedStems(art.walk, 0, art.walkFrames - 1);
    stems.insert(stems.end(), walk.begin(), walk.end());
    if (!art.grabbedAlternate.empty()) stems.push_back(art.grabbedAlternate);
    if (art.poses) {
        const auto personality = personalityPoseAssetStems(art.poses->definitions);
        stems.insert(stems.end(), personality.begin(), personality.end());
    }
    // Each peek pose adds five expression stems, or only the rest stem when the art has no peek
    // expressions.
    for (auto pose : allWindowPeekPoses) {
        for (auto face : {WindowPeekExpression::rest, WindowPeekExpression::blink, WindowPeekExpression::bored,
                          WindowPeekExpression::sleep, WindowPeekExpression::lookingUp}) {
            stems.push_back(art.peekStem(pose, face));
            // Without faces one image stands for every expression.
            if (!art.peekExpressions) break;
        }
    }
    return stems;
}

}  // namespace glimmets
