#pragma once

#include "Characters/PawsUp/PawsUpRenderers.h"
#include "Hosting/GlimmetPointerGesture.h"
#include "Runtime/Core/GlimmetContentView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEnterEvent;

namespace glimmets {

class PawsUpModel;

// Any of the six stickers in a 104 × 80 panel: the nine values of its model drawn by its renderer. A
// press is a click (the host makes the sticker knock) unless the pointer travels 4 points, which begins a
// drag; while dragged, every move of 2 points or more turns the sticker toward it. The pointer over the
// view makes the sticker look surprised. Blinks, knocks and depth walks are timed by the model.
class PawsUpView final : public GlimmetContentView {
public:
    using Presentation = PawsUpFigure;
    // Whether a species' idle frame exists (by default: the bundle has its file).
    using HasIdleImage = std::function<bool(const std::string& stem)>;

    static constexpr double dragThreshold = 4;
    static constexpr double facingDragEpsilon = 2;

    // Without a renderer the view takes the pixel-art one when Marmalade's idle frame exists, else the
    // placeholder; it upgrades to pixel art once its own species' idle frame exists.
    explicit PawsUpView(std::unique_ptr<PawsUpRenderer> renderer = {}, HasIdleImage hasIdleImage = {});
    ~PawsUpView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Only a sticker model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    const PawsUpRenderer& renderer() const { return *renderer_; }

    // The accessibility texts of a species: its own name; Marmalade keeps her description.
    static QString accessibilityName(const std::string& speciesId);
    static QString accessibilityHelp(const std::string& speciesId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void installAccessibility();
    // Tells the host's sticker model whether the pointer is over it, and has the view synced.
    void notePointerOver(bool over);
    void deliver(const GlimmetPointerReport& report);

    std::unique_ptr<PawsUpRenderer> renderer_;
    HasIdleImage hasIdleImage_;
    Presentation presentation_;
    GlimmetPointerGesture gesture_{GlimmetPointerGesture::Mode::gated};
    std::optional<DesktopPoint> mouseDownScreenPoint_;
    std::optional<DesktopPoint> lastDragScreenPoint_;
    // The host's model, kept to turn it toward the drag.
    PawsUpModel* pawsModel_ = nullptr;
};

}  // namespace glimmets
