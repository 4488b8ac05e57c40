#pragma once

#include <array>
#include <string>

class QIcon;

namespace glimmets {

// The application's icon for the tray and the windows: the Glimmet drawn in Art/app-icon, at every size
// the resource bundle ships (the same files the install puts into the desktop's icon theme).
namespace GlimmetAppIcon {

inline constexpr std::array<int, 8> sizes{16, 22, 24, 32, 48, 64, 128, 256};

// The sprite stem of one size: "app-icon-<size>".
std::string stem(int size);

// The drawn sizes that the bundle holds; the status item's "DG" tile when it holds none.
QIcon icon();

}  // namespace GlimmetAppIcon

}  // namespace glimmets
