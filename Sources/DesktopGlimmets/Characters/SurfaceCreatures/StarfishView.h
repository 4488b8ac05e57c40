#pragma once

#include "Characters/SurfaceCreatures/StarfishRenderers.h"
#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"

namespace glimmets {

// The Starfish's view. A press becomes a drag after 4 points, from the press point and time; a release
// before that pokes the model itself (the host hears of no click) and shows the new mood at once.
class StarfishView final
    : public SurfaceCreatureView<StarfishPresentation, StarfishRenderer, PixelArtStarfishRenderer,
                                 PlaceholderStarfishRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit StarfishView(std::unique_ptr<StarfishRenderer> renderer = {});

    // Only a Starfish model is shown (and kept for pokes); any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

private:
    void poke();

    // The model last applied; its host owns it for as long as this view is its content.
    StarfishModel* model_ = nullptr;
};

}  // namespace glimmets
