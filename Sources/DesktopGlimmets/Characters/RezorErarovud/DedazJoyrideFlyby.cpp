#include "DedazJoyrideFlyby.h"

#include "DedazView.h"

namespace glimmets::DedazJoyrideFlyby {

std::unique_ptr<EdgeExitJoyrideFlyby> make(std::shared_ptr<const DedazRenderer> renderer) {
    if (!renderer) renderer = DedazView::chooseRenderer();
    // The panel mirrors a truck driving left; the renderer draws it facing right.
    return std::make_unique<EdgeExitJoyrideFlyby>(parameters, [renderer](QPainter& painter, const QRectF& design) {
        renderer->draw(painter, DedazState::idle, 1, true, design);
    });
}

}  // namespace glimmets::DedazJoyrideFlyby
