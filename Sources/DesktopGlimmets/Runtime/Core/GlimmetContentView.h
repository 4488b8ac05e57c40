#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetViewRules.h"

#include <QWidget>
#include <optional>

namespace glimmets {

class GlimmetBehavior;
class GlimmetViewDelegate;

// The view that draws one creature inside its panel. The host knows every species' view only
// through this class; optional capabilities are separate interfaces that a view may also derive
// from (GlimmetAnimationTicking, GlimmetUserResizable, GlimmetAppearanceContentView, …), found with
// dynamic_cast. Sizes are points before the host's scaling. Main thread only.
class GlimmetContentView : public QWidget {
public:
    // Makers create views without a parent and a zero size; the host sizes and reparents them.
    explicit GlimmetContentView(QWidget* parent = nullptr);
    ~GlimmetContentView() override;

    // The size for the current pose (most views report a design size such as 104 × 80).
    virtual DesktopSize preferredSize() const = 0;
    // The size the host restores a saved position from. Default: the current preferred size.
    virtual DesktopSize restorationSize() const;

    // The host; not owned. The host sets it when it takes the view and clears it before it goes.
    GlimmetViewDelegate* glimmetDelegate() const { return delegate_; }
    void setGlimmetDelegate(GlimmetViewDelegate* delegate) { delegate_ = delegate; }

    // Called whenever the model may have changed: the view reads what it draws (as a rule by
    // downcasting to its own model class) and schedules a repaint only when that changed.
    virtual void applyBehavior(const GlimmetBehavior& behavior) = 0;

    // When true the host scales the preferred size by one uniform factor: the override, or the pixel
    // scale setting when there is none. Defaults: false, none.
    virtual bool usesUniformPixelScale() const;
    virtual std::optional<double> uniformPixelScaleOverride() const;

    // The margins that shrink the panel to the creature's body for contacts and stacking.
    // Default: GlimmetViewRules::defaultContactFrameInsets of the current preferred size.
    virtual GlimmetEdgeInsets contactFrameInsets() const;

protected:
    // Paints inside a scope that repaints the view when a frame it had to do without arrives.
    bool event(QEvent* event) override;

private:
    GlimmetViewDelegate* delegate_ = nullptr;
};

}  // namespace glimmets
