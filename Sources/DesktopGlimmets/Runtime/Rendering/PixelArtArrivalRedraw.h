#pragma once

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <cstdint>

namespace glimmets {

// Drawing never waits for a frame: a view whose frame is still decoding draws a stand-in (its
// placeholder, or another pose), and since views repaint only when what they present changes, it
// would keep showing the stand-in for as long as the creature holds that pose. Views painted inside
// a `PaintScope` that looked up a frame on its way are painted again once frames arrive. Main thread
// only; frames of the process's store.
namespace PixelArtArrivalRedraw {

class PaintScope {
public:
    explicit PaintScope(QWidget& widget);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    QPointer<QWidget> widget_;
    std::uint64_t missesBefore_;
};

// Widgets that drew a stand-in and wait for a frame (tests, diagnostics).
std::size_t waitingCount();

}  // namespace PixelArtArrivalRedraw

}  // namespace glimmets
