#pragma once

#include "Catalog/GlimmetPresentationRegistry.h"
#include "Hosting/GlimmetResizeProfile.h"

namespace glimmets {

// The resize profile and visible-height policy of one species.
struct GlimmetResizeDescriptor {
    GlimmetResizeProfile profile;
    GlimmetVisibleHeightPolicy visibleHeightPolicy = GlimmetVisibleHeightPolicy::none;

    bool operator==(const GlimmetResizeDescriptor&) const = default;
};

}  // namespace glimmets
