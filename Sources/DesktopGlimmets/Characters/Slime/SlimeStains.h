#pragma once

#include "Characters/Slime/SlimeModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;

// One stain, filling its bounds: the "slime-stain" picture standing on the bottom edge, or a green
// splat of three ovals whose shape follows the seed (ids 100 apart look alike).
class SlimeStainView final : public QWidget {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static QColor colour() { return QColor::fromRgbF(0.15f, 0.72f, 0.28f, 0.85f); }

    // Without a lookup the picture comes from the application's pixel-art loader.
    explicit SlimeStainView(int seed, ReadyImage readyImage = {});

    int seed() const { return seed_; }
    void setSeed(int seed);
    // The seed's share in [0, 1) that shifts the fallback's ovals.
    static double shapeShare(int seed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int seed_ = 0;
    ReadyImage readyImage_;
};

// The Slime's stains on the desktop: one click-through panel per stain of the model, just below the
// Slime's own panel. A sync keeps the panels of the stains that stay (an unchanged sync costs no window
// request), closes those of stains gone and opens panels for new ones. Main thread only.
class SlimeStains {
public:
    using ReadyImage = SlimeStainView::ReadyImage;

    // Without a lookup the stain picture comes from the application's pixel-art loader.
    explicit SlimeStains(ReadyImage readyImage = {});
    ~SlimeStains();
    SlimeStains(const SlimeStains&) = delete;
    SlimeStains& operator=(const SlimeStains&) = delete;

    // Matches the panels to the stains at a display scale (below 1 counts as 1), ordered just below the
    // parent when there is one.
    void sync(const std::vector<SlimeStain>& stains, double scale, GlimmetPanel* parent);
    // Closes every stain panel.
    void dismiss();

    size_t count() const { return entries_.size(); }
    // The panel and view of a stain on screen, if any.
    GlimmetOverlayPanel* panel(int id) const;
    SlimeStainView* view(int id) const;

private:
    struct Entry {
        int id;
        std::unique_ptr<GlimmetOverlayPanel> panel;
        SlimeStainView* view;
    };
    Entry& makePanel(int id);

    ReadyImage readyImage_;
    // Few (at most the stain limit): a list beats a map.
    std::vector<Entry> entries_;
};

}  // namespace glimmets
