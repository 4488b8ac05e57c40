#pragma once

#include "Characters/BlueGiants/BlueGiantsBand.h"
#include "Characters/BlueGiants/BlueGiantsBandSprites.h"
#include "Runtime/Core/GlimmetDisplayClock.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class GlimmetOverlayPanel;
class BlueGiantsBandCanvas;

// The Blue Giants band on the desktop: a click-through overlay panel on a screen's bottom edge holding the
// canvas that draws the scene, advanced by the display clock every frame while it shows. One band at most
// (its admission); a change of screens re-frames the band rather than adding one. Main thread only.
class BlueGiantsBandWindow final : public GlimmetDisplayClockClient {
public:
    using ReduceMotion = std::function<bool()>;
    // The screen the band stands on, in desktop space; none while there is no screen.
    using ScreenFrame = std::function<std::optional<DesktopRect>()>;

    // Without readings: the desktop's reduce-motion setting, the main screen and the shipped art.
    explicit BlueGiantsBandWindow(ReduceMotion reduceMotion = {}, ScreenFrame screenFrame = {},
                                  BlueGiantsBandSprites::ImageSource art = {});
    ~BlueGiantsBandWindow() override;
    BlueGiantsBandWindow(const BlueGiantsBandWindow&) = delete;
    BlueGiantsBandWindow& operator=(const BlueGiantsBandWindow&) = delete;

    // Admits the band (again: nothing) and puts its panel on the screen's bottom edge; the panel, canvas
    // and art are made on the first showing.
    void show();
    void hide();
    // The screens changed: the one band is re-framed on the screen it now stands on.
    void displayDidChange();

    void displayClockTick(double deltaTime) override;

    const BlueGiantsHostAdmission& admission() const { return admission_; }
    double elapsed() const { return elapsed_; }
    const BlueGiantsBandSnapshot& snapshot() const;
    bool hasSprites() const;
    GlimmetOverlayPanel* panel() const { return panel_.get(); }

private:
    void place();

    std::unique_ptr<GlimmetOverlayPanel> panel_;
    BlueGiantsBandCanvas* canvas_ = nullptr;  // owned by the panel
    BlueGiantsHostAdmission admission_;
    double elapsed_ = 0;
    std::vector<QMetaObject::Connection> screenObserver_;
    ReduceMotion reduceMotion_;
    ScreenFrame screenFrame_;
    BlueGiantsBandSprites::ImageSource art_;
};

}  // namespace glimmets
