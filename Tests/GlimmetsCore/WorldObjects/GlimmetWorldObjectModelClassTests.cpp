#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include "StubGlimmetBehavior.h"

#include <gtest/gtest.h>

#include <string>

using namespace glimmets;

namespace {

// Keys as a species defines them where it registers.
namespace ModelClass {
constexpr GlimmetWorldObjectModelClass other{};
constexpr GlimmetWorldObjectModelClass zororuzez{"ZororuzezModel"};
constexpr GlimmetWorldObjectModelClass ruriro{"RuriroModel"};
constexpr GlimmetWorldObjectModelClass biscuit{"BiscuitModel"};
}  // namespace ModelClass

// Stand-ins for a penguin model with a facing, a model without one, and a model derived from the
// penguin that is registered under nothing.
class FacingModel : public testsupport::StubGlimmetBehavior {
public:
    double facingValue = -1;
    double facing() const { return facingValue; }
};
class PlainModel : public testsupport::StubGlimmetBehavior {};
class DerivedFacingModel : public FacingModel {};

const bool registered = [] {
    return GlimmetWorldObjectModelClasses::registerClass<FacingModel>(ModelClass::zororuzez) &&
           GlimmetWorldObjectModelClasses::registerClass<PlainModel>(ModelClass::biscuit);
}();

}  // namespace

TEST(GlimmetWorldObjectModelClasses, TagsTheExactClassOnlyAndReadsItsFacing) {
    ASSERT_TRUE(registered);
    FacingModel penguin;
    PlainModel plain;
    DerivedFacingModel derived;
    testsupport::StubGlimmetBehavior unregistered;
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(penguin), ModelClass::zororuzez);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(plain), ModelClass::biscuit);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(derived), ModelClass::other);  // never a base-class test
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(unregistered), ModelClass::other);

    penguin.facingValue = -0.5;
    EXPECT_EQ(GlimmetWorldObjectModelClasses::facing(penguin), -0.5);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::facing(plain), std::nullopt);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::facing(derived), std::nullopt);

    // The first registration of a type stands.
    EXPECT_FALSE(GlimmetWorldObjectModelClasses::registerClass<FacingModel>(ModelClass::ruriro));
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(penguin), ModelClass::zororuzez);
    EXPECT_EQ(ModelClass::zororuzez.name(), "ZororuzezModel");
}

TEST(GlimmetWorldObjectModelClasses, KeysAreTheSameByNameWhereverTheyAreMadeAndTheEmptyOneIsOther) {
    // A key made again from the same name, as a test double or another file does, is the same class.
    static const std::string spelledAgain = std::string("Ruriro") + "Model";
    EXPECT_EQ(GlimmetWorldObjectModelClass{spelledAgain}, ModelClass::ruriro);
    EXPECT_NE(ModelClass::ruriro, ModelClass::zororuzez);
    EXPECT_NE(ModelClass::ruriro, ModelClass::other);
    EXPECT_TRUE(ModelClass::other.empty());
    EXPECT_TRUE(GlimmetWorldObjectModelClass{""}.empty());
    EXPECT_EQ(ModelClass::other.name(), "other");

    // A family switches over its members' keys.
    const auto member = [](GlimmetWorldObjectModelClass modelClass) {
        switch (modelClass) {
        case ModelClass::zororuzez: return 1;
        case ModelClass::ruriro: return 2;
        default: return 0;
        }
    };
    EXPECT_EQ(member(ModelClass::ruriro), 2);
    EXPECT_EQ(member(ModelClass::zororuzez), 1);
    EXPECT_EQ(member(ModelClass::biscuit), 0);
}
