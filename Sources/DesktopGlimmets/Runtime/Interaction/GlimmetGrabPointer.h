#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "World/GlimmetGrabPointerLedger.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>


namespace glimmets {

class PointerGrabService;

// Hides the pointer while the user drags a creature and raises a transparent shield over every
// screen, so that the pointer stays hidden over any application and a drag that leaves the creature's
// panel still reaches its host. The hide is issued once, when the first drag begins, and given back —
// shield lowered, every hide undone — as soon as no drag holds it any more, whatever the order in
// which nested drags end. Losing focus (after the first half second of a drag) and quitting restore it
// too. Main thread only.
class GlimmetGrabPointer final : public QObject {
    Q_OBJECT
public:
    // How the system pointer is hidden and shown; each hide is undone by exactly one show.
    struct SystemCursor {
        std::function<void()> hide;
        std::function<void()> show;
        // Puts the hidden cursor back after something else set a cursor.
        std::function<void()> reassertHidden;
    };
    struct Environment {
        std::function<double()> uptime;
        SystemCursor cursor;
        // Whether the shield can be mapped invisibly: without a compositing manager a translucent
        // window would paint the desktop black, and the drag's implicit pointer grab and the global
        // cursor hide already do the shield's work.
        std::function<bool()> shieldCanBeShown;
    };

    // The application's cursor (Qt's override cursor and, on X11, the server-wide cursor hide).
    static Environment systemEnvironment();
    // The same over a given window server's cursor hide (not owned; it outlives the environment).
    static Environment systemEnvironment(PointerGrabService& server);
    static GlimmetGrabPointer& shared();

    explicit GlimmetGrabPointer(Environment environment);
    ~GlimmetGrabPointer() override;

    // A drag of `owner` begins: the first hides the pointer and raises the shield; a nested one only
    // becomes the drag owner.
    void hideForUserDrag(const std::shared_ptr<GlimmetInteractionParticipant>& owner);
    // The owner's drag ended (or the owner is put away or goes). Restores once no drag holds the hide;
    // an owner that never hid changes nothing.
    void restoreAfterUserDrag(const GlimmetInteractionParticipant& owner);
    // Lowers the shield and undoes every hide, whoever holds it.
    void restoreUnconditionally();

    bool isHidingPointer() const { return ledger_.isHiding(); }
    bool isHeldBy(const GlimmetInteractionParticipant& owner) const { return ledger_.holds(owner.participantId()); }
    std::shared_ptr<GlimmetInteractionParticipant> dragOwner() const;
    // After each drag move while hiding.
    void reassertHiddenCursor();

    // The shield's pointer reports.
    void shieldDidDrag(DesktopPoint point);
    void shieldDidRelease(DesktopPoint point);
    // The application lost focus (to another application).
    void applicationDidResignActive();

    // Created on the first hide, then reused; never destroyed before the grab pointer.
    QWidget* shieldPanel() const { return shield_; }
    bool isShieldRaised() const { return shieldRaised_; }

private:
    void showShield();
    void hideShield();
    void installSafetyObservers();

    Environment environment_;
    GlimmetGrabPointerLedger ledger_;
    std::map<std::uint64_t, std::weak_ptr<GlimmetInteractionParticipant>> owners_;
    QPointer<QWidget> shield_;
    bool shieldRaised_ = false;
};

}  // namespace glimmets
