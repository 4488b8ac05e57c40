#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"

#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a personality penguin's view draws; compared field by field so that only visible changes
// repaint (two absent peek poses are equal).
struct PersonalityPenguinPresentation {
    PersonalityPenguinState state = PersonalityPenguinState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int personalityPose = 0;  // the species' raw value
    int personalityFrame = 0;
    std::optional<WindowPeekPose> windowPeek = std::nullopt;
    WindowPeekExpression windowPeekExpression = WindowPeekExpression::rest;

    bool operator==(const PersonalityPenguinPresentation&) const = default;
};

// Draws the ordinary art of one presentation into `rect` (design points, y down). Renderers leave the
// painter as they found it.
class PersonalityPenguinRenderer {
public:
    virtual ~PersonalityPenguinRenderer() = default;
    virtual void draw(QPainter& painter, const PersonalityPenguinPresentation& presentation, const QRectF& rect) const = 0;

    // Mirrors about the rectangle's mid x for a left-facing creature.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
    // The placeholders' rock on the walk (radians, +0.03 on even frames, -0.03 on odd ones) and squash
    // (0.88 grabbed, 0.92 flying, 0.75 landing, else 1), both about the feet.
    static double walkTilt(const PersonalityPenguinPresentation& presentation);
    static double squash(PersonalityPenguinState state);
};

// A species' sprite stems.
struct PersonalityPenguinArt {
    std::string idle;       // "vuzi-idle"
    std::string idleBlink;  // "vuzi-idle-blink"
    std::string walk;       // "vuzi-walk": frames "-00" … "-03"
    std::string grabbed;
    std::string flying;
    std::string landing;
    const PersonalityPenguinPoseTable* poses = nullptr;
    // The peek image for a pose and expression, and the pose's rest image.
    std::function<const std::string&(WindowPeekPose, WindowPeekExpression)> peekStem;
    // Whether the peek art has a face per expression (and a rest image to fall back on); without one
    // image per pose stands for every face and the expression clock never runs.
    bool peekExpressions = true;
    // Walk frames "-00" … up to this count less one; the model's frame is clamped to them.
    int walkFrames = 4;
    // Tried after `grabbed` and before the idle image; none when empty.
    std::string grabbedAlternate = {};

    // A species' art under the usual names "<key>-idle", "<key>-idle-blink", "<key>-walk",
    // "<key>-grabbed", "<key>-flying" and "<key>-landing".
    static PersonalityPenguinArt named(const std::string& key, const PersonalityPenguinPoseTable& poses,
                                       std::function<const std::string&(WindowPeekPose, WindowPeekExpression)> peekStem,
                                       bool peekExpressions);

    // The four state sprites whose presence picks the pixel-art renderer.
    std::vector<std::string> stateStems() const { return {idle, grabbed, flying, landing}; }
    // The image a state asks for first (before the idle image and the vector fallback); empty for
    // open-eyed idle and for poses.
    std::string stateStem(const PersonalityPenguinPresentation& presentation) const;
};

// One peek image per pose, whatever the face: "<key>-window-peek-top", "<key>-window-peek-bottom",
// "<key>-window-peek" at a side and, for the hanging pose, `hang` (the bottom image when empty).
class FixedWindowPeekStems {
public:
    explicit FixedWindowPeekStems(const std::string& key, std::string hang = {});
    const std::string& stem(WindowPeekPose pose) const;

private:
    std::string top_;
    std::string bottom_;
    std::string hang_;
    std::string side_;
};

// A species' sprites, fitted whole into the rectangle and standing on its bottom edge; every image
// through the loader's non-blocking lookup; the fallback draws while none is ready. Personality frames
// come from the bundle or, for tests and tools, from a table handed in.
class PixelArtPersonalityPenguinRenderer : public PersonalityPenguinRenderer {
public:
    using PersonalityImages = std::map<int, std::vector<PixelArtImageRef>>;

    PixelArtPersonalityPenguinRenderer(const PersonalityPenguinArt& art, std::unique_ptr<PersonalityPenguinRenderer> fallback,
                                       PersonalityImages personalityImages = {}, bool usesInjectedLoader = false);

    // The pose's clip frame (clamped), else its asset stem, else the idle image; with a table, the
    // pose's list alone.
    PixelArtImageRef personalityImage(int pose, int frame) const;
    const PersonalityPenguinRenderer& fallback() const { return *fallback_; }
    bool usesInjectedLoader() const { return usesInjectedLoader_; }

    void draw(QPainter& painter, const PersonalityPenguinPresentation& presentation, const QRectF& rect) const override;

private:
    const PersonalityPenguinArt& art_;
    std::unique_ptr<PersonalityPenguinRenderer> fallback_;
    PersonalityImages personalityImages_;
    bool usesInjectedLoader_ = false;
};

// A species' sprites over its view's art, with the view's placeholder drawing while none is ready.
template <class View>
class PixelArtPenguinRendererOf : public PixelArtPersonalityPenguinRenderer {
public:
    explicit PixelArtPenguinRendererOf(PersonalityImages personalityImages = {}, bool usesInjectedLoader = false)
        : PixelArtPersonalityPenguinRenderer(View::art(), std::make_unique<typename View::Placeholder>(),
                                             std::move(personalityImages), usesInjectedLoader) {}
};

// The view every personality penguin shares: 104 × 80 points, a blink while idle and not peeking, the
// peek expression clock while idle and peeking (stopped by the desktop's reduce-motion setting), the
// peek image placed by its measured margins (else the pose's rest image, else the ordinary art), a
// drag only after 4 points of travel (a press alone is a click) that first tells the micro-scenes.
// It repaints only when what it draws changed. Species bring their model type, art and renderers.
class PersonalityPenguinView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};
    using ReduceMotion = std::function<bool()>;

    // Without a reduce-motion source the desktop's setting, as the shared snapshot holds it.
    PersonalityPenguinView(const PersonalityPenguinArt& art, std::unique_ptr<PersonalityPenguinRenderer> renderer,
                           GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning), ReduceMotion reduceMotion = {});
    ~PersonalityPenguinView() override;

    // Pixel art when the four state sprites exist, else `placeholder`; decided once, when a view is made.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer(const PersonalityPenguinArt& art,
                                                                      std::unique_ptr<PersonalityPenguinRenderer> pixelArt,
                                                                      std::unique_ptr<PersonalityPenguinRenderer> placeholder);

    // The running micro-scene hears that the user handles the view's creature (the penguins and
    // Rezor Erarovud vehicles tell it when a drag begins or on the press, as each view does).
    static void tellMicroScenesOfManipulation(GlimmetContentView& view);

    DesktopSize preferredSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override { return {13.600000000000001, 22.88, 0, 22.88}; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const PersonalityPenguinPresentation& presentation() const { return presentation_; }
    const PersonalityPenguinRenderer& renderer() const { return *renderer_; }
    const WindowPeekExpressionClock& peekExpressionClock() const { return peekExpression_; }
    // The stem of the peek image drawn now (before fallbacks); none while not peeking.
    std::optional<std::string> peekStem() const;

protected:
    // The species' own model behind the host's behaviour, if it is one.
    virtual const PersonalityPenguinModel* ownModel(const GlimmetBehavior&) const { return nullptr; }
    // What the species' own model shows (state, facing, walk frame, pose, frame and peek pose); none
    // for another model. Read from `ownModel` unless a species' model is of its own kind.
    virtual std::optional<PersonalityPenguinPresentation> ownPresentation(const GlimmetBehavior& behavior) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PersonalityPenguinPresentation rebuilt(const PersonalityPenguinPresentation& from);
    bool runsPeekClock(const PersonalityPenguinPresentation& presentation) const;
    void present(const PersonalityPenguinPresentation& next);
    bool drawWindowPeek(QPainter& painter, const QRectF& bounds) const;

    const PersonalityPenguinArt& art_;
    std::unique_ptr<PersonalityPenguinRenderer> renderer_;
    GlimmetAmbientBlink blink_;
    ReduceMotion reduceMotion_;
    WindowPeekExpressionClock peekExpression_;
    PersonalityPenguinPresentation presentation_;
    PersonalityPenguinPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
