#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {

struct GlimmetScreen;

// Every stem in a grid of cells that fills the view: each pose over a checkerboard with its file name
// under it. No cells when the view is too small for any.
class PoseInspectGridView final : public QWidget {
public:
    static constexpr double padding = 20;
    static constexpr double gap = 12;
    static constexpr double labelHeight = 22;

    explicit PoseInspectGridView(QWidget* parent = nullptr);

    const std::vector<std::string>& stems() const { return stems_; }
    void setStems(std::vector<std::string> stems);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> stems_;
};

// The grid's window: titled, closable, resizable, above other windows, at least 360 × 240. Escape
// calls `onEscape`.
class PoseInspectGridWindow final : public QWidget {
public:
    PoseInspectGridWindow();

    std::function<void()> onEscape;
    // Called when a close went through (its close button, Escape or the window menu).
    std::function<void()> onClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Reports the grid window's closing: one per window, set up by the session that shows it.
struct PoseInspectGridWindowDelegate {
    std::function<void()> onClose;
};

// The grid window with its view, made once and reused for every creature inspected.
class PoseInspectGridWindowController {
public:
    static constexpr int initialWidth = 800;
    static constexpr int initialHeight = 600;
    static constexpr int minimumWidth = 360;
    static constexpr int minimumHeight = 240;

    PoseInspectGridWindowController();
    ~PoseInspectGridWindowController();
    PoseInspectGridWindowController(const PoseInspectGridWindowController&) = delete;
    PoseInspectGridWindowController& operator=(const PoseInspectGridWindowController&) = delete;

    PoseInspectGridWindow& window() const { return *window_; }
    PoseInspectGridView& gridView() const { return *gridView_; }
    void setDelegate(std::shared_ptr<PoseInspectGridWindowDelegate> delegate) { delegate_ = std::move(delegate); }

    // New stems and title "Pose inspect — <name> · <n> poses · Esc to close"; with a screen, the window
    // fills its visible frame.
    void update(std::vector<std::string> stems, const std::string& displayName, const GlimmetScreen* screen);
    // Shows the window in front and active.
    void showWindow();

private:
    std::unique_ptr<PoseInspectGridWindow> window_;
    PoseInspectGridView* gridView_ = nullptr;  // owned by the window
    std::shared_ptr<PoseInspectGridWindowDelegate> delegate_;
};

}  // namespace glimmets
