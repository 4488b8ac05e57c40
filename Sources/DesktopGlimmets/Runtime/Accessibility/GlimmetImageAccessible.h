#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace glimmets {

// Makes a creature's or prop's view one image element for assistive technology: the graphic role, a
// name, a description and, where the view has one, a value (a mood, a pose). Every view that shows its
// creature as a picture uses this one element. Main thread only.
namespace GlimmetImageAccessible {

// The widget becomes an image element with these texts (again: the texts change). Works whether or
// not assistive technology has asked about the widget before.
void install(QWidget& widget, const QString& name, const QString& description);
// The element's value; none removes it. Assistive technology hears of a change.
void setValue(QWidget& widget, const std::optional<QString>& value);
std::optional<QString> value(const QWidget& widget);
// What the value means in words ("Song Sync countdown 3"); none removes it. AT-SPI has no slot of its
// own for it, so while it is set it is the element's description, and the help that the description
// holds otherwise stays readable as the element's help. Assistive technology hears of a change.
void setValueDescription(QWidget& widget, const std::optional<QString>& description);
std::optional<QString> valueDescription(const QWidget& widget);
// Whether install() made the widget an image element.
bool isInstalled(const QWidget& widget);

}  // namespace GlimmetImageAccessible

}  // namespace glimmets
