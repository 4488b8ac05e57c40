#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

// Asks assistive technology (a screen reader) to speak a short text.
namespace GlimmetAccessibility {

// Medium priority, the one every announcement uses.
inline constexpr int announcementPriority = 50;

// Trimmed of white space and line breaks; nothing is announced when nothing is left.
void announce(std::string_view text);

// Where announcements go; the default raises an accessibility alert with the text.
using Poster = std::function<void(const std::string& text, int priority)>;
void setPoster(Poster poster);

}  // namespace GlimmetAccessibility

}  // namespace glimmets
