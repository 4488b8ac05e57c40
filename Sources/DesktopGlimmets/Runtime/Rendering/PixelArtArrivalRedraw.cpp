#include "PixelArtArrivalRedraw.h"

#include "PixelArtStore.h"

#include <algorithm>
#include <vector>

namespace glimmets::PixelArtArrivalRedraw {

namespace {

struct Waiting {
    std::vector<QPointer<QWidget>> widgets;
    bool observing = false;
};

Waiting& waiting() {
    static Waiting state;
    return state;
}

// Every arrival repaints every waiting widget: a widget that still lacks its frame looks it up again
// in that paint and waits anew. Repaints of one widget within a turn of the event loop coalesce.
void repaintWaiting() {
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(waiting().widgets);
    for (const auto& widget : widgets) {
        if (widget) widget->update();
    }
}

void wait(QWidget* widget) {
    Waiting& state = waiting();
    if (!state.observing) {
        state.observing = true;
        PixelArtStore::shared().addArrivalObserver(repaintWaiting);
    }
    std::erase_if(state.widgets, [](const QPointer<QWidget>& entry) { return entry.isNull(); });
    if (std::find(state.widgets.begin(), state.widgets.end(), widget) == state.widgets.end()) {
        state.widgets.emplace_back(widget);
    }
}

}  // namespace

PaintScope::PaintScope(QWidget& widget)
    : widget_(&widget), missesBefore_(PixelArtStore::pendingMissesOnThisThread()) {}

PaintScope::~PaintScope() {
    if (widget_ && PixelArtStore::pendingMissesOnThisThread() != missesBefore_) wait(widget_);
}

std::size_t waitingCount() {
    const auto& widgets = waiting().widgets;
    return static_cast<std::size_t>(
        std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget>& widget) { return !widget.isNull(); }));
}

}  // namespace glimmets::PixelArtArrivalRedraw
