#pragma once

#include "DesktopCoordinateSpace.h"
#include "Foundation/DesktopGeometry.h"

#include <QObject>

#include <optional>
#include <vector>

class QScreen;

namespace glimmets {

// One screen in desktop space: its full frame and its visible frame (without panels and bars).
struct GlimmetScreen {
    DesktopRect frame;
    DesktopRect visibleFrame;

    bool operator==(const GlimmetScreen&) const = default;
};

// The screens a creature host places its panels on, and the pointer.
class GlimmetScreenSource {
public:
    virtual ~GlimmetScreenSource() = default;
    // In the system's screen order; the reference stays valid until the screen set changes.
    virtual const std::vector<GlimmetScreen>& screens() const = 0;
    virtual std::optional<GlimmetScreen> mainScreen() const = 0;
    virtual DesktopPoint mouseLocation() const = 0;

    // The first screen whose frame holds the point (edges included).
    std::optional<GlimmetScreen> screenWithFrameContaining(const DesktopPoint& point) const;
    // The screen holding the largest part of a panel frame (the first of equal parts); none when the
    // frame lies on no screen.
    std::optional<GlimmetScreen> screenOfFrame(const DesktopRect& frame) const;
};

// The desktop's screens through Qt, converted once per screen change.
class QtGlimmetScreenSource final : public QObject, public GlimmetScreenSource {
    Q_OBJECT
public:
    QtGlimmetScreenSource();

    // The conversion between desktop space and Qt's global coordinates for the current primary screen.
    static DesktopCoordinateSpace desktopSpace();
    // The global pointer in desktop space.
    static DesktopPoint pointerLocation();

    const std::vector<GlimmetScreen>& screens() const override { return screens_; }
    std::optional<GlimmetScreen> mainScreen() const override;
    DesktopPoint mouseLocation() const override;

private:
    void refresh();
    void watch(QScreen* screen);

    std::vector<GlimmetScreen> screens_;
    std::optional<GlimmetScreen> main_;
};

}  // namespace glimmets
