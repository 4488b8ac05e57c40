// Biscuit's snoot: one row of eleven figures cut at the middle of its transparent gutters, then scaled
// to the idle body, centred on it and stood on its feet.

#include "SillyBillyClipTestSupport.h"

#include "Characters/SillyBillies/SillyBillyBeatSheets.h"

#include <map>
#include <vector>

using namespace sillybillytests;
namespace Beats = glimmets::SillyBillyBeatSheets;

namespace {

// A transparent sheet with the rectangles painted, rectangle i in colour i (alpha 255 unless given).
QImage sheetWith(QSize size, const std::vector<QRect>& rects, int alpha = 255) {
    QImage sheet(size, glimmets::PixelArt::workingFormat);
    sheet.fill(Qt::transparent);
    for (int index = 0; index < static_cast<int>(rects.size()); ++index) {
        QColor color = cellColor(index);
        color.setAlpha(alpha);
        const QRect& rect = rects[static_cast<std::size_t>(index)];
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) sheet.setPixelColor(x, y, color);
        }
    }
    return sheet;
}

// `count` figures `width` wide and `height` tall standing on the bottom row, with the given gutters.
std::vector<QRect> figures(int count, int width, int height, const std::vector<int>& gutters, int sheetHeight) {
    std::vector<QRect> rects;
    int x = 2;
    for (int i = 0; i < count; ++i) {
        rects.emplace_back(x, sheetHeight - height, width, height);
        x += width + gutters[static_cast<std::size_t>(i) % gutters.size()];
    }
    return rects;
}

int widthOf(const std::vector<QRect>& rects) { return rects.back().right() + 3; }

class BiscuitSnootFrames : public testing::Test {
protected:
    void SetUp() override { app = glimmets::testsupport::makeTestApplication(); }

    Beats::Fetch fetch() {
        return [this](const std::string& stem) -> std::optional<QImage> {
            auto found = art.find(stem);
            if (found == art.end()) return std::nullopt;
            return found->second;
        };
    }

    std::unique_ptr<QGuiApplication> app;
    std::map<std::string, QImage> art;
};

TEST_F(BiscuitSnootFrames, TheSheetCutsIntoElevenFramesOnlyWhenItHoldsElevenFiguresAtLeastEightyPixelsEachWay) {
    struct Case {
        const char* name;
        std::vector<QRect> rects;
        int sheetHeight;
        std::size_t frames;
    };
    const std::vector<int> uneven{3, 17, 1, 8};
    std::vector<QRect> withSpeck = figures(11, 84, 90, uneven, 100);
    withSpeck.emplace_back(withSpeck.back().right() + 6, 10, 79, 79);  // too narrow to be a figure
    std::vector<QRect> withStripe = figures(11, 84, 90, uneven, 100);
    withStripe.emplace_back(0, 0, 2000, 10);  // a row band too low to be one; it bridges every gutter
    const Case cases[] = {
        {"eleven figures, uneven gutters", figures(11, 84, 90, uneven, 100), 100, 11},
        {"a speck beside them", withSpeck, 100, 11},
        {"ten figures", figures(10, 84, 90, uneven, 100), 100, 0},
        {"twelve figures", figures(12, 84, 90, uneven, 100), 100, 0},
        {"figures 79 pixels wide", figures(11, 79, 90, uneven, 100), 100, 0},
        {"figures 79 pixels tall", figures(11, 84, 79, uneven, 100), 100, 0},
        {"a stripe over the gutters", withStripe, 100, 0},
    };
    for (const Case& c : cases) {
        art[Beats::biscuitSnootSheet] = sheetWith(QSize(widthOf(c.rects) + 20, c.sheetHeight), c.rects);
        EXPECT_EQ(Beats::makeSnootFrames(fetch()).size(), c.frames) << c.name;
    }
    art.erase(Beats::biscuitSnootSheet);
    EXPECT_TRUE(Beats::makeSnootFrames(fetch()).empty()) << "no sheet";
}

TEST_F(BiscuitSnootFrames, GuttersAreCutInTheMiddleAndOnlyAlphaEightOrMoreIsOpaque) {
    // Spans ending at 99 and starting at 110 are cut at 104; the row of one span covers the sheet.
    const QImage two = sheetWith(QSize(200, 90), {QRect(0, 0, 100, 90), QRect(110, 0, 90, 90)});
    const auto cells = Beats::gutterCells(two, 2, 1, Beats::biscuitMinimumSpan);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].size(), QSize(104, 90));
    EXPECT_EQ(cells[1].size(), QSize(96, 90));

    // A faint haze of alpha 7 in the gutter leaves it a gutter; alpha 8 bridges it.
    for (const auto& [alpha, count] : {std::pair{7, 2u}, std::pair{8, 1u}}) {
        QImage hazy = two;
        QColor haze(200, 200, 200, alpha);
        for (int x = 100; x < 110; ++x) hazy.setPixelColor(x, 45, haze);
        EXPECT_EQ(Beats::gutterCells(hazy, static_cast<int>(count), 1, Beats::biscuitMinimumSpan).size(), count)
            << "alpha " << alpha;
    }

    // Two bands of rows: the bottom one comes first.
    const QImage bands = sheetWith(QSize(100, 200), {QRect(0, 0, 100, 90), QRect(0, 110, 100, 90)});
    const auto stacked = Beats::gutterCells(bands, 1, 2, Beats::biscuitMinimumSpan);
    ASSERT_EQ(stacked.size(), 2u);
    EXPECT_EQ(stacked[0].pixelColor(50, 80), cellColor(1));
    EXPECT_EQ(stacked[1].pixelColor(50, 50), cellColor(0));
}

TEST_F(BiscuitSnootFrames, FramesAreScaledToTheIdleBodyCentredOnItAndStoodOnItsFeet) {
    // Idle: a body 200 pixels tall in columns 40…59 of a 120 × 210 canvas, its feet on row 204.
    art["sb-biscuit-idle"] = withBody(120, 210, QRect(40, 5, 20, 200));
    // Snoot figures 100 tall (half the idle's) on the sheet's bottom; the seventh reaches 10 higher.
    std::vector<QRect> rects = figures(11, 84, 100, {6, 12}, 130);
    rects[6].setTop(rects[6].top() - 10);
    art[Beats::biscuitSnootSheet] = sheetWith(QSize(widthOf(rects) + 4, 130), rects);

    const auto frames = Beats::makeSnootFrames(fetch());
    ASSERT_EQ(frames.size(), 11u);
    for (const QImage& frame : frames) EXPECT_EQ(frame.size(), frames.front().size());
    const QSize canvas = frames.front().size();
    const auto first = extentOf(frames.front());
    EXPECT_EQ(first.maxY - first.minY + 1, 200) << "drawn at twice its size";
    EXPECT_EQ(first.maxX - first.minX + 1, 168);
    EXPECT_EQ(first.maxY, canvas.height() - 1) << "the lowest foot on the last row";
    // The tall frame is 220 high: ten rows above the idle canvas, which grows by them at the top.
    const auto tall = extentOf(frames[6]);
    EXPECT_EQ(tall.maxY - tall.minY + 1, 220);
    EXPECT_EQ(tall.minY, 0);
    EXPECT_EQ(canvas.height(), 220);
    // Every frame's opaque centre over the idle's (column 49.5), moved by the 34 columns added on the left.
    EXPECT_EQ(canvas.width(), 34 + 120 + 14);
    for (const QImage& frame : frames) {
        const auto box = extentOf(frame);
        EXPECT_NEAR((box.minX + box.maxX) / 2.0, 49.5 + 34, 0.5);
    }
}

TEST_F(BiscuitSnootFrames, WithoutTheIdlePoseTheCellsStayAsCut) {
    const std::vector<QRect> rects = figures(11, 84, 90, {5}, 100);
    art[Beats::biscuitSnootSheet] = sheetWith(QSize(widthOf(rects), 100), rects);
    const auto cells = Beats::makeSnootFrames(fetch());
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells.front().height(), 100);
    EXPECT_EQ(cells.front().width(), 2 + 84 + 2) << "from the sheet's edge to the middle of the first gutter";

    // An idle pose with nothing painted cannot be measured: the cells again.
    art["sb-biscuit-idle"] = withBody(50, 50, QRect());
    EXPECT_EQ(Beats::makeSnootFrames(fetch()).front().size(), cells.front().size());
}

}  // namespace
