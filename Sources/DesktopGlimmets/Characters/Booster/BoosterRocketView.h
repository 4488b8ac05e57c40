#pragma once

#include "Characters/Booster/BoosterRocketModel.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QPainter;
class QRectF;

namespace glimmets {

// Rirarez's rocket ship: the stem of its state, whether he is aboard and the ride's pose, fitted into the
// 148 × 240 panel. An empty ship held or thrown is drawn tilted 80° with its nose toward its facing
// side; other poses in the air are mirrored while it faces left. Images come from the non-blocking
// lookup; a pose not decoded yet is drawn as a plain rocket. Redrawn only when a drawn value changes.
class BoosterRocketView final : public GlimmetPointerContentView {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    struct Presentation {
        BoosterRocketState state = BoosterRocketState::idle;
        bool isOccupied = false;
        std::optional<BoosterRocketFlightPose> flightPose;
        double facing = 1;

        bool operator==(const Presentation&) const = default;
    };

    static constexpr DesktopSize designSize{148, 240};
    // 17 % of the height at the top, 22 % of the width at the sides.
    static constexpr GlimmetEdgeInsets contactInsets{40.8, 32.56, 0, 32.56};
    static constexpr double tiltRadians = 1.3962634015954636;
    static constexpr std::array<std::string_view, 7> stems{
        "booster-rocket-idle",    "booster-rocket-occupied", "booster-rocket-boarded", "booster-rocket-liftoff",
        "booster-rocket-flying",  "booster-rocket-landing",  "booster-rocket-flowers"};
    static constexpr const char* accessibilityLabel = "Rirarez's Rocket";
    static constexpr const char* accessibilityHelp =
        "Rirarez's rocket ship. Walk or drop Rirarez into it to board; drag to grab, throw to fly.";

    // Images from the loader unless given.
    explicit BoosterRocketView(ReadyImage readyImage = {});
    ~BoosterRocketView() override;

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override { return contactInsets; }
    // Copies the drawn values of a BoosterRocketModel; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    static std::string stem(BoosterRocketState state, bool isOccupied, std::optional<BoosterRocketFlightPose> pose);
    static std::string stem(const Presentation& p) { return stem(p.state, p.isOccupied, p.flightPose); }

    // How a presentation is drawn: turned by this angle (radians, counter-clockwise, y up) and/or mirrored.
    struct Placement {
        double noseAimRadians = 0;
        bool mirrored = false;

        bool operator==(const Placement&) const = default;
    };
    static Placement placement(const Presentation& p);

    // The plain rocket drawn without art, upright in the target (widget coordinates).
    static void drawPlaceholder(QPainter& painter, const QRectF& target, bool occupied);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReadyImage readyImage_;
    Presentation presentation_;
};

}  // namespace glimmets
