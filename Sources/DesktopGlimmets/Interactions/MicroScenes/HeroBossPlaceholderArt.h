#pragma once

#include "Interactions/MicroScenes/HeroBossMicroSceneTimeline.h"

#include <QImage>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// The hero-versus-boss fight's art, drawn in code once when made: a stick-figure drawing of every pose
// for each fighter (88 × 104) and three frames each of the ordinary (90 × 80) and the final (150 × 120)
// hit effect. Main thread only.
class HeroBossPlaceholderArt {
public:
    enum class Role { hero, boss };
    static constexpr QSize actorSize{88, 104};
    static constexpr QSize smallImpactSize{90, 80};
    static constexpr QSize finalImpactSize{150, 120};

    HeroBossPlaceholderArt();

    // The frame stored under the pose's name, else the "idle" one.
    const QImage& heroImage(HeroBossMicroScenePose pose) const;
    const QImage& bossImage(HeroBossMicroScenePose pose) const;
    // None without a frame index or for `none`; the index is clamped to 0 … 2.
    const QImage* effectImage(HeroBossMicroSceneImpact impact, std::optional<int> frameIndex) const;

    // The recipes, drawn y-up with antialiasing off.
    static QImage actorImage(Role role, HeroBossMicroScenePose pose);
    static QImage impactImage(int frame, bool final);

    std::map<std::string, QImage, std::less<>> heroFrames;
    std::map<std::string, QImage, std::less<>> bossFrames;
    std::array<QImage, 3> smallImpactFrames;
    std::array<QImage, 3> finalImpactFrames;
};

}  // namespace glimmets
