// The application's icon: the drawn Glimmet from the bundle at every size the install puts into the
// desktop's icon theme, used by the tray and the windows; the "DG" tile only where the art is missing.

#include "App/GlimmetAppIcon.h"
#include "App/GlimmetStatusItem.h"
#include "../Characters/ShippedArtTestSupport.h"
#include "../Runtime/Catalog/CatalogTestSupport.h"
#include "TemporaryDirectory.h"

#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

// Both SetUp and TearDown point the art back at the shipped bundle, so the test that switches to
// an empty bundle root cannot leak into the next test.
class GlimmetAppIconTest : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        arttest::useShippedBundle();
    }
    void TearDown() override { arttest::useShippedBundle(); }
};

// Collects the distinct colours of all non-transparent pixels; comparing these sets tells the
// drawn art apart from the fallback tile without needing equal sizes.
std::set<QRgb> colours(const QImage& image) {
    std::set<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) found.insert(image.pixel(x, y));
        }
    }
    return found;
}

// For each listed size the bundle file must exist, be exactly size by size, be painted across at
// least half its width (16 pixels for 32) and hold only fully clear or fully opaque pixels.
TEST_F(GlimmetAppIconTest, TheBundleShipsEverySizeAsCrispSquarePixelArt) {
    for (int size : GlimmetAppIcon::sizes) {
        const std::string stem = GlimmetAppIcon::stem(size);
        const QImage image = arttest::fileImage(stem);
        ASSERT_FALSE(image.isNull()) << stem << " is not in the bundle";
        EXPECT_EQ(image.size(), QSize(size, size)) << stem;
        const QRect box = arttest::paintedBox(image);
        EXPECT_GE(box.width(), size / 2) << stem << " is mostly empty";
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                ASSERT_TRUE(alpha == 0 || alpha == 255) << stem << " has a soft pixel at " << x << "," << y;
            }
        }
    }
}

TEST_F(GlimmetAppIconTest, TheIconOffersEveryDrawnSizeAndIsNotTheFallbackTile) {
    const QIcon icon = GlimmetAppIcon::icon();
    std::set<int> offered;
    for (const QSize& size : icon.availableSizes()) offered.insert(size.width());
    // The offered widths must equal the list exactly: a missing size or an extra one both fail.
    EXPECT_EQ(offered, std::set<int>(GlimmetAppIcon::sizes.begin(), GlimmetAppIcon::sizes.end()));
    // Converted to ARGB32 so the pixels can be compared directly with the file image.
    const QImage drawn = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn, arttest::fileImage(GlimmetAppIcon::stem(32)));
    const QImage tile = GlimmetStatusItem::drawnIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    // Different colour sets show the icon is not the status item's drawn tile.
    EXPECT_NE(colours(drawn), colours(tile));
}

TEST_F(GlimmetAppIconTest, WithoutTheArtTheTrayKeepsItsDrawnTitleTile) {
    testsupport::TemporaryDirectory empty;
    // An empty bundle root leaves no art, so the icon must fall back to the same tile the tray
    // draws.
    ModulePNG::useBundleRoot(empty.path());
    const QIcon icon = GlimmetAppIcon::icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage(), GlimmetStatusItem::drawnIcon().pixmap(QSize(32, 32)).toImage());
}

// The install rules put these same sizes into hicolor; the two lists must not drift apart.
TEST(GlimmetAppIconInstall, TheInstallRulesInstallEveryDrawnSize) {
    QFile rules(GLIMMETS_SOURCE_DIR "/cmake/GlimmetsInstall.cmake");
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly | QIODevice::Text));
    // Reads the numbers from the cmake set() line; a line "set(GLIMMETS_ICON_SIZES 16 32)" would
    // give {16, 32}, and since whole vectors are compared, the order must match too.
    const auto match = QRegularExpression(R"(set\(GLIMMETS_ICON_SIZES ([0-9 ]+)\))").match(QString::fromUtf8(rules.readAll()));
    ASSERT_TRUE(match.hasMatch());
    std::vector<int> installed;
    for (const QString& size : match.captured(1).split(' ', Qt::SkipEmptyParts)) installed.push_back(size.toInt());
    EXPECT_EQ(installed, std::vector<int>(GlimmetAppIcon::sizes.begin(), GlimmetAppIcon::sizes.end()));
}

}  // namespace
}  // namespace glimmets
