#pragma once

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetSpringPointer.h"
#include "VodizadaBobbleheadRenderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEnterEvent;

namespace glimmets {

class GlimmetWindowController;

// The content view of every bobblehead desk toy: 236 × 228 points times the species' shared-height
// scale. It draws the model's pose and face through the layered renderer when the species' art is
// there (the placeholder otherwise, chosen once per species), and redraws only when that changes.
// A press records what it hit; whether the gesture then works the moving part (tap, double-click
// scowl, hover, head drag) or carries the whole toy (a panel drag with a throw) follows from the
// species' pointer role for that part, and a drag begins only 4 points from the press; a head pulled
// half a screen width away tells the model, whose head may then come off. Every frame it
// samples the screen pointer, the primary button and the dragged panel for the model. The model is
// reached through a host window controller; without one, panel gestures still reach the delegate.
// All points are in desktop orientation (y up). Main thread only.
class VodizadaBobbleheadView final : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{236, 228};
    static constexpr ThrowTuning throwTuning{0.12, 1500, 1};

    // What the view reads of the desktop.
    struct Desktop {
        std::function<DesktopPoint()> pointer;                // desktop points; not finite while unknown
        std::function<std::optional<bool>()> primaryButton;  // none where it cannot be known
        std::function<double()> uptime;                       // monotonic seconds, the models' clock
        std::function<int()> doubleClickInterval;             // milliseconds

        static Desktop live();
    };

    // What the view draws, copied from the model; a change redraws.
    struct Presentation {
        VodizadaBobbleheadExpression expression = VodizadaBobbleheadExpression::neutral;
        double facing = 1;
        VodizadaBobbleheadState state = VodizadaBobbleheadState::idle;
        BobbleheadPose pose;
        std::optional<BobbleheadPose> looseHead;  // a head that has come off

        bool operator==(const Presentation&) const = default;
    };

    explicit VodizadaBobbleheadView(Desktop desktop = Desktop::live());
    ~VodizadaBobbleheadView() override;

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override { return preferredSize(); }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    GlimmetEdgeInsets contactFrameInsets() const override;
    // The frame's samples of the pointer, the button and the dragged panel.
    bool advanceAnimation(double deltaTime) override;

    // The host's model's definition when the host holds a bobblehead, else the view's own.
    const BobbleheadDefinition& activeDefinition() const;
    const BobbleheadDefinition& definition() const { return definition_; }
    const std::string& rendererBoundSpeciesID() const { return definition_.speciesID; }
    const VodizadaBobbleheadRenderer& renderer() const { return *renderer_; }
    const Presentation& presentation() const { return stored_; }
    // What the press in progress hit; none between presses.
    BobbleheadHitTarget gestureHitTarget() const { return gestureHitTarget_; }
    // Where the head drag in progress began on the screen; none without one.
    std::optional<DesktopPoint> headDragScreenStart() const { return headDragScreenStart_; }
    // How many times a changed presentation asked for a redraw.
    int redrawRequests() const { return redrawRequests_; }

    // The renderer for a species: layered when its art is there.
    static std::unique_ptr<VodizadaBobbleheadRenderer> chooseRenderer(const BobbleheadDefinition& definition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    VodizadaBobbleheadModel* model() const;
    DesktopRect bounds() const;
    DesktopPoint localPoint(const QPointF& widgetPoint) const;
    void noteHover(const QPointF& widgetPoint);
    void releasePanel(DesktopPoint pointer);
    void handleHeadDrag(DesktopPoint local, DesktopPoint pointer);
    void handleHeadMouseUp(DesktopPoint local, DesktopPoint pointer);
    int countClick(DesktopPoint pointer, double time);
    // The width of the screen the panel is on (else of the main screen; 0 without one).
    double headPullSpan() const;

    Desktop desktop_;
    BobbleheadDefinition definition_;
    BobbleheadGeometryDefinition geometry_;
    std::unique_ptr<VodizadaBobbleheadRenderer> renderer_;
    Presentation stored_;
    BobbleheadHitTarget gestureHitTarget_ = BobbleheadHitTarget::none;
    std::optional<DesktopPoint> pressLocalPoint_;
    std::optional<DesktopPoint> headDragScreenStart_;
    GlimmetSpringPointer pointer_;
    int clickCount_ = 0;
    std::optional<double> lastPressTime_;
    std::optional<DesktopPoint> lastPressPoint_;
    bool wasPrimaryButtonDown_ = false;
    int redrawRequests_ = 0;
};

}  // namespace glimmets
