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

    bool operator==(const DesktopRect&) const = default;
};

}  // namespace glimmets
