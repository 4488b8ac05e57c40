#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetOverlayResources;
class GlimmetPanel;
class GlimmetRuntimeResourceLease;

// The squeegee splash: bursts to 105 % of its square in the first 22 % of its life, settles, and fades
// over the last 30 %. The "washer-splash" picture, or a blue vector splash with drops.
class WasherSplashView final : public QWidget {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without a lookup the picture comes from the application's pixel-art loader.
    explicit WasherSplashView(ReadyImage readyImage = {});

    double progress() const { return progress_; }
    void setProgress(double progress) { progress_ = progress; }
    bool useFallbackOnly() const { return useFallbackOnly_; }
    void setUseFallbackOnly(bool fallbackOnly) { useFallbackOnly_ = fallbackOnly; }

    // The splash's size share of its square and its opacity at a progress.
    static double sizeFactor(double progress);
    static double alpha(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_ = 0;
    bool useFallbackOnly_ = false;
    ReadyImage readyImage_;
};

// The Window Washer's splash over a stain he starts to wipe: its own click-through panel just above his,
// shown for 0.48 s under the runtime ledger's admission (refused: nothing shows; degraded: the vector
// splash), holding one overlay lease exactly while it shows. Main thread only.
class WasherSplash {
public:
    using Clock = std::function<double()>;
    using ReadyImage = WasherSplashView::ReadyImage;
    static constexpr double lifetime = 0.48;

    // Without resources the process's ledger is asked; without a clock the monotonic uptime is used.
    explicit WasherSplash(GlimmetOverlayResources* resources = nullptr, Clock now = {}, ReadyImage readyImage = {});
    ~WasherSplash();
    WasherSplash(const WasherSplash&) = delete;
    WasherSplash& operator=(const WasherSplash&) = delete;

    // Plays over a rectangle (screen coordinates) just above the washer's panel; a second play restarts it.
    void play(const DesktopRect& over, GlimmetPanel& parent);
    // Every simulation tick: advances the splash and dismisses it when its time is up.
    void tick();
    void dismiss();

    bool isShowing() const;
    bool holdsLease() const { return lease_ != nullptr; }
    const GlimmetOverlayPanel& panel() const { return *panel_; }
    const WasherSplashView& view() const { return *view_; }

    // The square the splash takes over a rectangle: 1.05 times its larger side, at least 40 points.
    static DesktopRect squareOver(const DesktopRect& rect);

private:
    GlimmetOverlayResources& resources_;
    Clock now_;
    WasherSplashView* view_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    std::shared_ptr<GlimmetRuntimeResourceLease> lease_;
    double startedAt_ = 0;
};

}  // namespace glimmets
