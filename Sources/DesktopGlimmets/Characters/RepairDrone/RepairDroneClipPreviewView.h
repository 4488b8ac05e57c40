#pragma once

#include "Characters/RepairDrone/RepairDroneClipPreviewModel.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// The repair drone's view: 128 × 144 points scaled uniformly by the pixel scale, drawing the model's
// frame on a 128 × 128 canvas that floats up to 16 points above the bottom while the drone hovers. A frame
// not decoded yet shows as a magenta "missing <stem>" card (the drone's frames are preloaded when it is
// shown). A press becomes a drag after 4 points; a release without one is a click (a lens scan).
class RepairDroneClipPreviewView final : public GlimmetPointerContentView {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr DesktopSize designSize{128, 144};
    static constexpr double canvasSide = 128;
    static constexpr const char* accessibilityLabel = "Repair Drone";
    static constexpr const char* accessibilityHelp =
        "Space-pack repair drone. Rests and hovers; occasionally runs a repair-arm beat. Drag to grab, throw to fly.";

    // Frames come from the loader's non-blocking lookup unless a lookup is given.
    explicit RepairDroneClipPreviewView(ReadyImage readyImage = {});
    ~RepairDroneClipPreviewView() override;

    DesktopSize preferredSize() const override { return designSize; }
    bool usesUniformPixelScale() const override { return true; }
    // Copies the drone's state, frame and hover phase; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    RepairDroneClipPreviewState state() const { return presentation_.state; }
    const std::optional<std::string>& frameID() const { return presentation_.frameID; }
    double hoverPhase() const { return presentation_.hoverPhase; }
    // Points the drawing stands above the bottom at this view's scale: 8 s + 8 s · sin(2π · phase) while
    // idle (s = width / 128), 0 otherwise.
    double hoverLift() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Presentation {
        RepairDroneClipPreviewState state = RepairDroneClipPreviewState::idle;
        std::optional<std::string> frameID;
        double hoverPhase = 0;

        bool operator==(const Presentation&) const = default;
    };

    void paintMissing(QPainter& painter, const std::string& stem) const;

    ReadyImage readyImage_;
    Presentation presentation_;
};

}  // namespace glimmets
