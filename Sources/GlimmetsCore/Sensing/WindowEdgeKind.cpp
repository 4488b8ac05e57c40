/*
 * Converts window edges to and from their raw names. Parsing tries each kind in allWindowEdgeKinds
 * and compares its name with the text, so "Top" or " top" gives nullopt.
 */
#include "Sensing/WindowEdgeKind.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(WindowEdgeKind kind) {
    static constexpr RawValueNames<WindowEdgeKind, 4> names{"top", "bottom", "left", "right"};
    return rawValueOf(names, kind);
}

std::optional<WindowEdgeKind> windowEdgeKindFromString(std::string_view rawValue) {
    for (WindowEdgeKind kind : allWindowEdgeKinds) {
        if (toString(kind) == rawValue) return kind;
    }
    return std::nullopt;
}

}  // namespace glimmets
