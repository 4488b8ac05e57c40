#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include "StubGlimmetBehavior.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using ModelClass = GlimmetWorldObjectModelClass;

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
    EXPECT_EQ(GlimmetWorldObjectModelClasses::modelName(ModelClass::zororuzez), "ZororuzezModel");
    EXPECT_EQ(GlimmetWorldObjectModelClasses::modelName(ModelClass::vevEru), "VevEruModel");
}
