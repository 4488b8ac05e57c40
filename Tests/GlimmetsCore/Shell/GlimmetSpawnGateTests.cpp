/*
 * Checks which catalog species may be spawned. The outcome depends on publication status, a force
 * flag, a show-unpublished flag, whether the build is packaged, and an injected check that a
 * species' content is ready. Each content check is recorded, so the test can show none is made for
 * coming-soon or hidden species.
 */
#include "Shell/GlimmetSpawnGate.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

GlimmetSpeciesListing listing(std::string id, GlimmetPublicationStatus status) {
    GlimmetSpeciesListing l;
    l.id = std::move(id);
    l.displayName = l.id;
    l.publication = status;
    return l;
}

TEST(GlimmetSpawnGate, PublicationDevelopmentBuildAndContentReadiness) {
    using S = GlimmetPublicationStatus;
    const std::vector<GlimmetSpeciesListing> catalog = {
        listing("hopper", S::available), listing("soon", S::comingSoon), listing("zuvudo", S::hidden),
        listing("art-missing", S::available)};
    std::vector<std::string> askedForContent;
    // Records every id checked; only "art-missing" reports its content as not ready.
    auto ready = [&](std::string_view id) {
        askedForContent.emplace_back(id);
        return id != "art-missing";
    };

    struct Case {
        std::string id;
        bool force, showUnpublished, packaged, expected;
    };
    // Force skips the content check; coming-soon species need force or show-unpublished; the
    // hidden species spawns only outside a packaged build.
    const std::vector<Case> cases = {
        {"hopper", false, false, false, true},
        {"art-missing", false, false, false, false},
        {"art-missing", true, false, false, true},
        {"not-listed", false, false, true, true},  // unknown ids only need their art
        {"soon", false, false, false, false},
        {"soon", false, true, true, true},
        {"soon", true, false, true, true},
        {"zuvudo", false, false, false, true},  // guide companion in a development build
        {"zuvudo", false, false, true, false},
    };
    for (const Case& c : cases) {
        GlimmetSpawnGate::Context context{c.force, c.showUnpublished, c.packaged, ready};
        EXPECT_EQ(GlimmetSpawnGate::canSpawnCatalogSpecies(c.id, catalog, context), c.expected) << c.id;
    }
    // Neither the coming-soon species nor the hidden one was ever sent to the content check,
    // whatever the flags.
    for (const auto& id : askedForContent) {
        EXPECT_NE(id, "soon");
        EXPECT_NE(id, "zuvudo");
    }
}

}  // namespace
