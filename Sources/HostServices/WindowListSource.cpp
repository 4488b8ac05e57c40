#include "WindowListSource.h"

namespace glimmets {

namespace {

class UnavailableWindowListSource final : public WindowListSource {
public:
    std::vector<WindowInfo> copyWindowList() override { return {}; }
    bool isAvailable() const override { return false; }
};

}  // namespace

std::shared_ptr<WindowListSource> WindowListSource::unavailable() {
    return std::make_shared<UnavailableWindowListSource>();
}

}  // namespace glimmets
