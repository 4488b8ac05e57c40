/*
 * Iconifies each listed window that is not owned, not skipped, not a dock or desktop and not
 * already iconic, and returns exactly those windows. restore un-iconifies only the windows that
 * are still listed and iconic, appending each of them to restored.
 */
#include "FakeOtherApplicationsWindows.h"

#include <algorithm>

namespace glimmets {

std::vector<OtherApplicationsWindows::Window> FakeOtherApplicationsWindows::iconifyOthers(
    const std::set<std::uint64_t>& own, const std::vector<Window>& skip) {
    std::vector<Window> asked;
    if (!available) return asked;
    for (auto& [window, client] : clients) {
        const Window entry{client.root, window};
        if (own.contains(window) || std::find(skip.begin(), skip.end(), entry) != skip.end()) continue;
        if (client.dockOrDesktop || client.iconic) continue;
        client.iconic = true;
        asked.push_back(entry);
    }
    return asked;
}

void FakeOtherApplicationsWindows::restore(const std::vector<Window>& windows) {
    for (const Window& w : windows) {
        const auto found = clients.find(w.window);
        // Unknown or already restored windows are skipped, so restoring the same list twice logs
        // each window once.
        if (found == clients.end() || !found->second.iconic) continue;
        found->second.iconic = false;
        restored.push_back(w);
    }
}

}  // namespace glimmets
