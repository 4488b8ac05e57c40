/*
 * Scripted window control for tests: calls are logged as text in call order, windows come from the
 * per-process map, and raised windows are kept.
 */
#include "FakeWindowElementControl.h"

namespace glimmets {

bool FakeWindowElementControl::activateApplication(std::int32_t processID) {
    // The call is logged even when the process has no windows.
    calls.push_back("activate " + std::to_string(processID));
    const auto found = windowsByProcess.find(processID);
    // Activation succeeds only when the process has at least one window listed.
    return found != windowsByProcess.end() && !found->second.empty();
}

std::vector<WindowElement> FakeWindowElementControl::windows(std::int32_t processID) {
    const auto found = windowsByProcess.find(processID);
    return found == windowsByProcess.end() ? std::vector<WindowElement>{} : found->second;
}

void FakeWindowElementControl::raise(const WindowElement& window) {
    // A window without a number is logged by its frame's x, or -1 without a frame; for example
    // "raise at 40".
    calls.push_back("raise " + (window.number ? std::to_string(*window.number)
                                              : "at " + std::to_string(window.frame ? window.frame->x : -1)));
    raised.push_back(window);
}

}  // namespace glimmets
