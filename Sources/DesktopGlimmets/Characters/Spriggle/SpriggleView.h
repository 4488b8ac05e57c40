#pragma once

#include "Characters/Spriggle/SpriggleRenderer.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Windowing/GlimmetOwnScaleResizable.h"

#include <memory>

namespace glimmets {

// Spriggle's view: its pose drawn by a renderer chosen once, when the view is made (the clay art when
// "spriggle-idle" ships, else the olive oval), standing on the panel's floor and mirrored when it faces
// left. A press becomes a drag 4 points from where it began; a release before that is a click. The
// user's size choice is kept under the species' id and scales the 104 × 80 reference panel. It
// redraws only when the state, the facing or the eyes changed. Main thread only.
class SpriggleView final : public GlimmetPointerContentView, public GlimmetOwnScaleResizable {
public:
    static constexpr DesktopSize designSize{104, 80};

    // What was last drawn.
    struct Presentation {
        SpriggleState state = SpriggleState::idle;
        double facing = 1;
        bool eyesClosed = false;
        bool operator==(const Presentation&) const = default;
    };

    // `defaults` holds the user's choices (the pixel scale and Spriggle's size).
    explicit SpriggleView(std::shared_ptr<PreferencesSuite> defaults = nullptr);
    ~SpriggleView() override;

    static std::unique_ptr<SpriggleRenderer> chooseRenderer();
    static GlimmetResizeProfile resizeProfile() { return GlimmetResizeProfile::standard(); }

    // The 104 × 80 design at the user's pixel scale, before the user's own scale.
    DesktopSize referencePanel() const;
    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    const SpriggleRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<SpriggleRenderer> renderer_;
    Presentation presentation_;
};

}  // namespace glimmets
