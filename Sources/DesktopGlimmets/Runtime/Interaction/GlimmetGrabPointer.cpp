/*
 * Keeps a ledger of the drag owners holding a pointer hide, hides the cursor and shows a
 * full-desktop shield on the first hide, and restores both when the last real holder lets go, on a
 * release over the shield, on losing activation, or at quit. Owners are weak pointers keyed by
 * participant id, so a destroyed holder counts as no longer dragging. The shield reports moves and
 * releases back here, and they are routed to the ledger's drag owner.
 */
#include "Runtime/Interaction/GlimmetGrabPointer.h"

#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace glimmets {

namespace {

// The union of every screen's geometry: two 1920×1080 screens side by side give 3840×1080. With no
// screens listed it falls back to the primary screen, or an empty rectangle.
QRect coveringFrame() {
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        return primary ? primary->geometry() : QRect();
    }
    QRect frame = screens.front()->geometry();
    for (const auto* screen : screens) frame = frame.united(screen->geometry());
    return frame;
}

// Visually clear yet hit-testable: it paints black at the lowest alpha.
class GrabPointerShieldPanel final : public QWidget {
public:
    explicit GrabPointerShieldPanel(GlimmetGrabPointer& grabPointer)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
          grabPointer_(grabPointer) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setMouseTracking(true);
        setCursor(Qt::BlankCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 1)); }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Moves are forwarded only while the left button is down, but every move re-hides the
        // cursor.
        if (event->buttons() & Qt::LeftButton) grabPointer_.shieldDidDrag(GlimmetPointerSource::desktopPoint(event->globalPosition()));
        grabPointer_.reassertHiddenCursor();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        grabPointer_.shieldDidRelease(GlimmetPointerSource::desktopPoint(event->globalPosition()));
    }

private:
    GlimmetGrabPointer& grabPointer_;
};

}  // namespace

GlimmetGrabPointer::Environment GlimmetGrabPointer::systemEnvironment() {
    return systemEnvironment(GlimmetPlatformServices::shared().pointerGrab());
}

GlimmetGrabPointer::Environment GlimmetGrabPointer::systemEnvironment(PointerGrabService& server) {
    return {
        &GlimmetPointerSource::systemUptime,
        {[&server] {
             // Each hide sets both the application override cursor and the server-wide hide, and
             // the matching show undoes both.
             QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
             server.setCursorHidden(true);
         },
         [&server] {
             QGuiApplication::restoreOverrideCursor();
             server.setCursorHidden(false);
         },
         [] {
             // Only replaces an override already in place, so it never pushes a cursor that no
             // show would pop.
             if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(Qt::BlankCursor));
         }},
        [&server] { return server.compositingManagerRuns(); },
    };
}

GlimmetGrabPointer& GlimmetGrabPointer::shared() {
    // Lives for the whole process; its safety observers stay installed.
    static auto* grabPointer = new GlimmetGrabPointer(systemEnvironment());
    return *grabPointer;
}

GlimmetGrabPointer::GlimmetGrabPointer(Environment environment) : environment_(std::move(environment)) {
    installSafetyObservers();
}

GlimmetGrabPointer::~GlimmetGrabPointer() {
    restoreUnconditionally();
    // The shield has no parent, so it is deleted here; QPointer gives null if the widget is
    // already gone, and deleting null does nothing.
    delete shield_.data();
}

void GlimmetGrabPointer::installSafetyObservers() {
    // Without a GUI application no observers are installed, and only explicit calls restore.
    if (!qGuiApp) return;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) applicationDidResignActive();
    });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] { restoreUnconditionally(); });
}

void GlimmetGrabPointer::hideForUserDrag(const std::shared_ptr<GlimmetInteractionParticipant>& owner) {
    if (!owner) return;
    // Recorded even for a nested drag, so shield reports can find the newest owner by id.
    owners_[owner->participantId()] = owner;
    if (!ledger_.hide(owner->participantId(), environment_.uptime())) return;  // nested: owner retargeted
    showShield();
    if (environment_.cursor.hide) environment_.cursor.hide();
}

void GlimmetGrabPointer::restoreAfterUserDrag(const GlimmetInteractionParticipant& owner) {
    if (!ledger_.holds(owner.participantId())) return;
    owners_.erase(owner.participantId());
    bool last = ledger_.finish(owner.participantId());
    // A holder that is gone or no longer dragging cannot give the hide back itself.
    if (!last) {
        last = true;
        // Any surviving holder that still drags keeps the hide. With holders A (destroyed) and B
        // (no longer dragging) left, last stays true and everything is restored.
        for (const auto id : ledger_.owners()) {
            const auto it = owners_.find(id);
            const auto holder = it == owners_.end() ? nullptr : it->second.lock();
            if (holder && holder->isUserDragging()) last = false;
        }
    }
    if (last) restoreUnconditionally();
}

void GlimmetGrabPointer::restoreUnconditionally() {
    if (!ledger_.isHiding()) return;
    owners_.clear();
    hideShield();
    // The cursor is shown once for each hide the ledger counted, so hides and shows stay balanced.
    const int hides = ledger_.restoreAll();
    for (int i = 0; i < hides; ++i) {
        if (environment_.cursor.show) environment_.cursor.show();
    }
}

std::shared_ptr<GlimmetInteractionParticipant> GlimmetGrabPointer::dragOwner() const {
    const auto id = ledger_.dragOwner();
    if (!id) return nullptr;
    const auto it = owners_.find(*id);
    return it == owners_.end() ? nullptr : it->second.lock();
}

void GlimmetGrabPointer::reassertHiddenCursor() {
    if (ledger_.isHiding() && environment_.cursor.reassertHidden) environment_.cursor.reassertHidden();
}

void GlimmetGrabPointer::shieldDidDrag(DesktopPoint point) {
    if (auto owner = dragOwner()) owner->grabPointerShieldDidDrag(point);
}

void GlimmetGrabPointer::shieldDidRelease(DesktopPoint point) {
    // The button is up, so no drag goes on: every holder still dragging is released where the
    // pointer is (without a throw), newest first, and whatever still holds the hide is restored.
    std::vector<std::shared_ptr<GlimmetInteractionParticipant>> holders;
    // Gathered into strong pointers before any release is called, so each holder stays alive
    // through its call and the calls below do not walk the ledger or the map.
    for (auto it = ledger_.owners().rbegin(); it != ledger_.owners().rend(); ++it) {
        const auto found = owners_.find(*it);
        if (auto holder = found == owners_.end() ? nullptr : found->second.lock()) holders.push_back(std::move(holder));
    }
    for (const auto& holder : holders) {
        if (holder->isUserDragging()) holder->grabPointerShieldDidRelease(point);
    }
    restoreUnconditionally();
}

void GlimmetGrabPointer::applicationDidResignActive() {
    // The ledger decides from the current uptime; a resignation it rejects leaves the hide in
    // place.
    if (ledger_.acceptsResignAt(environment_.uptime())) restoreUnconditionally();
}

void GlimmetGrabPointer::showShield() {
    // A missing check counts as allowed. When the check refuses, the cursor stays hidden but no
    // shield is shown and shieldRaised_ stays false.
    if (environment_.shieldCanBeShown && !environment_.shieldCanBeShown()) return;
    if (!shield_) shield_ = new GrabPointerShieldPanel(*this);
    // The geometry is recomputed on every show, so screens added since the last drag are covered.
    shield_->setGeometry(coveringFrame());
    shield_->show();
    shield_->raise();
    shield_->update();
    shieldRaised_ = true;
}

void GlimmetGrabPointer::hideShield() {
    if (shield_) shield_->hide();
    shieldRaised_ = false;
}

}  // namespace glimmets
