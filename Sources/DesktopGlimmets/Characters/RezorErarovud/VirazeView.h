#pragma once

#include "Characters/RezorErarovud/VirazeModel.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QColor>
#include <QRectF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What Viraze's view draws; compared field by field so that only visible changes repaint.
struct VirazePresentation {
    VirazeState state = VirazeState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    std::optional<WindowPeekPose> windowPeek = std::nullopt;
    double glimmifierShift = 0;
    bool showGlimmifierHat = false;

    bool operator==(const VirazePresentation&) const = default;
};

// Draws Viraze's ordinary art (not the peek images) into `rect` (design points, y down); the painter is
// left as it was. Both renderers mirror for a left-facing Viraze and then shift him by the hat's sway.
class VirazeRenderer {
public:
    virtual ~VirazeRenderer() = default;
    virtual void draw(QPainter& painter, const VirazePresentation& presentation, const QRectF& rect) const = 0;
};

// Viraze from filled shapes while his sprites are missing: a dark oval body that rocks on the walk and
// squashes by state, a white belly, an orange beak and two eyes (strokes when shut), and the vector
// top hat while he wears it and no hat image exists.
class PlaceholderVirazeRenderer : public VirazeRenderer {
public:
    struct Palette {
        QColor body;
        QColor belly;
        QColor beak;
        QColor eyes;
    };
    static Palette palette();
    static double squash(VirazeState state);
    // Radians about the feet: 0.04 on even walk frames, -0.04 on odd ones, else 0.
    static double tilt(const VirazePresentation& presentation);

    void draw(QPainter& painter, const VirazePresentation& presentation, const QRectF& rect) const override;
    // The figure alone, in a painter already mirrored and shifted.
    void drawFigure(QPainter& painter, const VirazePresentation& presentation, const QRectF& rect) const;
};

// Viraze's sprites: with the hat, the cell of "viraze-glimmifier-hat-sheet" for the state (cut in the
// background when not ready, meanwhile the ordinary images without a hat); otherwise the state's
// image, else "viraze-idle", else the placeholder figure. Only images that are ready.
class PixelArtVirazeRenderer : public VirazeRenderer {
public:
    static constexpr const char* hatSheetStem = "viraze-glimmifier-hat-sheet";
    static constexpr int hatSheetColumns = 3;
    static constexpr int hatSheetRows = 3;

    // The hat sheet's cell for a presentation: 0 idle, 1 idle blink, 2 to 5 the walk, 6 flying,
    // 7 landing, 8 grabbed.
    static int hatCell(const VirazePresentation& presentation);
    // The ordinary image a presentation asks for, in the order tried ("viraze-idle" last).
    static std::vector<std::string> bodyStems(const VirazePresentation& presentation);
    // The image drawn for the presentation, or none (the placeholder figure then).
    static PixelArtImageRef bodyImage(const VirazePresentation& presentation);

    const PlaceholderVirazeRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const VirazePresentation& presentation, const QRectF& rect) const override;

private:
    PlaceholderVirazeRenderer fallback_;
};

// Draws the small vector top hat, in the view's y-down rectangle `r`, on a head whose top lies
// `headTopFromBottom` points above r's bottom edge.
void drawVirazeVectorHat(QPainter& painter, const QRectF& r, double centerX, double headTopFromBottom);

// Viraze's view: 104 × 80 points, an ambient blink while he stands idle without a peek, the click
// blink's shut eyes, one peek image per pose placed by its measured margins (the ordinary art at the
// peek position while it is not ready), and a drag only after 4 points of travel (a press alone is a
// click, which the host turns into his blink). It repaints only when what it draws changed.
class VirazeView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // The four body sprites whose presence picks the pixel art.
    static std::vector<std::string> stateStems();
    static std::unique_ptr<VirazeRenderer> chooseRenderer();
    // The peek image of a pose.
    static const std::string& peekStem(WindowPeekPose pose);

    VirazeView();
    explicit VirazeView(std::unique_ptr<VirazeRenderer> renderer,
                        GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~VirazeView() override;

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const VirazePresentation& presentation() const { return presentation_; }
    const VirazeRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool eyesClosedFor(const VirazePresentation& next) const;
    void present(const VirazePresentation& next);

    std::unique_ptr<VirazeRenderer> renderer_;
    GlimmetAmbientBlink blink_;
    bool clickEyesClosed_ = false;
    VirazePresentation presentation_;
    VirazePresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
