#pragma once

#include "Characters/SeaLion/SeaLionModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the sea lion on its stool for one presentation into a view's bounds (Qt coordinates, y down). A
// caught partner is a creature of its own, so only the sea lion and its stool are drawn; never mirrored.
// Renderers leave the painter as they found it and draw nothing on an inactive painter.
class SeaLionRenderer {
public:
    virtual ~SeaLionRenderer() = default;
    virtual void draw(QPainter& painter, const SeaLionPresentation& presentation, const QRectF& rect) const = 0;
};

// The stand-by figure while the art is missing or a frame is not decoded yet: a brown stool, a teal body, a
// cyan head turned by the watch facing and lifted when ready, two eyes (shut in a blink) and a yellow
// glint over the head when ready. Filled shapes only.
class PlaceholderSeaLionRenderer final : public SeaLionRenderer {
public:
    static QColor stool() { return QColor(162, 132, 94); }
    static QColor body() { return QColor(48, 176, 199); }
    static QColor head() { return QColor(50, 173, 230); }
    static QColor glint() { return QColor(255, 204, 0); }

    void draw(QPainter& painter, const SeaLionPresentation& presentation, const QRectF& rect) const override;
};

// One named frame per presentation, fitted into the grounded draw bounds on the bottom edge with hard pixel
// edges; the placeholder draws while that frame is not decoded. Which frames exist is looked up once.
class PixelArtSeaLionRenderer final : public SeaLionRenderer {
public:
    using HasFrame = std::function<bool(const std::string&)>;
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static const std::string idleStem;
    static constexpr int maxSequenceIndex = 32;

    // Without a check the resource bundle is asked; without a lookup the pixel-art loader's decoded frames.
    explicit PixelArtSeaLionRenderer(const HasFrame& hasFrame = {}, ReadyImage readyImage = {});

    // The frame for a presentation, from the frames that exist.
    const std::string& frameName(const SeaLionPresentation& presentation) const;
    void draw(QPainter& painter, const SeaLionPresentation& presentation, const QRectF& rect) const override;

    const std::vector<std::string>& blinkFrames() const { return blinkFrames_; }
    const std::vector<std::string>& watchFrames() const { return watchFrames_; }
    const std::vector<std::string>& readyFrames() const { return readyFrames_; }
    const PlaceholderSeaLionRenderer& fallback() const { return fallback_; }

    // The still frames and the two first frames of each numbered sequence: the art every sea lion ships.
    static std::vector<std::string> requiredStems();
    // Those and every numbered frame this renderer found: all it can ask for.
    std::vector<std::string> allStems() const;

private:
    enum class Ball : std::uint8_t { catchPose, balance, bounceLaunch, bounceApex, bounceCatch, flourish, lost, stoolReady, stoolIdle };

    const std::string& ofSequence(const std::vector<std::string>& frames, double progress) const;
    const std::string& lastReadyFrame() const;
    const std::string& firstAvailable(std::initializer_list<Ball> names) const;

    std::vector<std::string> blinkFrames_;
    std::vector<std::string> watchFrames_;
    std::vector<std::string> readyFrames_;
    bool grabbedHandAvailable_ = false;
    bool clownCarriedAvailable_ = false;
    bool ballCatchAvailable_ = false;
    bool ballBalanceAvailable_ = false;
    bool ballBounceLaunchAvailable_ = false;
    bool ballBounceApexAvailable_ = false;
    bool ballBounceCatchAvailable_ = false;
    bool ballFlourishAvailable_ = false;
    bool ballLostAvailable_ = false;
    PlaceholderSeaLionRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new view keeps for its life: the pixel-art one when "sea-lion-stool-idle" exists (the
// loader's check without one given), else the placeholder.
std::unique_ptr<SeaLionRenderer> makeSeaLionRenderer(const std::function<bool(const std::string&)>& hasImage = {});

}  // namespace glimmets
