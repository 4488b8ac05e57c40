#pragma once

#include "BobbleheadGeometry.h"

#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

struct BobbleheadSeatRecordDecodeError {
    std::string message;
    bool operator==(const BobbleheadSeatRecordDecodeError&) const = default;
};

struct BobbleheadSeatRecord;
using BobbleheadSeatRecordDecodeResult = std::variant<BobbleheadSeatRecord, BobbleheadSeatRecordDecodeError>;

// A seat in the whole numbers it is tuned and saved in: pixels of the art image counted as a
// 480 × 672 canvas (down and left positive) and sizes in percent.
struct BobbleheadSeatRecord {
    // Divisors shared by every conversion between records and seats.
    static constexpr double verticalPixels = 672;
    static constexpr double horizontalPixels = 480;
    static constexpr double percent = 100;

    int headDown = 0;
    int headLeft = 0;
    int springTopDown = 0;     // the head's pivot
    int springBottomDown = 0;  // where the spring starts on the body
    int springLeft = 0;
    int headSize = 100;
    int bodySize = 100;

    BobbleheadSeat seat() const;

    // One object with the seven integer members "headDown" … "bodySize".
    std::string toJson() const;
    // All seven members must be integers; members with other names are ignored.
    static BobbleheadSeatRecordDecodeResult fromJson(std::string_view json);

    bool operator==(const BobbleheadSeatRecord&) const = default;
};

}  // namespace glimmets
