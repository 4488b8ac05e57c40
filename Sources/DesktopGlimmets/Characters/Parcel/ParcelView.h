#pragma once

#include "Characters/Parcel/ParcelRenderer.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <memory>

namespace glimmets {

// Parcel's content view in a 132 × 80 panel: the model's pose, state, walk frame, facing and blink copied
// after every step (repainted only when they changed). Grabbed, flying, landing and blinking poses are
// single pictures placed by their anchor, the walk comes from one sheet of cells, everything else is
// the renderer's pose. A press becomes a drag 4 points out; a release before that is a click.
class ParcelView final : public GlimmetContentView {
public:
    static constexpr DesktopSize designSize{132, 80};

    // The pixel-art renderer when the five poses exist, else the placeholder.
    static std::unique_ptr<ParcelRenderer> chooseRenderer();

    // Without a lookup the process's art; without a renderer the chosen one.
    explicit ParcelView(std::unique_ptr<ParcelRenderer> renderer = nullptr, ParcelArt::ReadyImage readyImage = {});
    ~ParcelView() override;

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    // 0.17 of the height at the top, 0.22 of the width at each side.
    GlimmetEdgeInsets contactFrameInsets() const override;
    // Only a Parcel model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    const ParcelPresentation& presentation() const { return shown_; }
    const ParcelRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool drawInteractionImage(QPainter& painter, const QRectF& bounds) const;
    bool drawWalkCell(QPainter& painter, const QRectF& bounds) const;

    std::unique_ptr<ParcelRenderer> renderer_;
    ParcelArt::ReadyImage readyImage_;
    ParcelPresentation shown_;
    GlimmetViewPointer pointer_;
};

}  // namespace glimmets
