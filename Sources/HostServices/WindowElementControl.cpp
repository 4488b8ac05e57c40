#include "WindowElementControl.h"

namespace glimmets {

namespace {

class UnavailableWindowElementControl final : public WindowElementControl {
public:
    bool isProcessTrusted() const override { return false; }
    bool activateApplication(std::int32_t) override { return false; }
    std::vector<WindowElement> windows(std::int32_t) override { return {}; }
    void raise(const WindowElement&) override {}
};

}  // namespace

std::shared_ptr<WindowElementControl> WindowElementControl::unavailable() {
    return std::make_shared<UnavailableWindowElementControl>();
}

}  // namespace glimmets
