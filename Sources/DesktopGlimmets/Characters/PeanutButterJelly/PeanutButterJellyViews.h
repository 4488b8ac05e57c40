#pragma once

#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyStandaloneModel.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <QSizeF>

#include <functional>
#include <map>
#include <string>

namespace glimmets {

// What the two sandwich views share: a 104 × 80 panel, the gated press (a click or a drag from 4
// points), and one frame picked by name and drawn from the view's own image cache, fitted standing on
// the bottom edge (locked to the design canvas from 168 points tall). A frame that cannot be found
// draws the view's idle frame instead, and nothing only when that is missing too.
class PeanutButterJellyFrameView : public GlimmetPointerContentView {
public:
    // A frame by stem, blocking while it loads; none when there is no file.
    using ImageLookup = std::function<PixelArtImageRef(const std::string& stem)>;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // The frame the presentation shows now, and the stand-in for it.
    virtual std::string frameStem() const = 0;
    virtual std::string idleStem() const = 0;
    // The stem actually drawn (the idle frame for a missing one), empty when neither exists.
    std::string drawnStem();
    std::size_t cachedImageCount() const { return imageCache_.size(); }

protected:
    PeanutButterJellyFrameView(QSizeF designCanvas, ImageLookup lookup);
    virtual bool isMirrored() const = 0;
    void paintEvent(QPaintEvent* event) override;
    virtual QString accessibilityName() const = 0;
    void installAccessibility();

private:
    PixelArtImageRef image(const std::string& stem);

    QSizeF designCanvas_;
    ImageLookup lookup_;
    std::map<std::string, PixelArtImageRef, std::less<>> imageCache_;
};

// The combined sandwich: idle (or the viraze after a transform), its two waddle frames, held, thrown,
// landing, its click jiggle and the separation's sag and break. Never mirrored.
class PeanutButterJellyCombinedView final : public PeanutButterJellyFrameView {
public:
    struct Presentation {
        PeanutButterJellyCombinedState state = PeanutButterJellyCombinedState::idle;
        PeanutButterJellySeparationPhase separationPhase = PeanutButterJellySeparationPhase::none;
        int waddleFrame = 0;
        bool prefersVirazePose = false;
        bool operator==(const Presentation&) const = default;
    };
    static constexpr QSizeF designCanvas{140, 100};

    explicit PeanutButterJellyCombinedView(ImageLookup lookup = {});

    static std::string stem(const Presentation& presentation);
    std::string frameStem() const override { return stem(presentation_); }
    std::string idleStem() const override;
    // Only the combined model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    const Presentation& presentation() const { return presentation_; }

    // "Separate": asks the sandwich coordinator to split this sandwich; nothing without one.
    void separateFromContextMenu();

protected:
    bool isMirrored() const override { return false; }
    QString accessibilityName() const override;

private:
    Presentation presentation_;
};

// Peanut Butter or Jelly on its own: its idle, blink, held, thrown and landing frames (a walk shows the
// idle frame, mirrored when it faces left) and the four poses of the pair's reunion, which decide the
// frame whatever the state and are never mirrored.
class PeanutButterJellyStandaloneView final : public PeanutButterJellyFrameView {
public:
    struct Presentation {
        PeanutButterJellyStandaloneState state = PeanutButterJellyStandaloneState::idle;
        PeanutButterJellyPairPose pairPose = PeanutButterJellyPairPose::none;
        double facing = 1;
        bool eyesClosed = false;
        bool operator==(const Presentation&) const = default;
    };
    static constexpr QSizeF designCanvas{120, 90};

    explicit PeanutButterJellyStandaloneView(PeanutButterJellyStandaloneKind kind, ImageLookup lookup = {});

    static std::string stem(PeanutButterJellyStandaloneKind kind, const Presentation& presentation);
    std::string frameStem() const override { return stem(kind_, presentation_); }
    std::string idleStem() const override;
    // Only a standalone model of the view's own kind is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    PeanutButterJellyStandaloneKind kind() const { return kind_; }
    const Presentation& presentation() const { return presentation_; }

    // Whether "Combine" can be asked for now: a sandwich coordinator is there and can pair this one.
    bool canCombine() const;
    // "Combine": asks the sandwich coordinator to bring the pair together; nothing without one.
    void combineFromContextMenu();

protected:
    bool isMirrored() const override;
    QString accessibilityName() const override;

private:
    const PeanutButterJellyStandaloneKind kind_;
    Presentation presentation_;
};

}  // namespace glimmets
