#include "Foundation/RawValueTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

using namespace glimmets;

namespace {

enum class Tide : std::uint8_t { low, rising, high, falling };

constexpr RawValueNames<Tide, 4> tideNames{"low", "rising", "high", "falling"};

// Every case gets exactly one text: a list that is short or long does not build.
static_assert(!std::is_constructible_v<RawValueNames<Tide, 4>, const char*, const char*, const char*>);
static_assert(!std::is_constructible_v<RawValueNames<Tide, 2>, const char*, const char*, const char*>);

TEST(RawValueNames, EachCaseReadsItsOwnTextAndBack) {
    for (const Tide tide : {Tide::low, Tide::rising, Tide::high, Tide::falling}) {
        const std::string_view text = rawValueOf(tideNames, tide);
        EXPECT_EQ(tideNames.names[static_cast<std::size_t>(tide)], text);
        EXPECT_EQ(caseForRawValue(tideNames, text), tide) << text;
    }
    EXPECT_EQ(rawValueOf(tideNames, Tide::high), "high");
}

TEST(RawValueNames, UnknownTextsAndValuesHaveNoCounterpart) {
    EXPECT_EQ(caseForRawValue(tideNames, "High"), std::nullopt);
    EXPECT_EQ(caseForRawValue(tideNames, ""), std::nullopt);
    EXPECT_EQ(caseForRawValue(tideNames, "falling "), std::nullopt);
    EXPECT_EQ(rawValueOf(tideNames, static_cast<Tide>(4)), "");
}

}  // namespace
