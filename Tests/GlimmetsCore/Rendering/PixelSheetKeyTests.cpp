#include "Rendering/PixelSheetKey.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

TEST(PixelSheetKey, ClassifiesKeyColours) {
    struct Case {
        int r, g, b;
        bool backdrop, fringe;
    };
    const Case cases[] = {
        {255, 0, 255, true, true},
        {230, 40, 230, true, true},    // rule 1 at its edges
        {229, 40, 230, true, true},    // rule 2
        {180, 40, 200, false, false},  // wig purple, although rule 2 would take it
        {170, 40, 80, false, false},   // balloon rubber, although rule 4 would take it
        {150, 30, 40, false, false},   // balloon rubber, second form
        {181, 24, 100, true, true},    // rule 3
        {180, 24, 100, true, true},    // not rule 3, but rule 4
        {141, 49, 131, true, true},    // rule 5
        {140, 49, 131, false, true},   // fringe only (r ≥ 101, close to b)
        {40, 10, 20, false, true},     // dark remnant
        {5, 0, 5, false, false},       // near-black stays
        {5, 0, 20, false, true},
        {120, 50, 60, false, true},    // third fringe rule
        {200, 200, 200, false, false},
        {0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelSheetKey::isBackdrop(c.r, c.g, c.b), c.backdrop) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(PixelSheetKey::isFringe(c.r, c.g, c.b), c.fringe) << c.r << "," << c.g << "," << c.b;
    }
    EXPECT_TRUE(PixelSheetKey::isCircusWigPurple(180, 40, 200));
    EXPECT_TRUE(PixelSheetKey::isBalloonRubber(170, 40, 80));
    EXPECT_TRUE(PixelSheetKey::isBalloonRubber(150, 30, 40));
}

TEST(PixelSheetKey, SpeciesHalos) {
    EXPECT_TRUE(PixelSheetKey::isMarmaladeEdgeHalo(160, 150, 150));
    EXPECT_FALSE(PixelSheetKey::isMarmaladeEdgeHalo(139, 139, 139));
    EXPECT_TRUE(PixelSheetKey::isMarmaladeEdgeHalo(200, 186, 182));
    EXPECT_FALSE(PixelSheetKey::isMarmaladeEdgeHalo(200, 185, 182));
    EXPECT_FALSE(PixelSheetKey::isMarmaladeEdgeHalo(160, 150, 141 - 1));

    EXPECT_TRUE(PixelSheetKey::isParatrooperEdgeHalo(255, 0, 255));  // backdrop
    EXPECT_TRUE(PixelSheetKey::isParatrooperEdgeHalo(30, 40, 5));    // dark red halo
    EXPECT_TRUE(PixelSheetKey::isParatrooperEdgeHalo(170, 40, 80));  // halo even where the colour is protected
    EXPECT_TRUE(PixelSheetKey::isParatrooperEdgeHalo(90, 30, 100));
    EXPECT_FALSE(PixelSheetKey::isParatrooperEdgeHalo(30, 41, 5));
    EXPECT_FALSE(PixelSheetKey::isParatrooperEdgeHalo(200, 200, 200));
}

TEST(PixelSheetKey, BufferScanCoversWholePixelsOnly) {
    std::vector<std::uint8_t> sheet(4 * 3, 0);
    EXPECT_FALSE(PixelSheetKey::bufferContainsBackdrop(sheet, sheet.size()));
    sheet[8] = 255, sheet[10] = 255;  // third pixel magenta
    EXPECT_TRUE(PixelSheetKey::bufferContainsBackdrop(sheet, sheet.size()));
    EXPECT_FALSE(PixelSheetKey::bufferContainsBackdrop(sheet, 11));  // the third pixel is partial
    EXPECT_FALSE(PixelSheetKey::bufferContainsBackdrop(sheet, 0));
    EXPECT_FALSE(PixelSheetKey::bufferContainsBackdrop(std::span(sheet).first(8), 100));  // count beyond the buffer

    const std::vector<std::uint8_t> sevenBytes{0, 0, 0, 0, 255, 0, 255};
    EXPECT_FALSE(PixelSheetKey::bufferContainsBackdrop(sevenBytes, 7));
    const std::vector<std::uint8_t> firstIsBackdrop{255, 0, 255, 0, 0, 0, 0};
    EXPECT_TRUE(PixelSheetKey::bufferContainsBackdrop(firstIsBackdrop, 7));
}
