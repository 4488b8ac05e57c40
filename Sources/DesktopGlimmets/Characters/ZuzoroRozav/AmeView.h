#pragma once

#include "Characters/ZuzoroRozav/AmeModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

#include <QImage>

#include <functional>
#include <map>
#include <optional>

namespace glimmets {

// Vav's placeholder: a deep-blue body, a wide pale-blue hat, two small eyes.
class PlaceholderAmeRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderAmeRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Vav's sprites: large art for the core poses and the walk, the small frames on the 140 x 168 canvas,
// and every beat and rest frame of her own. Beat frames come from the bundle (decoded in the
// background from the first draw on) or, for tests and tools, from an injected loader.
class PixelArtAmeRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    using ImageLoader = std::function<std::optional<QImage>(const std::string& stem)>;

    static constexpr QSizeF sourceCanvas{140, 168};

    explicit PixelArtAmeRenderer(ImageLoader imageLoader = nullptr);

    // The four small walk frames; frames 4 and 5 show the idle pose unless the large walk is ready.
    static const std::vector<std::string>& smallWalkNames();
    // Brings Vav's full-size drawings to Duve's figure height and into the canvas: from the visible
    // pixels of "ame-scale-reference" and "duve-idle" (loaded once, blocking); 1 when either is
    // missing or empty.
    static double rawRegistrationScale();
    // The rule itself, from the two images' visible sizes.
    static double registrationScale(std::optional<QSizeF> reference, std::optional<QSizeF> duve);
    static QSizeF rawSourceCanvas();

    bool usesInjectedLoader() const { return usesInjectedLoader_; }
    // With an injected loader: the images of each action whose frames all loaded (or idle alone).
    const std::map<AmeAction, std::vector<PixelArtImageRef>>& actionImages() const { return actionImages_; }
    PixelArtImageRef actionImage(AmeAction action, int frame) const;

protected:
    PixelArtImageRef beatImage(const ZuzoroRozavPresentation& presentation) const override;

private:
    std::map<AmeAction, std::vector<PixelArtImageRef>> actionImages_;
    bool usesInjectedLoader_ = false;
};

// Vav's view: the shared Zuzoro Rozav view over an AmeModel, with "Place Puddle" and "Drop Leaf".
class AmeView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Vav's idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    AmeView();
    AmeView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    AmeAction action() const { return static_cast<AmeAction>(presentation().action); }

    // The items of the context menu.
    void courtesyFromContextMenu() { startFromContextMenu(AmeAction::courtesy); }
    void umbrellaBeatFromContextMenu() { startFromContextMenu(AmeAction::umbrellaBeat); }
    void restFromContextMenu() { startFromContextMenu(AmeAction::rest); }
    void extendedSwordFromContextMenu() { startFromContextMenu(AmeAction::extendedSword); }
    void awarenessFromContextMenu() { startFromContextMenu(AmeAction::awareness); }
    void placePuddleFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::puddle); }
    void dropLeafFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::leaf); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<AmeModel*>(&behavior); }

private:
    void startFromContextMenu(AmeAction action);
};

}  // namespace glimmets
