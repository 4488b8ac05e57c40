#pragma once

#include <memory>

class QWidget;

namespace glimmets {

// The window a sign-in is shown over: the application's active window; otherwise the first visible
// top-level window; otherwise a 1 by 1 frameless window at the origin, made into `fallback` and never
// shown.
QWidget* signInPresentationAnchor(std::unique_ptr<QWidget>& fallback);

}  // namespace glimmets
