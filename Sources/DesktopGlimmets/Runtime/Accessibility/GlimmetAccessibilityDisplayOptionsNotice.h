#pragma once

#include "Runtime/Core/GlimmetNextTurnCoalescer.h"

#include <QObject>

#include <memory>

namespace glimmets {

class GSettingsBooleanReader;

// Tells that the desktop's accessibility display options changed: reduced motion (GNOME's animations
// turned off or on) or higher contrast. The settings themselves report each change, so nothing is
// polled; several changes at once are told once, on the next turn of the event loop. Main thread only.
class GlimmetAccessibilityDisplayOptionsNotice final : public QObject {
    Q_OBJECT
public:
    // The notice of the running application over the desktop's settings, made on first use after the
    // application object.
    static GlimmetAccessibilityDisplayOptionsNotice& shared();

    explicit GlimmetAccessibilityDisplayOptionsNotice(std::shared_ptr<GSettingsBooleanReader> settings,
                                                      QObject* parent = nullptr);
    ~GlimmetAccessibilityDisplayOptionsNotice() override;

signals:
    void displayOptionsDidChange();

private:
    void schedule();

    std::shared_ptr<GSettingsBooleanReader> settings_;
    GlimmetNextTurnCoalescer nextTurn_;
};

}  // namespace glimmets
