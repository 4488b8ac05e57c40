#pragma once

#include "Characters/CrankyCrate/CrankyCrateRenderers.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <memory>

namespace glimmets {

// The Cranky Crate in a 104 × 80 panel. A click that begins and ends on the switch presses it (straight on
// the model: no host is needed); a press anywhere else drags and throws the crate from 4 points on and is
// never a click. Redrawn only when the state, mood, beat progress or switch change. Main thread only.
class CrankyCrateView final : public GlimmetContentView {
public:
    struct Presentation {
        CrankyCrateState state = CrankyCrateState::idle;
        CrankyCrateMood mood = CrankyCrateMood::happy;
        double stateProgress = 0;
        bool isSwitchOn = false;
        bool operator==(const Presentation&) const = default;
    };

    static constexpr DesktopSize designSize{104, 80};

    // The renderer chosen from the application's art.
    CrankyCrateView();
    explicit CrankyCrateView(std::unique_ptr<CrankyCrateRenderer> renderer);
    ~CrankyCrateView() override;

    // The pixel-art renderer when all eleven pictures ship, else the placeholder.
    static std::unique_ptr<CrankyCrateRenderer> chooseRenderer();

    DesktopSize preferredSize() const override { return designSize; }
    // A crate's model is kept (for the switch) and shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return presentation_; }
    const CrankyCrateRenderer& renderer() const { return *renderer_; }
    bool usesPixelArt() const;
    // The switch in this view (Qt coordinates).
    QRectF switchRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<CrankyCrateRenderer> renderer_;
    // The host's model, as last applied; the host outlives its view.
    CrankyCrateModel* model_ = nullptr;
    Presentation presentation_;
    bool switchPressCandidate_ = false;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press};
};

}  // namespace glimmets
