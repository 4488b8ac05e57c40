#pragma once

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

// A prototype creature: new art seen on the desktop before it has a model of its own. It walks on
// Viraze's model and draws one image, 104 × 80 points, fitted into the panel standing on its bottom edge;
// the art faces left and is mirrored while the model faces right. A press picks it up at once (a
// running micro-scene lets it go first), so a click is a drop where it stood. Nothing is drawn until
// the image is decoded.
class PrototypePocView : public GlimmetContentView {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr DesktopSize designSize{104, 80};

    PrototypePocView(std::string_view stem, ReadyImage readyImage);
    ~PrototypePocView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // The facing of a Viraze model; other models leave the facing shown.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const std::string& stem() const { return stem_; }
    double facing() const { return facing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string stem_;
    ReadyImage readyImage_;
    double facing_ = 1;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
};

// The two prototypes, which differ only by their image.
class RiffsnapPocView final : public PrototypePocView {
public:
    static constexpr std::string_view speciesID = "riffsnap-poc";
    static constexpr std::string_view idleStem = "riffsnap-poc-idle";
    explicit RiffsnapPocView(ReadyImage readyImage = {}) : PrototypePocView(idleStem, std::move(readyImage)) {}
};

class SillyElephantPocView final : public PrototypePocView {
public:
    static constexpr std::string_view speciesID = "silly-elephant-poc";
    static constexpr std::string_view idleStem = "silly-elephant-poc-idle";
    explicit SillyElephantPocView(ReadyImage readyImage = {}) : PrototypePocView(idleStem, std::move(readyImage)) {}
};

}  // namespace glimmets
