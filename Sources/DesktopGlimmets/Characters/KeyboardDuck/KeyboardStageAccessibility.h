#pragma once

#include <string>

class QWidget;

namespace glimmets {

// How the keyboard stage's windows show to assistive technology: the stage itself is decoration and is
// left out; the preview duck is one image that carries the product's summary. Main thread only.
namespace KeyboardStageAccessibility {

// The widget offers no role, no text and no children to assistive technology.
void hide(QWidget& widget);
bool isHidden(const QWidget& widget);

// The widget is an image named `label`, whose value is `title` and whose help is `help`.
void presentAsImage(QWidget& widget, const std::string& label, const std::string& title, const std::string& help);

}  // namespace KeyboardStageAccessibility

}  // namespace glimmets
