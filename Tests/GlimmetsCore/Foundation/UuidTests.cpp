#include "Foundation/Uuid.h"

#include <gtest/gtest.h>
#include <set>

using namespace glimmets;

TEST(Uuid, ParsesEitherCaseAndFormatsUpperCase) {
    auto u = Uuid::parse("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uuidString(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    EXPECT_EQ(Uuid::parse(u->uuidString()), u);
}

TEST(Uuid, RejectsMalformedText) {
    for (const char* bad : {"", "1b4e28ba2fa111d2883f0016d3cca427", "1b4e28ba-2fa1-11d2-883f-0016d3cca42",
                            "1b4e28ba-2fa1-11d2-883f-0016d3cca4277", "1b4e28ba_2fa1-11d2-883f-0016d3cca427",
                            "gb4e28ba-2fa1-11d2-883f-0016d3cca427"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
}

TEST(Uuid, RandomIsVersionFourAndDistinct) {
    std::set<Uuid> seen;
    for (int i = 0; i < 100; ++i) {
        const Uuid u = Uuid::random();
        EXPECT_EQ(u.bytes()[6] >> 4, 4);
        EXPECT_EQ(u.bytes()[8] & 0xC0, 0x80);
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_TRUE(Uuid().isNil());
}
