#include "Sensing/WindowEdgeKind.h"

namespace glimmets {

std::string_view toString(WindowEdgeKind kind) {
    switch (kind) {
    case WindowEdgeKind::top: return "top";
    case WindowEdgeKind::bottom: return "bottom";
    case WindowEdgeKind::left: return "left";
    case WindowEdgeKind::right: return "right";
    }
    return "top";
}

std::optional<WindowEdgeKind> windowEdgeKindFromString(std::string_view rawValue) {
    for (WindowEdgeKind kind : allWindowEdgeKinds) {
        if (toString(kind) == rawValue) return kind;
    }
    return std::nullopt;
}

}  // namespace glimmets
