#pragma once

#include "SillyTurtleMember.h"
#include "Characters/SillyTurtles/DuvivedAction.h"

#include <optional>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Duvived's stems and action frames, his placeholder's green shell and foil hat (no belly, no eyes),
// his note cues, the tractor-beam lift and the UFO thought above him.
const SillyTurtleLook& duvived();
}  // namespace SillyTurtleLooks

// Duvived from his pixel-art frames: the confirmation's six frames, the grabbed frame over the whole
// panel, the beam's lift and the UFO thought, mirrored with him.
using PixelArtDuvivedRenderer = PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::duvived>;

// Duvived as vector shapes while his sprites are missing or not ready.
class PlaceholderDuvivedRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::duvived> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor foilColour() { return shapeColour(1); }
    static QColor noteColour() { return cueColour(1); }
    static QColor inkColour() { return cueColour(1, 1); }
};

// Duvived, the conspiracy investigator, on the shared turtle view. His panel grows for the UFO thought
// above him and takes the size of his grabbed art while held.
class DuvivedView final : public SillyTurtleMemberView<SillyTurtleLooks::duvived> {
public:
    static constexpr DesktopSize thoughtDesignSize{104, 132};
    static constexpr DesktopSize grabbedFallbackSize{104, 160};

    DuvivedView() = default;
    explicit DuvivedView(std::unique_ptr<SillyTurtleRenderer> renderer,
                         GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning),
                         std::optional<QSize> grabbedImageSize = std::nullopt)
        : SillyTurtleMemberView(std::move(renderer), std::move(blink)) {
        // A size given here stands for the grabbed art; without one the art is looked up.
        if (grabbedImageSize) grabbedImageSize_.emplace(grabbedImageSize);
    }

    // While grabbed the grabbed design size; otherwise 104 × 132 while the thought shows, else 104 × 80.
    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override { return preferredSize(); }

    // The grabbed art scaled so that 65 % of its height is 80 points, at least 104 × 80; 104 × 160
    // without an image or with an empty one.
    static DesktopSize grabbedDesignSize(std::optional<QSize> imageSize);
    // From the grabbed art with the hand, else without; looked up (blocking) once.
    DesktopSize grabbedDesignSize() const;

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸ (five fixed items), "Objects" ▸ ("Drop Clue Note", then the shared object items) and
    // "Walk mumbling". His actions stay on offer while he acts: a new one replaces the old.
    static void appendDuvivedMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands, one per action; each ignores its sender.
    void studyMapFromContextMenu(const QAction* sender);
    void suspiciousGlanceFromContextMenu(const QAction* sender);
    void franticInvestigationFromContextMenu(const QAction* sender);
    void conspiracyConfirmedFromContextMenu(const QAction* sender);
    void ufoTractorBeamFromContextMenu(const QAction* sender);
    void dropClueNoteFromContextMenu(const QAction* sender);

private:
    void startAction(DuvivedAction action);

    mutable std::optional<std::optional<QSize>> grabbedImageSize_;
};

}  // namespace glimmets
