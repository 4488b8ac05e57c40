#pragma once

#include <QString>

class QWidget;

namespace glimmets {

// The About box: the platform's standard about dialog with the application's name, its version and one
// line of copyright, under the application's icon.
namespace GlimmetAboutBox {

inline constexpr const char* title = "About DesktopGlimmets";

// The project's version, as the build passes it.
QString version();
// The dialog's text: name, version, copyright, one per line.
QString text();
// Modal; returns when the user closes the box.
void show(QWidget* parent = nullptr);

}  // namespace GlimmetAboutBox

}  // namespace glimmets
