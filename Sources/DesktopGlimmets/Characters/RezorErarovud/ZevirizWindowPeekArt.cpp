#include "ZevirizWindowPeekArt.h"

#include <array>

namespace glimmets::ZevirizWindowPeekArt {

const std::string& stem(WindowPeekPose pose, WindowPeekExpression expression) {
    // Rows by pose (top, bottom, bottom hang, side); columns by expression (rest, blink, bored, sleep,
    // looking up).
    static const std::array<std::array<std::string, 5>, 4> table{{
        {"zeviriz-window-peek-top", "zeviriz-window-peek-top-blink", "zeviriz-window-peek-top-bored",
         "zeviriz-window-peek-top-sleep", "zeviriz-window-peek-top"},
        {"zeviriz-window-peek-bottom", "zeviriz-window-peek-bottom", "zeviriz-window-peek-bottom",
         "zeviriz-window-peek-bottom", "zeviriz-window-peek-bottom"},
        {"zeviriz-window-peek-bottom-one-flipper", "zeviriz-window-peek-bottom-one-flipper-sleep",
         "zeviriz-window-peek-bottom-one-flipper-bored", "zeviriz-window-peek-bottom-one-flipper-sleep",
         "zeviriz-window-peek-bottom-one-flipper-looking-up"},
        {"zeviriz-window-peek", "zeviriz-window-peek-right-blink", "zeviriz-window-peek-right-bored",
         "zeviriz-window-peek-right-sleep", "zeviriz-window-peek"},
    }};
    const auto row = static_cast<std::size_t>(pose);
    const auto column = static_cast<std::size_t>(expression);
    return table[row < table.size() ? row : 0][column < 5 ? column : 0];
}

}  // namespace glimmets::ZevirizWindowPeekArt
