#pragma once

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

namespace glimmets {

class C130Model;

// The parked C130: a 374 × 204 view drawn at 35/26 of its size at the large pixel scale. A press drags
// once the pointer has travelled 4 points (the throw starts from the press); a click without a drag banks
// or levels the wings, and the host hears nothing of it.
class C130View final : public GlimmetContentView {
public:
    static constexpr DesktopSize designSize{374, 204};

    C130View();
    ~C130View() override;

    DesktopSize preferredSize() const override { return designSize; }
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override;
    // Copies a C130's facing and wings; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    double facing() const { return facing_; }
    bool banked() const { return banked_; }
    // The click: the host's plane (when there is one) and the view bank or level.
    void toggleBank();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    C130Model* hostModel() const;

    double facing_ = -1;
    bool banked_ = false;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press};
};

}  // namespace glimmets
