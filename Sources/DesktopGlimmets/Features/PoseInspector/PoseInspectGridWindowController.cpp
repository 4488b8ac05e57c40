/*
 * Draws a grid of stems and wraps it in an always-on-top window; the controller sets that window's
 * title and geometry for each presentation. The controller owns the window, and the window owns
 * the view through Qt parenting. The view recomputes its cells from its current size on every
 * paint, so resizing reflows the grid. Both Escape and the close button go through closeEvent, and
 * closes that are accepted reach the delegate's onClose via the controller.
 */
#include "PoseInspectGridWindowController.h"

#include "Rendering/GlimmetPoseInspectorRules.h"
#include "Runtime/Rendering/GlimmetPoseInspectorDrawing.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

namespace glimmets {

PoseInspectGridView::PoseInspectGridView(QWidget* parent) : QWidget(parent) {}

void PoseInspectGridView::setStems(std::vector<std::string> stems) {
    stems_ = std::move(stems);
    update();
}

void PoseInspectGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // For example, in a 600-pixel-tall view, a cell at layout y = 10 with height 100 is drawn from
    // top 490 to 590.
    const double height = this->height();
    // The layout counts y upward from the bottom edge; the painter counts it down from the top.
    const auto onScreen = [height](const DesktopRect& r) { return QRectF(r.x, height - (r.y + r.height), r.width, r.height); };
    const std::vector<PoseInspectGridCell> cells = GlimmetPoseInspectorRules::gridCells(
        static_cast<int>(stems_.size()), {0, 0, static_cast<double>(width()), height}, padding, gap, labelHeight);
    // The loop is bounded by both counts. When there are fewer cells than stems, as in a small
    // view, the remaining stems are simply not drawn.
    for (std::size_t i = 0; i < cells.size() && i < stems_.size(); ++i) {
        GlimmetPoseInspectorDrawing::drawCell(painter, stems_[i], onScreen(cells[i].imageRect),
                                              onScreen(cells[i].labelRect));
    }
}

PoseInspectGridWindow::PoseInspectGridWindow() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Pose inspect"));
    setMinimumSize(PoseInspectGridWindowController::minimumWidth, PoseInspectGridWindowController::minimumHeight);
    resize(PoseInspectGridWindowController::initialWidth, PoseInspectGridWindowController::initialHeight);
}

void PoseInspectGridWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && onEscape) {
        onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PoseInspectGridWindow::closeEvent(QCloseEvent* event) {
    // The base handler runs first so that isAccepted tells whether the close went through. A
    // rejected close never reaches onClose.
    QWidget::closeEvent(event);
    if (event->isAccepted() && onClose) onClose();
}

PoseInspectGridWindowController::PoseInspectGridWindowController()
    : window_(std::make_unique<PoseInspectGridWindow>()) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    gridView_ = new PoseInspectGridView(window_.get());
    layout->addWidget(gridView_);
    PoseInspectGridWindow* window = window_.get();
    // Escape closes the window as its close button does; the window lives as long as this controller.
    window_->onEscape = [window] { window->close(); };
    // delegate_ is read when the close happens, so setDelegate may be called after construction.
    // With no delegate, closes are dropped.
    window_->onClose = [this] {
        if (delegate_ && delegate_->onClose) delegate_->onClose();
    };
}

PoseInspectGridWindowController::~PoseInspectGridWindowController() {
    // Cleared before window_ is destroyed, so the window's onClose no longer refers to this
    // controller during its teardown.
    window_->onClose = nullptr;
}

void PoseInspectGridWindowController::update(std::vector<std::string> stems, const std::string& displayName,
                                             const GlimmetScreen* screen) {
    // The count is taken before the stems are moved into the view, because the moved-from vector's
    // contents are unspecified.
    const std::size_t count = stems.size();
    gridView_->setStems(std::move(stems));
    window_->setWindowTitle(QStringLiteral("Pose inspect \u2014 %1 \u00B7 %2 poses \u00B7 Esc to close")
                                .arg(QString::fromStdString(displayName))
                                .arg(count));
    if (screen) {
        // The visible frame holds the window's frame: its title bar and borders, once known, come off.
        const QRect frame = QtGlimmetScreenSource::desktopSpace().toQt(screen->visibleFrame).toAlignedRect();
        const QRect decorated = window_->frameGeometry();
        const QRect inner = window_->geometry();
        // The margins are the difference between the frame and client geometries. For example, a
        // 30-pixel title bar with 1-pixel borders gives margins (1, 30, 1, 1), so a 1920×1050
        // visible frame at the origin yields a client rect of 1918×1019 at (1, 30).
        const QMargins decorations(inner.left() - decorated.left(), inner.top() - decorated.top(),
                                   decorated.right() - inner.right(), decorated.bottom() - inner.bottom());
        window_->setGeometry(frame.marginsRemoved(decorations));
    }
    gridView_->update();
}

void PoseInspectGridWindowController::showWindow() {
    // raise and activateWindow also bring an already visible window forward, so presenting again
    // over an open grid focuses it.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace glimmets
