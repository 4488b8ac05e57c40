#pragma once

namespace glimmets {

// A displacement or velocity in desktop space (y up).
struct DesktopVector {
    double dx = 0;
    double dy = 0;

    static const DesktopVector zero;

    bool operator==(const DesktopVector&) const = default;
};

inline constexpr DesktopVector DesktopVector::zero{};

}  // namespace glimmets
