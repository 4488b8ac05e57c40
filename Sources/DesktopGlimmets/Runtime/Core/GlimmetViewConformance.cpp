/*
 * Compares a built content view with its registered conformance row, and keeps the shared table of
 * rows. conformanceMismatches first checks which capability interfaces the view derives from.
 * Unless the row's group is own, it then checks the contact insets and the scaling and restoration
 * size that the group expects. MismatchList gathers one readable line for each difference.
 */
#include "Runtime/Core/GlimmetViewConformance.h"

#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"

#include <sstream>

namespace glimmets {

namespace {

// Collects one line per failed check, prefixed with the view name; a check with equal values adds
// nothing.
class MismatchList {
public:
    explicit MismatchList(const std::string& viewName) : viewName_(viewName) {}

    // Expected and found share one type, and describe needs an overload for that type, else the
    // call does not compile.
    template <typename T>
    void check(const char* what, const T& expected, const T& found) {
        if (expected == found) return;
        std::ostringstream line;
        line << viewName_ << ": " << what << ": expected " << describe(expected) << ", found " << describe(found);
        lines_.push_back(line.str());
    }

    std::vector<std::string> take() { return std::move(lines_); }

private:
    static std::string describe(bool value) { return value ? "yes" : "no"; }
    static std::string describe(const std::optional<double>& value) {
        return value ? std::to_string(*value) : std::string("none");
    }
    static std::string describe(const DesktopSize& size) {
        return std::to_string(size.width) + " x " + std::to_string(size.height);
    }
    static std::string describe(const GlimmetEdgeInsets& insets) {
        return std::to_string(insets.top) + ", " + std::to_string(insets.left) + ", " +
               std::to_string(insets.bottom) + ", " + std::to_string(insets.right);
    }

    // A reference to the caller's string: the list may not outlive it. Here that string is the
    // row's viewName, passed to conformanceMismatches.
    const std::string& viewName_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> conformanceMismatches(const GlimmetViewConformance& row, const GlimmetContentView& view,
                                               double pixelScaleSetting) {
    MismatchList list(row.viewName);
    // Kept, because the userResizable case below reads the user scale from it.
    const auto* resizable = dynamic_cast<const GlimmetUserResizable*>(&view);
    list.check("adopts GlimmetUserResizable", row.adoptsUserResizable, resizable != nullptr);
    list.check("adopts GlimmetAnimationTicking", row.adoptsAnimationTicking,
               dynamic_cast<const GlimmetAnimationTicking*>(&view) != nullptr);
    list.check("adopts GlimmetAppearanceContentView", row.adoptsAppearance,
               dynamic_cast<const GlimmetAppearanceContentView*>(&view) != nullptr);

    // Rows of group own stop after the capability checks; their sizes and scales are tested with
    // the view.
    if (row.group == GlimmetViewConformanceGroup::own) return list.take();

    const DesktopSize preferred = view.preferredSize();
    // Every group except own is checked against the shared inset rule at the view's current
    // preferred size.
    list.check("contactFrameInsets", GlimmetViewRules::defaultContactFrameInsets(preferred), view.contactFrameInsets());

    switch (row.group) {
    case GlimmetViewConformanceGroup::defaults:
        list.check("usesUniformPixelScale", false, view.usesUniformPixelScale());
        list.check("uniformPixelScaleOverride", std::optional<double>{}, view.uniformPixelScaleOverride());
        list.check("restorationSize", preferred, view.restorationSize());
        break;
    case GlimmetViewConformanceGroup::userResizable:
        list.check("usesUniformPixelScale", true, view.usesUniformPixelScale());
        list.check("uniformPixelScaleOverride", std::optional<double>{1.0}, view.uniformPixelScaleOverride());
        // A view without the interface is already reported above, and it has no user scale to
        // compute the expected size from.
        if (resizable) {
            list.check("restorationSize",
                       GlimmetViewRules::userResizableRestorationSize(row.resizableDesignSize,
                                                                      resizable->userDisplayScale()),
                       view.restorationSize());
        }
        break;
    case GlimmetViewConformanceGroup::largePixel:
    case GlimmetViewConformanceGroup::vehicle: {
        // Both groups read the same pixel-scale setting; only the rule that turns it into an
        // override differs.
        const double expected = row.group == GlimmetViewConformanceGroup::largePixel
                                    ? GlimmetViewRules::largePixelScaleOverride(pixelScaleSetting)
                                    : GlimmetViewRules::vehiclePixelScaleOverride(pixelScaleSetting);
        list.check("usesUniformPixelScale", true, view.usesUniformPixelScale());
        list.check("uniformPixelScaleOverride", std::optional<double>{expected}, view.uniformPixelScaleOverride());
        list.check("restorationSize", preferred, view.restorationSize());
        break;
    }
    case GlimmetViewConformanceGroup::own: break;
    }
    return list.take();
}

GlimmetRegistrationTable<GlimmetViewConformance>& sharedViewConformanceTable() {
    static GlimmetRegistrationTable<GlimmetViewConformance> table;
    return table;
}

bool registerViewConformance(GlimmetViewConformance row) {
    // The key is copied out first because the row is moved in the same call, and argument order is
    // unspecified.
    std::string key = row.viewName;
    return sharedViewConformanceTable().addOrLog(std::move(key), std::move(row), "view conformance");
}

}  // namespace glimmets
