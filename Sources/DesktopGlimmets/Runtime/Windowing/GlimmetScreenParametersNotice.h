#pragma once

#include "Runtime/Core/GlimmetNextTurnCoalescer.h"

#include <QObject>

class QScreen;

namespace glimmets {

// Tells that the screens' parameters changed: a screen came or went, the primary screen changed, or
// a screen's geometry or work area changed (a new resolution, a panel that grew, moved or went away).
// Qt reports one change as several signals; they are told once, on the next turn of the event loop,
// when every screen reads its new values. Main thread only.
class GlimmetScreenParametersNotice final : public QObject {
    Q_OBJECT
public:
    // The notice of the running application, made on first use after the application object.
    static GlimmetScreenParametersNotice& shared();

    explicit GlimmetScreenParametersNotice(QObject* parent = nullptr);

signals:
    void screenParametersDidChange();

private:
    void watch(QScreen* screen);
    void schedule();

    GlimmetNextTurnCoalescer nextTurn_;
};

}  // namespace glimmets
