/*
 * Checks the adapter that turns raw window-list entries into window candidates. Each entry is a
 * key-to-value map whose values may hold unsigned or signed integers, doubles, text, flags or a
 * bounds dictionary. The single-value readers (window number, process ID, integer, on-screen flag)
 * accept only the types and ranges they can use and give nothing otherwise. The candidates builder
 * takes the list, the primary display's maximum Y (800 here) and the displays. An unusable
 * required value drops the entry, while an unusable optional value only blanks that field, and
 * each candidate keeps its index in the original list.
 */
#include "Runtime/WindowPhysics/MacExternalWindowAdapter.h"

#include "WindowObservationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace Adapter = MacExternalWindowAdapter;

namespace {

// Non-finite coordinates go in through FakeWindowListSource::entry, which takes them as doubles,
// so the adapter must reject the bounds rather than the type.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// One 1280×800 display at the origin, matching the 800 passed as primary max Y below, so every
// test window inside it lands on display 0.
const std::vector<WindowObservationDisplay> oneDisplay{{ExternalDisplayID{0}, {0, 0, 1280, 800}}};

}  // namespace

// Only integer types are read. Unsigned 32-bit values and signed values in 0…4294967295 pass, and
// 2^32 and −1 fall outside. A double, text or flag gives nothing even when it names a valid
// number.
TEST(MacExternalWindowAdapter, WindowNumbersMustFitThirtyTwoUnsignedBits) {
    struct Case {
        const char* name;
        WindowInfoValue value;
        std::optional<std::uint32_t> id;
    };
    const Case cases[] = {
        {"unsigned", std::uint32_t{4294967295u}, 4294967295u},
        {"signed zero", std::int64_t{0}, 0u},
        {"signed within", std::int32_t{77}, 77u},
        {"signed top", std::int64_t{4294967295LL}, 4294967295u},
        {"past the top", std::int64_t{4294967296LL}, std::nullopt},
        {"negative", std::int64_t{-1}, std::nullopt},
        {"a double", 12.0, std::nullopt},
        {"a string", std::string("12"), std::nullopt},
        {"a flag", true, std::nullopt},
    };
    // The case name goes into the failure message so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(Adapter::windowID(&c.value), c.id) << c.name;
    EXPECT_FALSE(Adapter::windowID(nullptr));
}

TEST(MacExternalWindowAdapter, LayerOwnerAndProcessAreAbsentWhenUnusable) {
    // 3,000,000,000 is past the signed 32-bit maximum of 2,147,483,647, so processID gives
    // nothing, while an unsigned 4242 fits and is accepted.
    const WindowInfoValue pidTooLarge = std::int64_t{3000000000LL};
    const WindowInfoValue pidFromUnsigned = std::uint32_t{4242};
    const WindowInfoValue pidText = std::string("4242");
    EXPECT_FALSE(Adapter::processID(&pidTooLarge));
    EXPECT_EQ(Adapter::processID(&pidFromUnsigned), 4242);
    EXPECT_FALSE(Adapter::processID(&pidText));
    const WindowInfoValue layerText = std::string("20");
    const WindowInfoValue layerDouble = 20.5;
    EXPECT_FALSE(Adapter::integer(&layerText));
    EXPECT_FALSE(Adapter::integer(&layerDouble));

    // emplace does not replace a key that is already there, so these wrong-typed values take
    // effect only where windowEntry left the key out.
    WindowInfo entry = windowEntry(9, 10, 10, 100, 100, std::nullopt);
    entry.emplace(WindowInfoKey::layer, std::string("twenty"));
    entry.emplace(WindowInfoKey::ownerName, std::int64_t{5});
    // −3,000,000,000 is below the signed 32-bit minimum, so the owner PID is blanked, not wrapped.
    entry.emplace(WindowInfoKey::ownerPID, std::int64_t{-3000000000LL});
    const auto candidates = Adapter::candidates({entry}, 800, oneDisplay);
    ASSERT_EQ(candidates.size(), 1u) << "bad optional values do not drop the window";
    EXPECT_FALSE(candidates[0].layer);
    EXPECT_FALSE(candidates[0].ownerName);
    EXPECT_FALSE(candidates[0].ownerProcessID);

    const auto good = Adapter::candidates({windowEntry(9, 10, 10, 100, 100, 20, "Editor", 4242)}, 800, oneDisplay);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].layer, 20);
    EXPECT_EQ(good[0].ownerName, "Editor");
    EXPECT_EQ(good[0].ownerProcessID, 4242);
}

TEST(MacExternalWindowAdapter, UnusableNumbersOrBoundsSkipTheEntryAndLeaveAGapInTheRanks) {
    WindowInfo notDictionary = windowEntry(3, 0, 0, 10, 10);
    // Bounds must be a dictionary; a bare number makes the entry unusable.
    notDictionary[std::string(WindowInfoKey::bounds)] = 4.0;
    WindowInfo missingHeight = windowEntry(4, 0, 0, 10, 10);
    // A bounds dictionary missing one of its four keys is as unusable as a missing one.
    std::get<WindowInfoBounds>(missingHeight[std::string(WindowInfoKey::bounds)]).erase("Height");
    const std::vector<WindowInfo> list{
        windowEntry(1, 0, 0, 100, 100),
        FakeWindowListSource::entry(2, inf, 0, 100, 100),
        notDictionary,
        missingHeight,
        FakeWindowListSource::entry(5, 0, notANumber, 100, 100),
        [] {
            WindowInfo e = windowEntry(0, 0, 0, 100, 100);
            // 4294967296 is one past the largest 32-bit window number, so this entry is dropped
            // although its bounds are fine.
            e[std::string(WindowInfoKey::number)] = std::int64_t{4294967296LL};
            return e;
        }(),
        windowEntry(7, 10, 20, 100, 50),
    };
    const auto candidates = Adapter::candidates(list, 800, oneDisplay);
    // Only the first and last entries survive: infinite X, a non-dictionary, a missing height, NaN
    // Y and an oversized number each drop their entry.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].listIndex, 0);
    EXPECT_EQ(candidates[1].id, ExternalWindowID{7});
    // listIndex is the position in the input list (6), not among the survivors (1), so skipped
    // entries leave gaps in the ranks.
    EXPECT_EQ(candidates[1].listIndex, 6);
    // Desktop space: y = primaryMaxY - y - height.
    EXPECT_EQ(candidates[1].bounds, (DesktopRect{10, 730, 100, 50}));
}

// As the cases show, a missing or text value yields the list default. A flag or number can only
// turn a true default off: false or 0 gives false, and even true gives false when the default is
// false.
TEST(MacExternalWindowAdapter, OnScreenReadsFlagsAndNumbersAgainstTheListDefault) {
    const auto entryWith = [](WindowInfoValue value) {
        WindowInfo entry = FakeWindowListSource::entry(1, 0, 0, 10, 10);
        entry[std::string(WindowInfoKey::isOnScreen)] = std::move(value);
        return entry;
    };
    WindowInfo absent = FakeWindowListSource::entry(1, 0, 0, 10, 10);
    absent.erase(std::string(WindowInfoKey::isOnScreen));
    EXPECT_TRUE(Adapter::isOnScreen(absent, true));
    EXPECT_FALSE(Adapter::isOnScreen(absent, false));
    EXPECT_FALSE(Adapter::isOnScreen(entryWith(false), true));
    EXPECT_TRUE(Adapter::isOnScreen(entryWith(true), true));
    EXPECT_FALSE(Adapter::isOnScreen(entryWith(true), false));
    EXPECT_FALSE(Adapter::isOnScreen(entryWith(std::int32_t{0}), true));
    EXPECT_TRUE(Adapter::isOnScreen(entryWith(std::int32_t{2}), true));
    EXPECT_TRUE(Adapter::isOnScreen(entryWith(std::string("no")), true));
}

// Window 1 spans x 900–1100, so 100 px lies on each display and the tie goes to display 0. Window
// 3 at x 5000 overlaps no display and gets none.
TEST(MacExternalWindowAdapter, DisplaysAreFoundInTheListsConvention) {
    const std::vector<WindowObservationDisplay> displays{{ExternalDisplayID{0}, {0, 0, 1000, 800}},
                                                         {ExternalDisplayID{1}, {1000, 0, 1000, 800}}};
    const auto candidates = Adapter::candidates(
        {windowEntry(1, 900, 100, 200, 100), windowEntry(2, 1200, 100, 100, 100), windowEntry(3, 5000, 0, 10, 10)}, 800,
        displays);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].displayID, ExternalDisplayID{0}) << "equal halves go to the display listed first";
    EXPECT_EQ(candidates[1].displayID, ExternalDisplayID{1});
    EXPECT_FALSE(candidates[2].displayID);
}
