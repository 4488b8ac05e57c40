// Photo mode on the host: the focus ring and the menu commands that go to photo mode.

#include "GlimmetWindowControllerPhotoMode.h"

#include "GlimmetWindowController.h"

#include "GlimmetPhotoModeActions.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace glimmets {

namespace {

// updateFocusRing uses this name to find an existing ring among the view's direct children, so it
// never adds a second one.
constexpr const char* ringObjectName = "glimmetPhotoFocusRing";

// Draws the ring over the view, lets every click through and follows the view's size.
class PhotoFocusRingView final : public QWidget {
public:
    // The pen width in pixels. It also sets the inset of the stroke.
    static constexpr double width = 2;
    static constexpr double cornerRadius = 4;
    static constexpr double alpha = 0.95;

    // As a child of the view, the ring is drawn over it and deleted with it. Mouse transparency
    // lets clicks reach the view, and without a system background only the stroke is painted.
    explicit PhotoFocusRingView(QWidget& view) : QWidget(&view) {
        setObjectName(QString::fromLatin1(ringObjectName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(view.rect());
        // Filtering the parent's events lets the ring follow the view's resizes.
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the parent's resize is acted on. The base filter returns false, so the view still
        // gets the event.
        if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor yellow(Qt::yellow);
        yellow.setAlphaF(static_cast<float>(alpha));
        painter.setPen(QPen(yellow, width));
        painter.setBrush(Qt::NoBrush);
        // The stroke lies wholly inside the view, as a layer border does.
        const QRectF inner = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.drawRoundedRect(inner, cornerRadius, cornerRadius);
    }
};

}  // namespace

GlimmetPhotoModeActions& GlimmetPhotoModeActions::shared() {
    // A function-local static, created on first use and kept for the rest of the program.
    static GlimmetPhotoModeActions actions;
    return actions;
}

void GlimmetWindowControllerPhotoMode::updateFocusRing() {
    QWidget* view = host_.contentView();
    if (!view) return;
    auto* ring = view->findChild<QWidget*>(QString::fromLatin1(ringObjectName), Qt::FindDirectChildrenOnly);
    if (!isFocused_) {
        // Deleting a null ring does nothing, so unfocusing a view that has no ring is harmless.
        delete ring;
    } else {
        if (!ring) ring = new PhotoFocusRingView(*view);
        // The geometry is also set for a ring made on an earlier call.
        ring->setGeometry(view->rect());
        ring->show();
        // Raising keeps the ring above any siblings added after it.
        ring->raise();
    }
    view->update();
}

void GlimmetWindowControllerPhotoMode::toggleFocusFromContextMenu() {
    // Each forwarder does nothing while the shared action is unset.
    if (auto& act = GlimmetPhotoModeActions::shared().toggleFocus) act(host_);
}

void GlimmetWindowControllerPhotoMode::toggleFreezeFromContextMenu() {
    if (auto& act = GlimmetPhotoModeActions::shared().toggleFreeze) act(host_);
}

void GlimmetWindowControllerPhotoMode::unfreezeFromContextMenu() {
    if (auto& act = GlimmetPhotoModeActions::shared().unfreeze) act(host_);
}

void GlimmetWindowControllerPhotoMode::hostWillPutAway() {
    // Photo mode's hook runs while the host's flags still show it frozen or focused. After that
    // the flags are cleared and the ring is removed.
    if (auto& photoMode = GlimmetPhotoModeActions::shared().hostWillPutAway) photoMode(host_);
    isPaused_ = false;
    isFocused_ = false;
    updateFocusRing();
}

}  // namespace glimmets
