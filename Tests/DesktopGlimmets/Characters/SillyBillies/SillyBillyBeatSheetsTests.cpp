// Earl's, Plonk's and Tippy's beat sheets: cut in the middle of uneven gutters, bottom band first,
// then normalised against the idle pose each goat's own way.

#include "SillyBillyClipTestSupport.h"

#include "Characters/SillyBillies/SillyBillyBeatSheets.h"

#include <map>
#include <vector>

using namespace sillybillytests;
namespace Beats = glimmets::SillyBillyBeatSheets;
using Interval = Beats::Interval;

namespace {

// Frame rectangles of a 4 × 2 sheet: the top band first, each band left to right.
std::vector<QRect> frameRects(const std::vector<int>& columnStarts, int frameWidth, const std::vector<int>& bandTops,
                              int frameHeight) {
    // Rectangles go band by band from the top, each band left to right, so index i is the i-th
    // painted frame.
    std::vector<QRect> rects;
    for (int top : bandTops) {
        for (int left : columnStarts) rects.emplace_back(left, top, frameWidth, frameHeight);
    }
    return rects;
}

// Frame i painted in colour i; `heights` can shorten a frame from the top (its feet stay).
QImage paintedSheet(QSize size, const std::vector<QRect>& frames, std::map<int, int> heights = {}) {
    QImage sheet(size, glimmets::PixelArt::workingFormat);
    sheet.fill(Qt::transparent);
    for (int index = 0; index < static_cast<int>(frames.size()); ++index) {
        QRect rect = frames[static_cast<std::size_t>(index)];
        // Shortening moves only the top edge down, so the frame's bottom row, its feet, stays.
        if (auto height = heights.find(index); height != heights.end()) rect.setTop(rect.bottom() - height->second + 1);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) sheet.setPixelColor(x, y, cellColor(index));
        }
    }
    return sheet;
}

// Which painted frame a cell shows: the colour at the middle of its body.
int frameShown(const QImage& cell) {
    const auto box = extentOf(cell);
    // The bottom row of the opaque box is sampled because shortened frames keep their feet there.
    // Colours outside the first eight give -1.
    const QColor color = cell.pixelColor((box.minX + box.maxX) / 2, box.maxY);
    for (int index = 0; index < 8; ++index) {
        if (cellColor(index) == color) return index;
    }
    return -1;
}

class SillyBillyBeatSheets : public testing::Test {
protected:
    void SetUp() override { app = glimmets::testsupport::makeTestApplication(); }

    Beats::Fetch fetch() {
        return [this](const std::string& stem) -> std::optional<QImage> {
            auto found = art.find(stem);
            if (found == art.end()) return std::nullopt;
            return found->second;
        };
    }
    // The same 4 × 2 sheet under the three goats' names.
    void putSheet(const QImage& sheet) {
        // One sheet under all three stems, so each goat's maker reads the same input.
        for (const char* stem : {Beats::earlGrumpySheet, Beats::plonkScratchSheet, Beats::tippyVirazeSheet}) art[stem] = sheet;
    }
    void putIdle(const QImage& idle) {
        for (const char* stem : {"sb-earl-idle", "sb-plonk-idle", "sb-tippy-idle"}) art[stem] = idle;
    }

    std::unique_ptr<QGuiApplication> app;
    std::map<std::string, QImage> art;
};

// Frames 40 wide between gutters of 4 (cut points 42, 86, 130), bands of 80 rows between gutters of 4.
const std::vector<QRect> tallFrames = frameRects({1, 45, 89, 133}, 40, {1, 85}, 80);
// 174 × 166 leaves one free column and row past the last frame at 173 and 165.
const QSize tallSheet{174, 166};

}  // namespace

TEST_F(SillyBillyBeatSheets, CutPointsLieInTheMiddleOfEachGap) {
    struct Case {
        std::vector<Interval> spans;
        int limit;
        std::vector<Interval> cells;
    };
    const std::vector<Case> cases{
        {{{0, 39}, {43, 82}, {94, 133}, {139, 178}}, 181, {{0, 41}, {41, 88}, {88, 136}, {136, 181}}},
        {{{5, 20}}, 30, {{0, 30}}},
        {{}, 30, {}},
    };
    for (const auto& test : cases) EXPECT_EQ(Beats::cuts(test.spans, test.limit), test.cells);
}

TEST_F(SillyBillyBeatSheets, UnevenGuttersAreCutMidGutterBottomBandFirst) {
    // Gutters of 3, 11 and 5 columns; bands of 45 rows 6 rows apart.
    const auto frames = frameRects({0, 43, 94, 139}, 40, {1, 52}, 45);
    const QImage sheet = paintedSheet({181, 99}, frames);
    const auto cells = Beats::gutterCells(sheet, 4, 2, Beats::earlAndTippyMinimumSpan);
    ASSERT_EQ(cells.size(), 8u);
    const std::vector<int> widths{41, 47, 48, 45};
    for (int index = 0; index < 8; ++index) {
        const QImage& cell = cells[static_cast<std::size_t>(index)];
        EXPECT_EQ(cell.width(), widths[static_cast<std::size_t>(index % 4)]) << index;
        EXPECT_EQ(cell.height(), index < 4 ? 49 : 50) << index;
        // Painted frames 4 to 7 are the bottom band.
        EXPECT_EQ(frameShown(cell), index < 4 ? index + 4 : index - 4) << index;
    }
    // Cell 0 is the bottom band's first column, copied from row 50 down.
    EXPECT_EQ(cells[0], sheet.copy(0, 50, 41, 49));
}

TEST_F(SillyBillyBeatSheets, SpecksAndMisfitGridsAreTreatedByEachGoatsMinimumSpan) {
    // A 30-column gutter with a 20-column speck in it.
    auto frames = frameRects({0, 70, 114, 158}, 40, {0, 44}, 40);
    // The speck fills columns 45 to 64 inside the 30-column gap between 40 and 69. Ignoring it
    // puts Earl's cut at (39 + 70) / 2 = 54, the width checked below.
    frames.emplace_back(45, 60, 20, 4);
    putSheet(paintedSheet({198, 84}, frames));
    const auto earl = Beats::gutterCells(art[Beats::earlGrumpySheet], 4, 2, Beats::earlAndTippyMinimumSpan);
    ASSERT_EQ(earl.size(), 8u);
    EXPECT_EQ(earl[0].width(), 54) << "the speck moves no cut";
    EXPECT_EQ(Beats::gutterCells(art[Beats::plonkScratchSheet], 4, 2, Beats::plonkMinimumSpan).size(), 0u)
        << "for Plonk the speck is a fifth column";
    EXPECT_TRUE(Beats::makeScratchFrames(fetch()).empty());
    EXPECT_EQ(Beats::makeVirazeFrames(fetch()).size(), 8u);

    // Three columns where four were asked for.
    putSheet(paintedSheet({130, 84}, frameRects({0, 45, 90}, 40, {0, 44}, 40)));
    EXPECT_TRUE(Beats::gutterCells(art[Beats::earlGrumpySheet], 4, 2, Beats::earlAndTippyMinimumSpan).empty());
    EXPECT_TRUE(Beats::makeGrumpyFrames(fetch()).empty());
    EXPECT_TRUE(Beats::makeVirazeFrames(fetch()).empty());
    art.clear();
    EXPECT_TRUE(Beats::makeGrumpyFrames(fetch()).empty()) << "no sheet";
}

TEST_F(SillyBillyBeatSheets, EarlHalvesAgainstTwiceTheIdleHeightAndStandsOnItsBaseline) {
    putSheet(paintedSheet(tallSheet, tallFrames));
    art["sb-earl-idle"] = withBody(60, 50, QRect(10, 9, 20, 40));
    const auto frames = Beats::makeGrumpyFrames(fetch());
    ASSERT_EQ(frames.size(), 8u);
    for (int index = 0; index < 8; ++index) {
        const auto& frame = frames[static_cast<std::size_t>(index)];
        EXPECT_EQ(frame.size(), QSize(60, 50)) << index;
        EXPECT_EQ(extentOf(frame), (BodyExtent{60, 50, 10, 9, 29, 48})) << index;
    }
    EXPECT_EQ(frameShown(frames[0]), 4) << "still bottom band first";
}

TEST_F(SillyBillyBeatSheets, TippyScalesByTheSeventhCellAndKeepsItsHop) {
    // Every frame 40 rows tall but the seventh (top band, third column), which is 80.
    std::map<int, int> heights;
    for (int index = 0; index < 8; ++index) {
        if (index != 2) heights[index] = 40;
    }
    putSheet(paintedSheet(tallSheet, tallFrames, heights));
    art["sb-tippy-idle"] = withBody(60, 50, QRect(10, 9, 20, 40));
    const auto frames = Beats::makeVirazeFrames(fetch());
    ASSERT_EQ(frames.size(), 8u);
    const auto seventh = extentOf(frames[6]);
    EXPECT_EQ(seventh.maxY - seventh.minY + 1, 40) << "the reference matches the idle body";
    EXPECT_EQ(seventh.maxY, 49) << "the lowest foot of the set on the last row";
    const auto first = extentOf(frames[0]);
    EXPECT_EQ(first.maxY - first.minY + 1, 20);
    EXPECT_EQ(first.maxY, 39) << "a shorter band keeps its offset";
    EXPECT_EQ(first.minX, 10) << "hooves centred on the idle hooves";
}

TEST_F(SillyBillyBeatSheets, PlonkCutsOffWhatEarlAndTippyMakeRoomFor) {
    putSheet(paintedSheet(tallSheet, tallFrames));
    // A 10 × 80 idle body against 40 × 80 frames means scale 1. Plonk clips each frame to the
    // 30-column idle canvas, while Earl and Tippy grow theirs to 40, 5 columns on each side.
    putIdle(withBody(30, 90, QRect(10, 5, 10, 80)));  // as tall as the frames, a quarter as wide
    const auto plonk = Beats::makeScratchFrames(fetch());
    ASSERT_EQ(plonk.size(), 8u);
    for (const auto& frame : plonk) {
        EXPECT_EQ(frame.size(), QSize(30, 90));
        EXPECT_EQ(extentOf(frame), (BodyExtent{30, 90, 0, 5, 29, 84})) << "clipped at the idle canvas";
    }
    for (const auto& frames : {Beats::makeGrumpyFrames(fetch()), Beats::makeVirazeFrames(fetch())}) {
        ASSERT_EQ(frames.size(), 8u);
        for (const auto& frame : frames) {
            EXPECT_EQ(frame.width(), 40) << "the canvas grows 5 columns each side";
            const auto box = extentOf(frame);
            EXPECT_EQ(box.maxX - box.minX + 1, 40) << "nothing cut off";
        }
    }
}

TEST_F(SillyBillyBeatSheets, WithoutIdleOrMeasurableFramesTheCutCellsStand) {
    putSheet(paintedSheet(tallSheet, tallFrames));
    const auto cells = Beats::gutterCells(art[Beats::earlGrumpySheet], 4, 2, Beats::earlAndTippyMinimumSpan);
    // With no idle pose every maker returns the raw gutter cells unchanged.
    EXPECT_EQ(Beats::makeGrumpyFrames(fetch()), cells);
    EXPECT_EQ(Beats::makeScratchFrames(fetch()), cells);
    EXPECT_EQ(Beats::makeVirazeFrames(fetch()), cells);

    // A faint frame (alpha 60) is cut but cannot be measured: Plonk only loses it.
    QImage faintFrame = paintedSheet(tallSheet, tallFrames);
    for (int y = tallFrames[1].top(); y <= tallFrames[1].bottom(); ++y) {
        // Painted frame 1 is repainted at alpha 60, opaque enough to be cut but not to be
        // measured.
        for (int x = tallFrames[1].left(); x <= tallFrames[1].right(); ++x) faintFrame.setPixelColor(x, y, QColor(90, 90, 90, 60));
    }
    putSheet(faintFrame);
    putIdle(withBody(60, 90, QRect(10, 5, 40, 80)));
    EXPECT_EQ(Beats::makeScratchFrames(fetch()).size(), 7u);
    EXPECT_EQ(Beats::makeGrumpyFrames(fetch()).size(), 8u);
}

TEST_F(SillyBillyBeatSheets, AnchorsMeasureMeanColumnAndHooves) {
    // The back fills rows 0 to 9 across all 20 columns. The legs in columns 4, 5, 12 and 13 fill
    // rows 12 to 19, so their mean column is (4 + 5 + 12 + 13) / 4 = 8.5.
    QImage image = withBody(20, 20, QRect(0, 0, 20, 10));  // a wide back
    for (int y = 12; y < 20; ++y) {
        for (int x : {4, 5, 12, 13}) image.setPixelColor(x, y, Qt::darkRed);  // two legs
    }
    EXPECT_EQ(Beats::hoofCenterX(image, 19), 8.5) << "only the eight rows up to the feet";
    EXPECT_EQ(Beats::hoofCenterX(image, 40), 8.5) << "a feet row below the image is its last row";
    EXPECT_EQ(Beats::hoofCenterX(image, -1), std::nullopt);
    EXPECT_EQ(Beats::hoofCenterX(withBody(4, 4, QRect()), 3), std::nullopt);
    // Opaque columns 2 to 5 at threshold 128 give (2 + 5) / 2 = 3.5.
    EXPECT_DOUBLE_EQ(*Beats::opaqueCenterX(withBody(10, 4, QRect(2, 0, 4, 4)), 128), 3.5);
    EXPECT_EQ(Beats::opaqueCenterX(withBody(10, 4, QRect()), 128), std::nullopt);
    EXPECT_EQ(Beats::nearestImage(image, 0.9, 10), std::nullopt);
    EXPECT_EQ(Beats::nearestImage(image, 10.7, 10.2)->size(), QSize(10, 10));
}
