#pragma once

#include <QWidget>

namespace glimmets {

// The redraw rule of creature views: a view keeps a small value of what it draws and is repainted
// only when the next value differs from the stored one.
namespace GlimmetViewDirty {

// Stores `next` and schedules one repaint of the view when it differs; true when it did.
template <class Value>
bool apply(QWidget& view, const Value& next, Value& stored) {
    if (next == stored) return false;
    stored = next;
    view.update();
    return true;
}

}  // namespace GlimmetViewDirty

}  // namespace glimmets
