#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Hosting/GlimmetViewRules.h"

#include <string>
#include <vector>

namespace glimmets {

class GlimmetContentView;

// Which shared rule gives a view its restoration size, pixel scaling and contact insets.
enum class GlimmetViewConformanceGroup {
    defaults,       // keeps every default of GlimmetContentView
    userResizable,  // manages its own scale: uniform scale 1, restores from design size × user scale
    largePixel,     // uniform scale growing to 1.35 at a large pixel-scale setting
    vehicle,        // uniform scale growing to 35/26 at a large pixel-scale setting
    own,            // values of its own, tested with the view
};

// One row of the view conformance table. Creature code adds the row for its view next to its makers;
// a check then builds the view and compares it with the row.
struct GlimmetViewConformance {
    std::string viewName;  // the class name, as in the species factory table ("…View")
    GlimmetViewConformanceGroup group = GlimmetViewConformanceGroup::defaults;
    bool adoptsUserResizable = false;
    bool adoptsAnimationTicking = false;
    bool adoptsAppearance = false;
    // The size a user-resizable view restores from at scale 1.
    DesktopSize resizableDesignSize = GlimmetViewRules::userResizableDesignSize;

    bool operator==(const GlimmetViewConformance&) const = default;
};

// Each way in which the view differs from its row at the given pixel-scale setting, as one readable
// line; empty when it conforms.
std::vector<std::string> conformanceMismatches(const GlimmetViewConformance& row, const GlimmetContentView& view,
                                               double pixelScaleSetting);

GlimmetRegistrationTable<GlimmetViewConformance>& sharedViewConformanceTable();
// Adds a row to the shared table; a second row for one view is refused and logged.
bool registerViewConformance(GlimmetViewConformance row);

}  // namespace glimmets
