#pragma once

#include "Characters/Guitar/GuitarModel.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/VisualPerformerLink.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetWindowController;
class VisualPerformanceWindowObserver;

// The felt Guitar in its 80 × 120 panel: the body, and while a performance counts down or runs, six
// strings and two skeleton hands over it. Its own size choice (1× or 2×) is kept in the preferences
// and stands in for the pixel scale. Every press is a grab: there is no click. Hiding its window or a
// change of the screens cancels the performance; showing it again after a hide resets it.
// Main thread only.
class GuitarView final : public GlimmetContentView {
public:
    static constexpr DesktopSize designSize{80, 120};
    static constexpr std::string_view localPixelScaleDefaultsKey = "desktopglimmets.guitar.localPixelScale";
    static constexpr const char* accessibilityName = "Guitar";
    static constexpr const char* accessibilityHelp =
        "Felt electric guitar Glimmet. Right-click for size (1× 2×) and Start visual performance. Skeleton hands "
        "fret and strum; does not play music.";
    static constexpr const char* bodyStem = "guitar-idle";
    static constexpr const char* fretHandStem = "guitar-hand-fret";
    static constexpr const char* strumUpStem = "guitar-hand-strum-up";
    static constexpr const char* strumDownStem = "guitar-hand-strum-down";
    static constexpr GlimmetEdgeInsets contactInsets{20.4, 17.6, 0, 17.6};

    // What the performance shows now: each lane's holding cue, or its resting value.
    struct PerformancePresentation {
        VisualPerformanceStrumming strumming = VisualPerformanceStrumming::rest;
        VisualPerformanceFretPosition fretPosition = VisualPerformanceFretPosition::neutral;
        VisualPerformanceStringLight stringLight = VisualPerformanceStringLight::off;
        std::optional<VisualPerformanceAccent> accent;
        bool operator==(const PerformancePresentation&) const = default;
    };

    // The frames the drawing found ready, by stem; null for one that is not.
    using ImageLookup = std::function<QImage(const char* stem)>;

    // `defaults` holds the size choice; none: the standard preferences. `images`: none, the pixel-art
    // store without blocking.
    explicit GuitarView(std::shared_ptr<PreferencesSuite> defaults = nullptr, ImageLookup images = {});
    ~GuitarView() override;

    // A stored 1.5 or more is 2; anything else, or nothing, is 1.
    static double storedLocalPixelScale(const PreferencesSuite& defaults);

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return localPixelScale_; }
    GlimmetEdgeInsets contactFrameInsets() const override { return contactInsets; }
    // Only a Guitar's model is shown; other models are ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    double localPixelScale() const { return localPixelScale_; }
    // Sets the choice, writes it under the key and refits the host's panel; nothing when unchanged.
    void chooseLocalPixelScale(double scale);

    GuitarState state() const { return state_; }
    double landingProgress() const { return landingProgress_; }
    const std::optional<PerformancePresentation>& performance() const { return performance_; }
    VisualPerformanceSessionPhase sessionPhase() const { return sessionPhase_; }
    double position() const { return position_; }
    bool resetWhenVisibleAgain() const { return performer_.resetWhenVisibleAgain(); }

    // What the drawing puts where, in the view's y-up design units; for the drawing and its tests.
    struct Overlay {
        DesktopRect body;
        struct Line {
            DesktopPoint from;
            DesktopPoint to;
        };
        std::vector<Line> litStrings;  // one per string when lit
        QColor litColour;
        bool preparingStrings = false;
        std::optional<DesktopRect> fretHand;
        const char* strumStem = nullptr;  // none: no strumming hand
        std::optional<DesktopRect> strumHand;
    };
    // None when the body is not ready.
    std::optional<Overlay> overlay() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* host() const;
    // The Guitar last applied while it lives.
    GuitarModel* liveModel() const;
    void windowHidden();
    void windowVisibleAgain();
    void screensChanged();
    void reapply();
    void addHands(Overlay& overlay, const PerformancePresentation& shown) const;

    std::shared_ptr<PreferencesSuite> defaults_;
    ImageLookup images_;
    double localPixelScale_ = 1;
    GuitarState state_ = GuitarState::idle;
    double landingProgress_ = 0;
    std::optional<PerformancePresentation> performance_;
    VisualPerformanceSessionPhase sessionPhase_ = VisualPerformanceSessionPhase::idle;
    double position_ = 0;
    VisualPerformerLink<GuitarModel> performer_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
    VisualPerformanceWindowObserver* observer_ = nullptr;  // a child object
};

}  // namespace glimmets
