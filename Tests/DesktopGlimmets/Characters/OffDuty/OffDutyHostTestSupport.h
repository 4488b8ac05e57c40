#pragma once

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::offdutytest {

// Polls a non-blocking lookup until the background decode has delivered, for at most five seconds.
inline PixelArtImageRef readyWithin(const std::function<PixelArtImageRef()>& lookup) {
    QElapsedTimer timer;
    timer.start();
    PixelArtImageRef image = lookup();
    while (!image && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        image = lookup();
    }
    return image;
}

inline bool samePixels(const PixelArtImageRef& a, const PixelArtImageRef& b) {
    return a && b && a->bitmap() == b->bitmap();
}

// A lounger on a host over fakes, with the shipped art (its poses decoded up front) and the
// desktop's motion setting as the test says. Facing right, every draw 0.5 unless the test says.
template <class Model, class View>
struct LoungerHost : testsupport::HostFixture {
    bool reducedMotion = false;
    std::vector<std::string> stems;
    std::shared_ptr<GlimmetWindowController> controller;
    Model* model = nullptr;
    View* view = nullptr;

    LoungerHost(std::vector<std::string> poseStems, typename Model::Sources sources = {}) : stems(std::move(poseStems)) {
        arttest::useShippedBundle();
        // Decoded now, so that each pose finds its own image rather than a fallback.
        PixelArt::preload(stems);
        if (!sources.chooseFacing) sources.chooseFacing = [] { return 1.0; };
        if (!sources.randomUnit) sources.randomUnit = [] { return 0.5; };
        auto made = std::make_unique<Model>(typename std::remove_cvref_t<decltype(std::declval<Model>().tuning())>(),
                                            std::move(sources));
        auto madeView = std::make_unique<View>(View::chooseRenderer(), [this] { return reducedMotion; });
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string(Model::speciesID),
                                                   0, environment);
        controller->show();
    }
    ~LoungerHost() { arttest::waitForBackgroundDecodes(stems); }

    DesktopPoint bottomCentre() const {
        const DesktopRect frame = controller->panel().frame();
        return {frame.midX(), frame.minY()};
    }
    // Advances the view at 60 frames a second; how many advances asked for a redraw.
    int advance(double seconds) {
        int redraws = 0;
        for (double t = 0; t < seconds; t += 1.0 / 60) redraws += view->advanceAnimation(1.0 / 60) ? 1 : 0;
        return redraws;
    }
};

}  // namespace glimmets::offdutytest
