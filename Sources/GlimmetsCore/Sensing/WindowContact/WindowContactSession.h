#pragma once

#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowSupportState.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace glimmets {

// The support of every body between observations. One caller owns a session and serialises its use.
struct WindowContactSession {
    // Keyed by body id; a body without support has no entry.
    std::map<std::string, WindowSupportState, std::less<>> supportByBody;

    // Resolves one body against this observation's edges and stores or drops its support. With the global
    // switch off, or for an unavailable body, the entry goes and a body that had one loses its support.
    WindowContactResolution resolve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                    bool globalEnabled, const WindowContactTolerance& tolerance);

    // Drops every support on the window, whatever its session and edge; whether anything was dropped.
    bool invalidate(ExternalWindowID windowID);
    // Drops every support; whether there was any.
    bool invalidateAll();
    void clear();

    bool operator==(const WindowContactSession&) const = default;
};

}  // namespace glimmets
