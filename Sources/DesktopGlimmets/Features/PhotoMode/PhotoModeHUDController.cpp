/*
 * Builds and positions the photo-mode panel: a fixed-size top-level window holding one wrapped,
 * smaller, dimmed label whose text follows the photo state. The controller owns the window and
 * relays its close button through a replaceable delegate. place() centres the window's frame
 * horizontally, a fixed inset below the top of the area that the AvailableArea function returns.
 * showWindow() places the window both before and after showing it.
 */
#include "PhotoModeHUDController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>

namespace glimmets {

namespace {

// Shown when nothing is focused, and also as the label's first text.
const std::string idleText = "Click Glimmet \u00B7 Freeze / \u2193 \u00B7 click next to freeze more \u00B7 Esc clears selection";

}  // namespace

// Customising the hints with only title and close leaves out the minimise and maximise buttons.
PhotoModeHUDWindow::PhotoModeHUDWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Photo Mode"));
    setFixedSize(PhotoModeHUDController::contentWidth, PhotoModeHUDController::contentHeight);
}

// The base handler accepts the event; onClose fires only if the close was still accepted.
void PhotoModeHUDWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && onClose) onClose();
}

PhotoModeHUDController::PhotoModeHUDController(AvailableArea availableArea)
    : window_(std::make_unique<PhotoModeHUDWindow>()), availableArea_(std::move(availableArea)) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(labelInset, labelInset, labelInset, labelInset);
    // The label is parented to the window, so Qt deletes it with the window; statusLabel_ is a
    // non-owning pointer.
    statusLabel_ = new QLabel(QString::fromStdString(idleText), window_.get());
    statusLabel_->setWordWrap(true);
    QFont small = statusLabel_->font();
    // The label's font is 85% of the default point size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    statusLabel_->setFont(small);
    QPalette secondary = statusLabel_->palette();
    // The placeholder-text colour gives the label a dimmer, secondary look.
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    statusLabel_->setPalette(secondary);
    layout->addWidget(statusLabel_);
    // The delegate is read when the close happens, so a delegate set after construction still gets
    // it; without one, a close does nothing more.
    window_->onClose = [this] {
        if (delegate_ && delegate_->onClose) delegate_->onClose();
    };
    // This first placement comes before any decoration, so showWindow places the window again.
    place();
}

// The callback captures this, so it is cleared before the window member is destroyed after this
// body.
PhotoModeHUDController::~PhotoModeHUDController() { window_->onClose = nullptr; }

// Gives none when there is no primary screen; otherwise the screen's available geometry.
std::optional<QRect> PhotoModeHUDController::primaryAvailableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->availableGeometry();
}

// Precedence example: name "Pip", not paused, no pose line gives "Pip highlighted · Freeze / ↓ ·
// then click another to freeze more". isPaused is ignored when nothing is focused.
std::string PhotoModeHUDController::statusText(const std::optional<std::string>& focusedName, bool isPaused,
                                               const std::optional<std::string>& poseInspectorLine) {
    if (poseInspectorLine) return *poseInspectorLine + " \u00B7 \u2190/\u2192 cycle \u00B7 Unfreeze / \u2193 \u00B7 Esc clear selection";
    if (!focusedName) return idleText;
    if (isPaused) return *focusedName + " frozen \u00B7 drag to place \u00B7 Unfreeze from menu or \u2193 \u00B7 Esc clear selection";
    return *focusedName + " highlighted \u00B7 Freeze / \u2193 \u00B7 then click another to freeze more";
}

void PhotoModeHUDController::updateStatus(const std::optional<std::string>& focusedName, bool isPaused,
                                          const std::optional<std::string>& poseInspectorLine) {
    statusLabel_->setText(QString::fromStdString(statusText(focusedName, isPaused, poseInspectorLine)));
}

// Example: area x 0, width 1920, frame width 540 gives x = (1920 − 540) / 2 = 690 and y = area.y +
// 24. Integer division drops odd half pixels.
void PhotoModeHUDController::place() {
    const std::optional<QRect> area = availableArea_ ? availableArea_() : std::nullopt;
    if (!area) return;
    // The frame, title bar included once the window manager has decorated it, is what is centred.
    const QSize frame = window_->frameGeometry().size();
    window_->move(area->x() + (area->width() - frame.width()) / 2, area->y() + topInset);
}

// Placing before showing avoids a visible jump, and placing again afterwards centres the frame
// once decorations widen it.
void PhotoModeHUDController::showWindow() {
    place();
    window_->show();
    // A first showing may decorate the window, which widens its frame.
    place();
    window_->raise();
    window_->activateWindow();
    if (onChromePresented) onChromePresented();
}

}  // namespace glimmets
