#pragma once

#include "SillyBillyRenderer.h"

#include "Characters/SillyBillies/SillyBillyGoats.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Windowing/GlimmetOwnUserScale.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <memory>
#include <optional>

namespace glimmets {

class GlimmetWindowController;
class SillyBillyPreparedClips;

// The view every Silly Billy shares: the goat drawn by a renderer chosen once (its pixel art when its
// idle image ships, else a brown oval), redrawn only when the model's pose changed or its clips became
// ready. It holds the model's walk or faint at their first frame until the prepared clip is ready (a
// clip that failed never holds), keeps the species' clips leased while shown, turns a press into a
// drag or a click (the click faints the goat) and keeps the user's size per species, growing and
// shrinking about the bottom centre. Main thread only.
class SillyBillyView : public GlimmetContentView, public GlimmetUserResizable {
public:
    static constexpr DesktopSize designSize{104, 80};
    // A panel change below this is no change.
    static constexpr double sizeTolerance = 0.5;

    // What the view reads besides the model; the process's own when left empty.
    struct Services {
        std::shared_ptr<PreferencesSuite> defaults = {};
        std::optional<SillyBillyFrameSource> frames = {};
        SillyBillyPreparedClips* clips = nullptr;
        // Whether the idle image ships (chooses the renderer).
        std::optional<bool> hasArt = {};
        GlimmetNotificationCenter* notifications = nullptr;
    };

    ~SillyBillyView() override;

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override { return designSize * userScale_.scale(); }
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    void applyBehavior(const GlimmetBehavior& behavior) override;

    GlimmetResizeProfile userResizeProfile() const override { return userScale_.profile(); }
    double userDisplayScale() const override { return userScale_.scale(); }
    void setUserDisplayScale(double scale) override;

    const SillyBillyLook& look() const { return look_; }
    const SillyBillyPose& pose() const { return pose_; }
    bool drawsPixelArt() const { return pixelArt_; }
    bool holdsClipLease() const { return clipsLeased_; }
    // How often the view asked to be redrawn (pose changes and ready clips).
    int redrawRequests() const { return redrawRequests_; }
    // How often the view asked its host to resize the panel about its bottom centre.
    int sizeRefreshRequests() const { return sizeRefreshRequests_; }

protected:
    SillyBillyView(const SillyBillyLook& look, Services services);

    // The model's pose when it is this goat's model, after the hold on its clip start is decided.
    virtual std::optional<SillyBillyPose> readModel(const GlimmetBehavior& behavior) = 0;
    // Whether the walk or faint must wait for its prepared frames.
    bool clipStartHeld(std::optional<SillyBillyPresentedAction> action) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    GlimmetWindowController* windowHost() const;

private:
    void joinScreen();
    void leaveScreen();
    bool followsStateCanvas() const;
    void refreshHostSize();

    const SillyBillyLook& look_;
    SillyBillyFrameSource frames_;
    SillyBillyPreparedClips& clips_;
    GlimmetNotificationCenter& notifications_;
    bool pixelArt_ = false;
    std::unique_ptr<SillyBillyRenderer> renderer_;
    PixelSillyBillyRenderer canvases_;
    GlimmetOwnUserScale userScale_;
    SillyBillyPose pose_;
    GlimmetViewPointer pointer_;
    std::optional<GlimmetNotificationCenter::ObserverToken> clipReadyObserver_;
    bool clipsLeased_ = false;
    int redrawRequests_ = 0;
    int sizeRefreshRequests_ = 0;
};

// One goat's view: it shows only that goat's model, in that goat's look.
template <class Model, const SillyBillyLook& (*LookOf)()>
class SillyBillySpeciesView final : public SillyBillyView {
public:
    explicit SillyBillySpeciesView(Services services = {}) : SillyBillyView(LookOf(), std::move(services)) {}

protected:
    std::optional<SillyBillyPose> readModel(const GlimmetBehavior& behavior) override {
        auto* model = dynamic_cast<Model*>(const_cast<GlimmetBehavior*>(&behavior));
        if (!model) return std::nullopt;
        model->setClipStartHeld(clipStartHeld(model->clipStartAction()));
        return SillyBillyPose{static_cast<int>(model->state()), model->facing(),   model->eyesClosed(),
                              model->faintFrame(),              model->walkFrame(), model->beatFrame()};
    }
};

using EarlView = SillyBillySpeciesView<EarlModel, SillyBillyLooks::earl>;
using NibblesView = SillyBillySpeciesView<NibblesModel, SillyBillyLooks::nibbles>;
using PlonkView = SillyBillySpeciesView<PlonkModel, SillyBillyLooks::plonk>;
using StumpsView = SillyBillySpeciesView<StumpsModel, SillyBillyLooks::stumps>;
using TippyView = SillyBillySpeciesView<TippyModel, SillyBillyLooks::tippy>;

}  // namespace glimmets
