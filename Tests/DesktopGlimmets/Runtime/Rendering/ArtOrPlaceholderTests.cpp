/*
 * Tests that makeArtOrPlaceholder builds the art renderer when a stem check says the art ships and
 * the placeholder otherwise. The check is either injected, taking all stems or a single stem, or
 * left out or empty. Each result is turned into a Renderer pointer so that isArt() shows which
 * branch was built.
 */
#include "Runtime/Rendering/ArtOrPlaceholder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Common base for both renderer choices, so one assertion on isArt() can tell them apart.
struct Renderer {
    virtual ~Renderer() = default;
    virtual bool isArt() const = 0;
};
struct ArtRenderer final : Renderer {
    bool isArt() const override { return true; }
};
struct PlaceholderRenderer final : Renderer {
    bool isArt() const override { return false; }
};

using Choice = ArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>;

// Relies on Choice converting to a unique_ptr of the base type; the test only ever inspects that
// pointer.
std::unique_ptr<Renderer> made(const Choice& choice) { return choice; }

}  // namespace

TEST(ArtOrPlaceholder, AnInjectedCheckDecidesAndSeesTheStemsAsGiven) {
    const std::vector<std::string> stems{"kit-idle", "kit-flying"};
    std::vector<std::string> asked;
    // Runs the same stems through a check that answers true and then false, so both branches are
    // built from one input.
    for (const bool ships : {true, false}) {
        const std::function<bool(const std::vector<std::string>&)> check = [&](const auto& given) {
            asked = given;
            return ships;
        };
        EXPECT_EQ(made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(stems, check))->isArt(), ships);
        // The check must see the stem list unchanged, in its given order.
        EXPECT_EQ(asked, stems);
    }

    // A check of one stem gets that stem.
    std::string single;
    const std::function<bool(const std::string&)> one = [&](const std::string& stem) {
        single = stem;
        return true;
    };
    EXPECT_TRUE(made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(std::string("kit-idle"), one))->isArt());
    EXPECT_EQ(single, "kit-idle");
}

// Covers an empty std::function, an omitted check and a brace list, for both the list form and the
// single-stem form; a stem that no pack ships must yield the placeholder each time.
TEST(ArtOrPlaceholder, WithoutACheckArtThatDoesNotShipGivesThePlaceholder) {
    const std::function<bool(const std::vector<std::string>&)> unset;
    const std::vector<std::string> missing{"no-such-creature-idle"};
    EXPECT_FALSE(made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(missing, unset))->isArt());
    EXPECT_FALSE(made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(missing))->isArt());
    EXPECT_FALSE(made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>({"no-such-creature-idle"}))->isArt());
    const std::function<bool(const std::string&)> unsetOne;
    EXPECT_FALSE(
        made(makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(std::string("no-such-creature-idle"), unsetOne))
            ->isArt());
}
