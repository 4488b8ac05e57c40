#pragma once

#include <optional>

namespace glimmets {

// Desktop space: points, double precision, origin bottom-left of the primary screen, y up.

struct DesktopPoint {
    double x = 0;
    double y = 0;

    // Gives no value unless both numbers are finite.
    static std::optional<DesktopPoint> make(double x, double y);
    bool operator==(const DesktopPoint&) const = default;
};

struct DesktopSize {
    double width = 0;
    double height = 0;

    static std::optional<DesktopSize> make(double width, double height);
    bool operator==(const DesktopSize&) const = default;
};

struct DesktopRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static std::optional<DesktopRect> make(double x, double y, double width, double height);

    // Standardised form; a rectangle that cannot be standardised to finite numbers is returned as is.
    DesktopRect normalized() const;
    double minX() const;
    double maxX() const;
    double minY() const;
    double maxY() const;
    double midX() const;
    double midY() const;

    static constexpr DesktopRect at(DesktopPoint origin, DesktopSize size) {
        return {origin.x, origin.y, size.width, size.height};
    }
    constexpr DesktopPoint origin() const { return {x, y}; }
    constexpr DesktopSize size() const { return {width, height}; }
    constexpr DesktopPoint centre() const { return {x + width / 2, y + height / 2}; }

    bool operator==(const DesktopRect&) const = default;
};

// Points double as vectors (offsets, movements, velocities).
constexpr DesktopPoint operator+(DesktopPoint a, DesktopPoint b) { return {a.x + b.x, a.y + b.y}; }
constexpr DesktopPoint operator-(DesktopPoint a, DesktopPoint b) { return {a.x - b.x, a.y - b.y}; }
constexpr DesktopPoint operator*(DesktopPoint a, double k) { return {a.x * k, a.y * k}; }
constexpr DesktopPoint operator/(DesktopPoint a, double k) { return {a.x / k, a.y / k}; }
constexpr DesktopPoint& operator+=(DesktopPoint& a, DesktopPoint b) { return a = a + b; }
constexpr DesktopSize operator*(DesktopSize a, double k) { return {a.width * k, a.height * k}; }

}  // namespace glimmets
