// Mopson's shipped art: every frame on his one 52 × 40 canvas standing on the bottom row, the props at two
// points an art pixel in their panels, and poses that read apart: the air and landing poses and every
// frame of a walk, clip or incident with an outline of its own.

#include "Characters/Mopson/MopsonFloorProp.h"
#include "Characters/Mopson/MopsonRenderer.h"
#include "Characters/Mopson/MopsonTuning.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

namespace glimmets {
namespace {

using namespace arttest;

std::string numbered(std::string_view prefix, int frame) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%02d", frame);
    return std::string(prefix) + suffix;
}

TEST(MopsonArt, EveryFrameIsOnTheCanvasStandingOnTheFloorAndThePropsFitTheirPanels) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    for (const std::string& stem : PixelArtMopsonRenderer::allStems()) {
        const QImage frame = fileImage(stem);
        ASSERT_FALSE(frame.isNull()) << stem;
        EXPECT_EQ(frame.size(), QSize(52, 40)) << stem;
        EXPECT_EQ(paintedBox(frame).bottom(), 39) << stem << " stands on the bottom row";
    }
    // The props fill their panels at 2 points an art pixel: 28 × 18 and 22 × 28.
    const MopsonTuning tuning;
    struct Prop {
        MopsonFloorPropKind kind;
        DesktopSize panel;
    };
    for (const Prop p : {Prop{MopsonFloorPropKind::dustBait, tuning.dustBaitSize},
                         Prop{MopsonFloorPropKind::wetFloorSign, tuning.wetFloorSignSize}}) {
        const QImage picture = fileImage(std::string(MopsonFloorProp::imageStem(p.kind)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width() * 2, p.panel.width);
        EXPECT_EQ(picture.height() * 2, p.panel.height);
    }
}

TEST(MopsonArt, PosesReadApart) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const auto outline = [](const std::string& stem) { return silhouette(fileImage(stem)); };
    const Silhouette idle = outline("mopson-idle");
    EXPECT_EQ(outline("mopson-idle-blink"), idle) << "the blink shares the idle's outline";
    for (const char* stem : {"mopson-grabbed", "mopson-flying", "mopson-landing"}) EXPECT_NE(outline(stem), idle) << stem;
    // Within each sequence no two frames share an outline.
    std::map<std::string, std::vector<std::string>> sequences;
    for (int frame = 0; frame < MopsonTuning::walkFrameCount; ++frame) {
        sequences["walk"].push_back(numbered("mopson-walk", frame));
    }
    for (MopsonActionClip clip : MopsonArt::allActionClips) {
        for (int frame = 0; frame < MopsonArt::actionClipFrameCount; ++frame) {
            sequences[std::string(MopsonArt::stemPrefix(clip))].push_back(numbered(MopsonArt::stemPrefix(clip), frame));
        }
    }
    for (MopsonIncidentKind kind : MopsonArt::allIncidentKinds) {
        for (int frame = 0; frame < MopsonArt::incidentFrameCount; ++frame) {
            sequences[std::string(MopsonArt::stemPrefix(kind))].push_back(numbered(MopsonArt::stemPrefix(kind), frame));
        }
    }
    for (const char* stem : {"mopson-duck-notice", "mopson-duck-grabbed", "mopson-duck-flying", "mopson-duck-squeak",
                             "mopson-duck-landing", "mopson-duck-idle", "mopson-duck-idle-blink"}) {
        sequences["duck"].push_back(stem);
    }
    for (const auto& [name, stems] : sequences) {
        for (std::size_t i = 0; i < stems.size(); ++i) {
            for (std::size_t j = i + 1; j < stems.size(); ++j) {
                EXPECT_NE(outline(stems[i]), outline(stems[j])) << stems[i] << " and " << stems[j];
            }
        }
    }
}

}  // namespace
}  // namespace glimmets
