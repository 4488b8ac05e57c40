#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetPanelWindowSystem.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QImage;

namespace glimmets {

class GlimmetWindowController;

// The borderless floating panel of one creature (and of overlays, bubbles and props). It never takes
// focus, floats above normal windows on every workspace, is translucent, and lets clicks on its empty
// pixels through to the windows below. Its frame is kept in desktop space and is the frame last written:
// Qt's own geometry may lag behind a move by a frame.
class GlimmetPanel : public QWidget {
    Q_OBJECT
public:
    // Photo mode's focus: called on a left press on a panel whose host is alive while the photo-mode
    // setting is on, before the view sees the press.
    using LeftMouseDownHook = std::function<void(GlimmetWindowController& host)>;

    explicit GlimmetPanel(const DesktopSize& contentSize);
    ~GlimmetPanel() override;

    // Not owned; null until the host sets it, and for panels that serve overlays.
    GlimmetWindowController* hostController() const { return host_; }
    void setHostController(GlimmetWindowController* host) { host_ = host; }

    // The view fills the panel; the panel owns it.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return content_; }
    // Counts the views set, so that what was learnt of one view is never taken for its successor's.
    std::uint64_t contentGeneration() const { return contentGeneration_; }

    const DesktopRect& frame() const { return frame_; }
    // Where a widget stands now in Qt's global coordinates. Inside a panel this follows the panel's own
    // frame, because Qt's idea of a shown panel's position lags behind its moves; elsewhere Qt's mapping.
    static QRect globalGeometry(const QWidget& widget);
    // Writes the frame (whole points) when it differs from the last one; true when it wrote.
    bool setFrame(const DesktopRect& frame);

    // Shows the panel above the others without activating the application.
    void orderFront();
    void orderOut();
    bool isPanelVisible() const { return isVisible(); }
    // The number the window system knows the panel by.
    std::uint64_t windowNumber() const { return effectiveWinId(); }
    // Directly above or below another window, shown or not, named by its window number (another
    // panel's, or another application's); nothing for the panel's own number or none.
    void order(GlimmetWindowOrdering ordering, std::uint64_t relativeTo);
    // Grows whenever this application raises or restacks the panel; what is ordered relative to it
    // can tell whether it must be ordered again.
    std::uint64_t stackingChanges() const { return stackingChanges_; }
    // Shown on every workspace, as panels are by default, or only on the workspace of another window
    // named by its number (a creature peeking over that window).
    void joinAllWorkspaces();
    void joinWorkspaceOf(std::uint64_t windowNumber);
    bool isOnAllWorkspaces() const { return allWorkspaces_; }

    // Floating level (above normal windows) or the normal level.
    void setFloatingLevel(bool floating);
    bool isFloatingLevel() const { return floating_; }

    void setIgnoresMouseEvents(bool ignores);
    bool ignoresMouseEvents() const { return ignoresMouse_; }

    // The opaque pixels of the last drawing, in device pixels; the input shape follows them.
    const std::vector<QRect>& silhouette() const { return silhouette_; }
    // True while the panel draws its view off screen to find the silhouette (a backing store without
    // alpha); that drawing is not a repaint on screen.
    bool isDrawingSilhouette() const { return renderingSilhouette_; }
    // How often the silhouette changed and was handed to the window system.
    int silhouetteChanges() const { return silhouetteChanges_; }

    // Rows of pixels with alpha of at least 128, as bands of rectangles relative to the area (the whole
    // image when none is given).
    static std::vector<QRect> opaqueRectangles(const QImage& image, std::optional<QRect> area = std::nullopt);

    static void setLeftMouseDownHook(LeftMouseDownHook hook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint qtTopLeft(const DesktopRect& frame) const;
    QRect qtGeometry(const DesktopRect& frame) const;
    // Brings Qt's own idea of the geometry up to date, which it needs before mapping or resizing.
    void setGeometryThroughQt(const QRect& wanted);
    void scheduleSilhouetteRefresh();
    static void refreshQueuedSilhouettes();
    void refreshSilhouette();
    void applySilhouette();

    GlimmetWindowController* host_ = nullptr;
    QPointer<QWidget> content_;
    std::uint64_t contentGeneration_ = 0;
    DesktopRect frame_;
    bool floating_ = true;
    bool ignoresMouse_ = false;
    bool silhouetteRefreshQueued_ = false;
    bool renderingSilhouette_ = false;
    std::vector<QRect> silhouette_;
    int silhouetteChanges_ = 0;
    std::uint64_t stackingChanges_ = 0;
    bool allWorkspaces_ = true;
};

}  // namespace glimmets
