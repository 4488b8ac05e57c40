#pragma once

#include "Characters/Booster/BoosterModel.h"
#include "Characters/Booster/BoosterPoseRegistration.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// Rirarez's view: the pose of the model's state drawn into the measured pose layout, mirrored while he
// faces left (never at an edge rest, whose art already faces away from its edge). Images come from the
// non-blocking lookup: a pose not decoded yet shows the idle art, else a stand-in figure. Redrawn only
// when one of the five drawn values changes. A press that moves 4 points is a drag; less is a click.
class BoosterView final : public GlimmetPointerContentView {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    using Layout = std::function<const BoosterPoseLayout&()>;

    struct Presentation {
        BoosterState state = BoosterState::idle;
        double facing = 1;
        bool isBlinking = false;
        int walkFrame = 0;
        std::optional<GlimmetEdgeSide> edgeChillSide;

        bool operator==(const Presentation&) const = default;
    };

    static constexpr const char* accessibilityLabel = "Rirarez";
    static constexpr const char* accessibilityHelp =
        "Rirarez walks to a screen edge and rests there. Click to make him blink; drag to grab, throw to fly.";

    // Images from the loader and the process's layout unless given.
    explicit BoosterView(ReadyImage readyImage = {}, Layout layout = {});
    ~BoosterView() override;

    DesktopSize preferredSize() const override { return layout_().canvasSize; }
    DesktopSize restorationSize() const override { return preferredSize(); }
    // Copies the drawn values of a BoosterModel; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    // The stem drawn for a presentation.
    static std::string stem(const Presentation& presentation);
    // Edge-rest poses are never mirrored; the others are while facing left.
    static bool isMirrored(const Presentation& presentation);
    // The stem that is drawn now: the pose's if ready, else the idle's if ready, else none.
    std::optional<std::string> drawnStem() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReadyImage readyImage_;
    Layout layout_;
    Presentation presentation_;
};

}  // namespace glimmets
