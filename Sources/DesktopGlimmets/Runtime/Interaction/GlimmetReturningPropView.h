#pragma once

#include "Runtime/Rendering/PixelArtImage.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"

#include <QWidget>

#include <functional>
#include <string>

namespace glimmets {

// What a returning prop looks like: the sprite it is drawn from and what assistive technology hears.
// The prop's owner gives it; the runtime names no creature.
struct GlimmetReturningPropArt {
    std::string spriteStem;
    std::string accessibilityLabel;
    std::string accessibilityHelp;

    bool operator==(const GlimmetReturningPropArt&) const = default;
};

// Draws a flying returning prop, rotated about the view's centre: its sprite with hard pixel edges when
// it is decoded, until then two rounded blocks (a dark sole and a strap, lighter while the owner
// catches it). Draws nothing for a sample that is not visible. Assistive technology sees an image.
class GlimmetReturningPropView final : public QWidget {
    Q_OBJECT
public:
    // A non-blocking lookup of a decoded sprite by stem; nothing while it is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // The sprite fills this share of the view's smaller side.
    static constexpr double spriteFill = 0.95;

    // Without a lookup the sprite comes from the application's pixel-art loader.
    explicit GlimmetReturningPropView(GlimmetReturningPropArt art, ReadyImage readyImage = {},
                                      QWidget* parent = nullptr);
    ~GlimmetReturningPropView() override;

    const GlimmetReturningPropArt& art() const { return art_; }
    const GlimmetReturningPropPresentationSample& presentation() const { return presentation_; }
    // Repaints when what is drawn changes (the position only moves the panel).
    void setPresentation(const GlimmetReturningPropPresentationSample& sample);
    // Back to the empty sample: nothing drawn.
    void reset() { setPresentation(GlimmetReturningPropPresentationSample::cleared()); }

    // Whether the last drawing stood in for the sprite; drawings on screen (not the panel's own
    // drawings for its shape).
    bool lastDrawUsedPlaceholder() const { return lastDrawUsedPlaceholder_; }
    int paintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlimmetReturningPropArt art_;
    ReadyImage readyImage_;
    GlimmetReturningPropPresentationSample presentation_;
    bool lastDrawUsedPlaceholder_ = false;
    int paintCount_ = 0;
};

}  // namespace glimmets
