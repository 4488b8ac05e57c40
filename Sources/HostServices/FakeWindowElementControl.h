#pragma once

#include "WindowElementControl.h"

#include <map>
#include <string>

namespace glimmets {

// In-memory window control for tests: windows per process as given, and a record of every call.
class FakeWindowElementControl final : public WindowElementControl {
public:
    bool trusted = true;
    std::map<std::int32_t, std::vector<WindowElement>> windowsByProcess;
    // "activate <pid>" and "raise <number or frame x>" in the order called.
    std::vector<std::string> calls;
    std::vector<WindowElement> raised;

    bool isProcessTrusted() const override { return trusted; }
    bool activateApplication(std::int32_t processID) override;
    std::vector<WindowElement> windows(std::int32_t processID) override;
    void raise(const WindowElement& window) override;
};

}  // namespace glimmets
