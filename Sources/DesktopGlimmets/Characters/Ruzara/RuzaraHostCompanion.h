#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <functional>

class QMenu;

namespace glimmets {

class GlimmetRoster;


// Ruzara's host work: every shown frame, before his view animates and his model steps, the desktop's
// reduce-motion setting goes into his model (shorter hops, calmer poses).
class RuzaraHostCompanion final : public GlimmetHostCompanion {
public:
    using ReduceMotion = std::function<bool()>;

    // The desktop's stored setting by default.
    explicit RuzaraHostCompanion(ReduceMotion reduceMotion = nullptr);

    void pushSettings(GlimmetWindowController& host) override;

    // The first Ruzara brings the two per-frame passes that only he needs; a filled slot is kept.
    static void installPasses(GlimmetRoster& roster);

private:
    ReduceMotion reduceMotion_;
};

// His context menu's own items: window-peek attach and the "Conjure" submenu ("Surprise Me", a
// separator and the twelve objects), all disabled while he cannot begin.
namespace RuzaraContextMenu {

void appendRuzaraItems(QMenu& menu, GlimmetWindowController& controller);

}  // namespace RuzaraContextMenu

}  // namespace glimmets
