#pragma once

#include "Foundation/DesktopGeometry.h"
#include "World/GlimmetPointerMicroPhysicsHost.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

class QScreen;
class QSocketNotifier;

namespace glimmets {

class RawPointerMotionListener;
class RawPointerMotionSource;

// Where the pointer is, without asking the X server and waiting for its answer. The position comes
// from two asynchronous sources:
//  - Qt's own mouse events, while the pointer moves over one of our windows (creature panels, the
//    grab shield during a drag): the event carries the position;
//  - raw motion and button events of the whole desktop (XInput2 on X11), from the platform's raw
//    pointer motion service: they only say that the pointer moved or a button changed somewhere, so the next read sends one pointer query without waiting and takes its
//    answer (position and button mask) on a later read.
// Where neither exists (no X server, another platform) a read asks Qt for the cursor position.
// Also keeps the screen-topology token, recomputed when screens change. Main thread only.
class GlimmetPointerSource final : public QObject {
    Q_OBJECT
public:
    // The source of the running application, created on first use after the application object.
    static GlimmetPointerSource& shared();
    static double systemUptime();
    // A point in Qt's global coordinates (y down) in desktop space (y up).
    static DesktopPoint desktopPoint(const QPointF& qtGlobal);

    GlimmetPointerSource();  // the platform's raw pointer motion
    explicit GlimmetPointerSource(RawPointerMotionSource& rawMotion);
    ~GlimmetPointerSource() override;

    // The latest known pointer position in desktop space; not finite until the first one is known.
    // Meant to be read once per frame, by the pointer micro-physics capture; every caller that needs
    // the frame's pointer shares that reading.
    DesktopPoint position();
    // Whether the primary button is down, from the same pointer query as the position (or from our own
    // windows' mouse events); none where no answer came yet or the server cannot be listened to.
    std::optional<bool> primaryButtonDown();
    std::uint64_t screenTopologyToken() const { return topologyToken_; }
    // Providers for the pointer micro-physics host over this source.
    GlimmetPointerMicroPhysicsHost::Providers microPhysicsProviders();

    // Counters for tests and measurements.
    bool listensToRawMotion() const { return listener_ != nullptr; }
    int pointerQueriesSent() const { return queriesSent_; }
    int cursorPositionReads() const { return cursorReads_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openListener(RawPointerMotionSource& rawMotion);
    void watchApplication();
    void closeListener();
    void drainListener();
    // Drains the listener and sends a pointer query when something changed and none is in flight.
    void pollListener();
    void refreshTopology();
    void watchScreen(QScreen* screen);

    std::optional<DesktopPoint> known_;
    std::optional<bool> primaryDown_;
    bool movedSinceKnown_ = true;
    bool qtEventSinceQuery_ = false;  // a newer position than the query in flight will bring
    std::unique_ptr<RawPointerMotionListener> listener_;
    QSocketNotifier* listenerNotifier_ = nullptr;
    std::uint64_t topologyToken_ = 0;
    int queriesSent_ = 0;
    int cursorReads_ = 0;
};

}  // namespace glimmets
