#pragma once

#include "SillyBillyClipPreparation.h"

#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace glimmets {

// What a goat's view hands its renderer: the model's phase (the index of its state), facing, blink and
// frames.
struct SillyBillyPose {
    int phase = 0;
    double facing = 1;
    bool eyesClosed = false;
    int faintFrame = 0;
    int walkFrame = 0;
    int beatFrame = 0;

    bool operator==(const SillyBillyPose&) const = default;
};

// The signature frame sets cut from 4 × 2 sheets.
enum class SillyBillyBeatSet { none, grumpy, scratch, viraze };

// How a goat's panel follows its art: the plain panel, widened for a wide pose canvas, or (Earl) widened
// and heightened for the canvas of the current state.
enum class SillyBillyPanelRule { plain, widenedForCanvas, followsStateCanvas };

// How one goat looks: its stems, its clips' lengths and where its beats come from.
struct SillyBillyLook {
    std::string_view speciesID = {};
    int walkFrameCount = 8;
    int faintFrameCount = 24;
    // The beat (state 6): a frame set cut from a sheet, numbered frames ("%02d"), or one still frame.
    SillyBillyBeatSet beatSet = SillyBillyBeatSet::none;
    std::string_view beatStemFormat = {};
    int beatStemCount = 0;
    std::string_view beatStillStem = {};
    // Stumps' faceplant (state 7): numbered frames.
    std::string_view secondBeatStemFormat = {};
    int secondBeatStemCount = 0;
    // The stems whose first found size is the pose canvas when the idle image has none.
    std::vector<std::string_view> canvasCandidates = {};
    SillyBillyPanelRule panelRule = SillyBillyPanelRule::widenedForCanvas;

    std::string stem(std::string_view suffix) const { return std::string(speciesID) + std::string(suffix); }
    // Every stem the goat's renderer and clips may ask for.
    std::vector<std::string> allStems() const;
};

namespace SillyBillyLooks {
const SillyBillyLook& earl();
const SillyBillyLook& nibbles();
const SillyBillyLook& plonk();
const SillyBillyLook& stumps();
const SillyBillyLook& tippy();
// "sb-nibbles-chew-%02d" for 2: "sb-nibbles-chew-02".
std::string numberedStem(std::string_view format, int index);
}  // namespace SillyBillyLooks

// Where a renderer finds its frames, none of them waiting for a decode (the pose canvas and the
// signature sets excepted: both are made once, on first use).
struct SillyBillyFrameSource {
    std::function<PixelArtImageRef(const std::string& stem)> named;
    std::function<PixelArtImageRef(std::string_view speciesID, SillyBillyClipPreparation::Kind kind, int index)> clip;
    std::function<const std::vector<PixelArtImageRef>&(SillyBillyBeatSet set)> beatFrames;
    std::function<QSizeF(const SillyBillyLook& look)> poseCanvas;

    // The pixel-art cache, the prepared-clip store and the beat sheets of the process.
    static SillyBillyFrameSource live();
};

// Draws a goat in a rectangle of the painter (y down), mirrored when it faces left.
class SillyBillyRenderer {
public:
    virtual ~SillyBillyRenderer() = default;
    virtual void draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const = 0;
};

// A brown oval, whatever the pose: the goat before (or without) its art.
class PlaceholderSillyBillyRenderer final : public SillyBillyRenderer {
public:
    static constexpr double horizontalInset = 16;
    static constexpr double verticalInset = 14;
    static QColor brown();
    void draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const override;
};

// The goat's pixel art: the frame of its pose, else the idle image, else the oval; standing on the
// rectangle's bottom edge at its full height, centred, with hard pixel edges.
class PixelSillyBillyRenderer final : public SillyBillyRenderer {
public:
    explicit PixelSillyBillyRenderer(const SillyBillyLook& look, SillyBillyFrameSource source = SillyBillyFrameSource::live())
        : look_(look), source_(std::move(source)) {}

    void draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const override;

    // The frame for the pose; none where the idle image stands in.
    PixelArtImageRef frame(const SillyBillyPose& pose) const;
    // The canvas the pose is laid out on: the species' pose canvas, or (Earl in his beat) the beat's.
    QSizeF windowCanvas(int phase) const;
    QSizeF sharedPoseCanvas() const { return source_.poseCanvas(look_); }
    const SillyBillyLook& look() const { return look_; }

private:
    const SillyBillyLook& look_;
    SillyBillyFrameSource source_;
};

// The goats' renderer names.
using EarlRenderer = SillyBillyRenderer;
using NibblesRenderer = SillyBillyRenderer;
using PlonkRenderer = SillyBillyRenderer;
using StumpsRenderer = SillyBillyRenderer;
using TippyRenderer = SillyBillyRenderer;

}  // namespace glimmets
