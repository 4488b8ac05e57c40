/*
 * Checks the rows the resize menu builds from a profile and the current scale: presets, a
 * separator, a custom entry and a reset entry, with the preset matching the scale ticked and the
 * reset entry disabled when it would change nothing. Also checks the rounding of the percent label
 * and which optional values count as a preset scale.
 */
#include "Hosting/GlimmetUserResizeMenuModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;
using EntryKind = GlimmetSizeMenuEntry::Kind;

namespace {
// Gathers the titles so one comparison pins the whole row order, separator included.
std::vector<std::string> titles(const std::vector<GlimmetSizeMenuEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.title);
    return out;
}
}  // namespace

TEST(GlimmetUserResizeMenuModel, StandardProfileOffersOneXAndTwoXWithTwoXAtOnePointTwoFive) {
    const auto rows = GlimmetUserResizeMenuModel::entries(GlimmetResizeProfile::standard(), 1.25);
    EXPECT_EQ(titles(rows), (std::vector<std::string>{"1\u00d7", "2\u00d7", "", "Custom\u2026", "Reset to 1\u00d7"}));
    EXPECT_EQ(rows[0], (GlimmetSizeMenuEntry{EntryKind::preset, "1\u00d7", 1.0, false, true}));
    // The "2×" preset carries 1.25, the current scale, so it alone is ticked; the reset to 1×
    // stays enabled because 1.25 differs from 1.
    EXPECT_EQ(rows[1], (GlimmetSizeMenuEntry{EntryKind::preset, "2\u00d7", 1.25, true, true}));
    EXPECT_EQ(rows[2].kind, EntryKind::separator);
    EXPECT_EQ(rows[3].kind, EntryKind::custom);
    EXPECT_EQ(rows[4], (GlimmetSizeMenuEntry{EntryKind::reset, "Reset to 1\u00d7", 1.0, false, true}));
}

TEST(GlimmetUserResizeMenuModel, DeskToyProfileOffersNamedSteps) {
    // 2.004 counts as the recommended 2.0, so that row is ticked and the reset disabled, while
    // 1.006 in the next test ticks nothing: the tolerance lies between 0.004 and 0.006.
    const auto rows = GlimmetUserResizeMenuModel::entries(GlimmetResizeProfile::deskToy(), 2.004);
    EXPECT_EQ(titles(rows), (std::vector<std::string>{"Small", "Recommended", "Large", "Extra Large", "", "Custom\u2026",
                                                      "Reset to Recommended Size"}));
    const double values[] = {1.2, 2.0, 2.3, 3.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].value, values[i]) << rows[i].title;
        EXPECT_EQ(rows[i].checked, i == 1) << rows[i].title;
    }
    EXPECT_FALSE(rows.back().enabled) << "within the tolerance the size is the recommended one";
    EXPECT_EQ(rows.back().value, 2.0);
}

TEST(GlimmetUserResizeMenuModel, NoPresetIsCheckedBetweenPresets) {
    for (const auto& row : GlimmetUserResizeMenuModel::entries(GlimmetResizeProfile::standard(), 1.006)) {
        EXPECT_FALSE(row.checked) << row.title;
    }
}

TEST(GlimmetUserResizeMenuModel, PercentTextRoundsHalvesAwayFromZero) {
    // Halves round away from zero: 1.125 gives 112.5, shown as 113%, and 0.125 gives 12.5, shown
    // as 13%; 0.754 gives 75.4, shown as 75%.
    const std::pair<double, const char*> cases[] = {{1.25, "125%"}, {1.0, "100%"}, {1.125, "113%"},
                                                    {0.754, "75%"}, {2.0, "200%"}, {0.125, "13%"}};
    for (const auto& [scale, text] : cases) EXPECT_EQ(GlimmetUserResizeMenuModel::percentText(scale), text) << scale;
}

TEST(GlimmetUserResizeMenuModel, OnlyFiniteNumbersArePresetScales) {
    EXPECT_EQ(GlimmetUserResizeMenuModel::presetScale(1.25), 1.25);
    EXPECT_EQ(GlimmetUserResizeMenuModel::presetScale(std::nullopt), std::nullopt);
    // NaN is refused just as an absent value is.
    EXPECT_EQ(GlimmetUserResizeMenuModel::presetScale(std::nan("")), std::nullopt);
}
