#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace glimmets {

// Colour classes of sprite sheets painted on a magenta key backdrop. Pure integer predicates on
// red, green and blue (alpha plays no part), run on every pixel while keyed sheets are decoded.
// Two art colours that resemble the backdrop (a wig purple and a balloon red) are never keyed.
namespace PixelSheetKey {

// The tests are combined with non-short-circuit `&` and `|`: on real sheets colours change from
// pixel to pixel, and a chain of unpredictable branches costs more than evaluating every term.

constexpr bool isCircusWigPurple(int r, int g, int b) {
    return (r >= 61) & (r <= 199) & (g < 90) & (b >= 96) & (r + 5 < b);
}

constexpr bool isBalloonRubber(int r, int g, int b) {
    return ((r >= 141) & (g < 90) & (b < 85)) | ((r >= 86) & (r <= 169) & (g < 45) & (b < 50) & (b + 40 < r));
}

constexpr bool isProtected(int r, int g, int b) { return isCircusWigPurple(r, g, b) | isBalloonRubber(r, g, b); }

namespace detail {
// Backdrop, before the protected colours are taken out.
constexpr bool isBackdropShade(int r, int g, int b) {
    const int redMinusBlue = r - b;
    return ((r >= 230) & (g <= 40) & (b >= 230)) |
           ((r >= 171) & (b >= 171) & (g <= 109) & (redMinusBlue <= 79) & (redMinusBlue >= -79)) |
           ((r >= 181) & (g <= 24) & (b >= 81) & (b + 80 < r)) |
           ((r >= 161) & (g <= 49) & (b >= 71) & (b <= 139) & (b + 40 < r)) |
           ((r >= 141) & (b >= 131) & (g <= 49) & (redMinusBlue >= 0) & (redMinusBlue <= 39));
}

// Fringe beyond the backdrop: anti-aliased edges, and a very dark outline remnant (near-black stays).
constexpr bool isEdgeShade(int r, int g, int b) {
    return ((r >= 181) & (b >= 121) & (g < 130)) | ((r >= 101) & (b >= 91) & (g <= 69) & (r >= b) & (r - b <= 49)) |
           ((r >= 71) & (r <= 159) & (g <= 54) & (b >= 26) & (b <= 99) & (b + 10 < r)) |
           ((r <= 60) & (g <= 20) & (b <= 30) & (r >= g) & !((r <= 8) & (b <= 8)));
}
}  // namespace detail

constexpr bool isBackdrop(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (!isProtected(red, green, blue)) & detail::isBackdropShade(red, green, blue);
}

constexpr bool isFringe(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (!isProtected(red, green, blue)) &
           (detail::isBackdropShade(red, green, blue) | detail::isEdgeShade(red, green, blue));
}

constexpr bool isParatrooperEdgeHalo(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const int r = red, g = green, b = blue;
    return isFringe(red, green, blue) |  // every backdrop colour is fringe
           ((r >= 30) & (g <= 40) & (b >= 5) & (b <= 120) & (b + 10 < r)) |
           ((r >= 90) & (r <= 180) & (g <= 30) & (b >= 40) & (b <= 100));
}

constexpr bool isMarmaladeEdgeHalo(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const int r = red, g = green, b = blue;
    auto distance = [](int x, int y) { return x > y ? x - y : y - x; };
    const int smallest = r < g ? (r < b ? r : b) : (g < b ? g : b);
    return (distance(r, g) <= 14) & (distance(g, b) <= 14) & (distance(r, b) <= 18) & (smallest >= 140);
}

// True at the first whole RGBA pixel among the first `count` bytes whose colour is backdrop.
bool bufferContainsBackdrop(std::span<const std::uint8_t> buffer, std::size_t count);

}  // namespace PixelSheetKey

}  // namespace glimmets
