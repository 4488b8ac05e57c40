#pragma once

#include "SillyBillyClipPreparation.h"

#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>
#include <optional>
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

// The signature frame sets cut from sheets at their gutters: Earl's, Plonk's and Tippy's from 4 × 2,
// Biscuit's snoot from 11 × 1.
enum class SillyBillyBeatSet { none, grumpy, scratch, viraze, snoot };

// How a goat's panel follows its art: the plain panel, widened for a wide pose canvas, (Earl) widened
// and heightened for the canvas of his beat, or (Biscuit) for the canvas of every state, the walk's
// taken from its prepared clip.
enum class SillyBillyPanelRule { plain, widenedForCanvas, followsStateCanvas, followsEveryStateCanvas };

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
    // Frames in the beat's cut set; later indices show the last.
    int beatFrameCount = 8;
    // Stumps' faceplant (state 7): numbered frames.
    std::string_view secondBeatStemFormat = {};
    int secondBeatStemCount = 0;
    // Biscuit's bale hop (state 7): one still per phase.
    std::vector<std::string_view> secondBeatStills = {};
    // The stems whose first found size is the pose canvas when the idle image has none.
    std::vector<std::string_view> canvasCandidates = {};
    SillyBillyPanelRule panelRule = SillyBillyPanelRule::widenedForCanvas;
    // The pose canvas and the beat's frames are made when the first view of the goat is shown, not at
    // the first beat.
    bool warmsBeatWhenShown = false;
    // The oval drawn before (or without) the art: its insets from the panel and its colour (RGB).
    double placeholderHorizontalInset = 16;
    double placeholderVerticalInset = 14;
    std::array<float, 3> placeholderColor = {0.42f, 0.28f, 0.18f};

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
const SillyBillyLook& biscuit();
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
    // The first frame's size of a prepared clip; none until it is prepared (unset: never known).
    std::function<std::optional<QSize>(std::string_view speciesID, SillyBillyClipPreparation::Kind kind)> clipCanvas = {};

    // The pixel-art cache, the prepared-clip store and the beat sheets of the process.
    static SillyBillyFrameSource live();
};

// Draws a goat in a rectangle of the painter (y down), mirrored when it faces left.
class SillyBillyRenderer {
public:
    virtual ~SillyBillyRenderer() = default;
    virtual void draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const = 0;
};

// An oval in the goat's colour, whatever the pose: the goat before (or without) its art.
class PlaceholderSillyBillyRenderer final : public SillyBillyRenderer {
public:
    static constexpr double horizontalInset = 16;
    static constexpr double verticalInset = 14;
    static QColor brown();
    PlaceholderSillyBillyRenderer() = default;
    explicit PlaceholderSillyBillyRenderer(const SillyBillyLook& look) : look_(&look) {}
    QColor color() const;
    void draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const override;

private:
    const SillyBillyLook* look_ = nullptr;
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
    // The canvas the pose is laid out on: the species' pose canvas, or (Earl in his beat) the beat's, or
    // (Biscuit) the canvas of the state's own frames.
    QSizeF windowCanvas(int phase) const;
    QSizeF sharedPoseCanvas() const { return source_.poseCanvas(look_); }
    const SillyBillyLook& look() const { return look_; }

private:
    QSizeF stateCanvas(int phase) const;

    const SillyBillyLook& look_;
    SillyBillyFrameSource source_;
};

// The goats' renderer names.
using EarlRenderer = SillyBillyRenderer;
using NibblesRenderer = SillyBillyRenderer;
using PlonkRenderer = SillyBillyRenderer;
using StumpsRenderer = SillyBillyRenderer;
using TippyRenderer = SillyBillyRenderer;
using BiscuitRenderer = SillyBillyRenderer;
using PixelBiscuitRenderer = PixelSillyBillyRenderer;
using PlaceholderBiscuitRenderer = PlaceholderSillyBillyRenderer;

}  // namespace glimmets
