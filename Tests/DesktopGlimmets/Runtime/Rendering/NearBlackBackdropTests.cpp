/*
 * Tests `NearBlackBackdrop::punched`, which makes near-black pixels transparent where they connect
 * to the image border through other such pixels. Dark pixels enclosed by lighter art keep their
 * colour. Each picture is built from rows of letters, and `alphaMap` reads the result back the
 * same way.
 */
#include "Runtime/Rendering/NearBlackBackdrop.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

// Rows of a picture: 'k' backdrop (near black), 'x' black of 0, 'L' a light hull, 'w' dark glass
// (17, 17, 17), 'c' a pixel already clear, '.' a dark grey just too bright (18, 0, 0).
QImage picture(const std::vector<std::string>& rows) {
    // The width comes from the first row, so every row must be at least as long.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[std::size_t(y)][std::size_t(x)];
            const QColor colour = c == 'k' ? QColor(11, 12, 14) : c == 'x' ? QColor(0, 0, 0)
                                 : c == 'L' ? QColor(140, 150, 140) : c == 'w' ? QColor(17, 17, 17)
                                 : c == 'c' ? QColor(0, 0, 0, 0) : QColor(18, 0, 0);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

// '_' for alpha 0 and '#' for anything else, so partial alpha reads as kept.
std::vector<std::string> alphaMap(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) row += qAlpha(image.pixel(x, y)) == 0 ? '_' : '#';
        rows.push_back(row);
    }
    return rows;
}

// In this picture the '.' pixels at (6, 3) and (6, 4) are too bright to clear, so they stay and
// hide nothing. The border-touching black 'x' at (7, 4) is cleared. The 'c' at the bottom left
// stays clear.
TEST(NearBlackBackdrop, ClearsOnlyTheDarkConnectedToTheBorder) {
    const QImage art = picture({
        "kkkkkkkk",
        "kLLLLLkk",
        "kLwwxLkk",
        "kLLLLL.k",
        "kkkkkL.x",
        "cxkkkLLk",
    });
    const std::optional<QImage> punched = NearBlackBackdrop::punched(art);
    ASSERT_TRUE(punched);
    EXPECT_EQ(punched->size(), art.size());
    EXPECT_EQ(alphaMap(*punched), (std::vector<std::string>{
                                       "________",
                                       "_#####__",
                                       "_#####__",
                                       "_######_",
                                       "_____##_",
                                       "_____##_",
                                   }));
    // The enclosed glass keeps its colour.
    EXPECT_EQ(QColor(punched->pixel(2, 2)), QColor(17, 17, 17));
    // Pure black enclosed by the hull is kept like the dark glass at (2, 2).
    EXPECT_EQ(QColor(punched->pixel(4, 2)), QColor(0, 0, 0));
}

// A null image and a zero-width image give no result. A single backdrop pixel lies on the border,
// so it is cleared.
TEST(NearBlackBackdrop, AnImageWithoutPixelsHasNone) {
    EXPECT_FALSE(NearBlackBackdrop::punched(QImage()));
    EXPECT_FALSE(NearBlackBackdrop::punched(QImage(0, 5, QImage::Format_ARGB32)));
    const std::optional<QImage> one = NearBlackBackdrop::punched(picture({"k"}));
    ASSERT_TRUE(one);
    EXPECT_EQ(qAlpha(one->pixel(0, 0)), 0);
}

}  // namespace
}  // namespace glimmets
