#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

// Where the duck's frames come from: ready frames by stem (never blocking) and whether a sheet exists.
struct KeyboardDuckArt {
    std::function<PixelArtImageRef(const std::string& stem)> readyImage;
    std::function<bool(std::string_view stem)> hasResource;

    // The application's frames.
    static KeyboardDuckArt shipped();
};

// The desktop duck's content view, 104 × 80 points. It keeps a copy of the seven values of the model it
// draws and repaints only when one of them, or the walking frame, changes. Its sheet follows the
// model's state, reaction pose and mood (KeyboardDuckSpriteChoice); a sheet that is not ready yet is
// drawn from the idle sheet, and with neither ready the shape duck stands in. A drag starts after 4
// points of travel and is thrown at the estimated release velocity; a press alone is a click.
class KeyboardDuckGlimmetView final : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr std::string_view accessibilityHelp =
        "Playful Duck. Right-click for Stand still, React to typing, or Put Away.";

    explicit KeyboardDuckGlimmetView(KeyboardDuckArt art = KeyboardDuckArt::shipped());
    ~KeyboardDuckGlimmetView() override;

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;
    double secondsUntilAnimationChange() const override;
    void prepareAnimationForHostShow() override;

    const KeyboardDuckGlimmetPresentation& displayed() const { return displayed_; }
    std::size_t wanderFrameIndex() const { return wanderFrameIndex_; }
    double wanderElapsed() const { return wanderElapsed_; }
    bool isWanderAnimating() const;
    KeyboardDuckPoseFigure figure() const;
    // The sheet the view draws now.
    std::string_view sheetName() const;
    // Where the duck is drawn inside the view (y down): KeyboardDuckPoseCanvas::characterDrawRect of the
    // bounds, standing on their bottom edge.
    QRectF characterRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    KeyboardDuckArt art_;
    KeyboardDuckGlimmetPresentation displayed_;
    bool hasModel_ = false;
    std::size_t wanderFrameIndex_ = 0;
    double wanderElapsed_ = 0;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
