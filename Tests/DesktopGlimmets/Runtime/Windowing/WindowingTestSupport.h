#pragma once

#include "Runtime/Windowing/GlimmetScreens.h"

#include <vector>

namespace glimmets::testsupport {

// Screens given by the test, in desktop space; the first is the main screen unless set otherwise.
class FakeScreens final : public GlimmetScreenSource {
public:
    FakeScreens() = default;
    explicit FakeScreens(std::vector<GlimmetScreen> screens) : screens_(std::move(screens)) {}

    const std::vector<GlimmetScreen>& screens() const override { return screens_; }
    std::optional<GlimmetScreen> mainScreen() const override {
        if (mainIndex_ < 0 || mainIndex_ >= static_cast<int>(screens_.size())) return std::nullopt;
        return screens_[mainIndex_];
    }
    DesktopPoint mouseLocation() const override { return mouse_; }

    void setScreens(std::vector<GlimmetScreen> screens) { screens_ = std::move(screens); }
    void setMainIndex(int index) { mainIndex_ = index; }
    void setMouse(DesktopPoint point) { mouse_ = point; }

private:
    std::vector<GlimmetScreen> screens_;
    int mainIndex_ = 0;
    DesktopPoint mouse_{-100000, -100000};
};

// A 1280 × 800 screen whose visible frame leaves a 40-point panel strip at the bottom and a 24-point bar on top.
inline GlimmetScreen laptopScreen() { return {{0, 0, 1280, 800}, {0, 40, 1280, 736}}; }

}  // namespace glimmets::testsupport
