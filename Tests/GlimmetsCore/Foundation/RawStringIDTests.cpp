#include "Foundation/RawStringID.h"
#include "Foundation/RawValueHash.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

using namespace glimmets;

namespace {

struct Number {
    std::uint64_t rawValue = 0;
};
struct Name : RawStringID<Name> {
    using RawStringID::RawStringID;
};
struct OtherName : RawStringID<OtherName> {
    using RawStringID::RawStringID;
};

}  // namespace

// A wrapper hashes exactly as its raw value, by the raw value's own type.
TEST(RawValueHash, HashesTheRawValueByItsOwnType) {
    EXPECT_EQ(RawValueHash{}(Number{42}), std::hash<std::uint64_t>{}(42));
    EXPECT_EQ(RawValueHash{}(Name("quote")), std::hash<std::string>{}("quote"));
}

TEST(RawStringID, ComparesAndOrdersByTheStringAndIsMadeOnlyExplicitly) {
    EXPECT_EQ(Name("a"), Name(std::string_view("a")));
    EXPECT_EQ(Name("a"), Name(std::string("a")));
    EXPECT_NE(Name("a"), Name("b"));
    EXPECT_LT(Name("B"), Name("a"));
    EXPECT_TRUE(Name().rawValue.empty());
    static_assert(!std::is_convertible_v<const char*, Name>);
    static_assert(!std::is_convertible_v<std::string, Name>);
    // Names of two kinds never compare.
    static_assert(!std::equality_comparable_with<Name, OtherName>);
}
