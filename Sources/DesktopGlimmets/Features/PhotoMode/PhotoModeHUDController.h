#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace glimmets {

// Reports the photo-mode panel's closing by its close button; set up by the session that shows it.
struct PhotoModeHUDWindowDelegate {
    std::function<void()> onClose;
};

// The photo-mode panel's window: titled "Photo Mode", close button only, fixed content size, above
// other windows.
class PhotoModeHUDWindow final : public QWidget {
public:
    PhotoModeHUDWindow();

    // Called when a close went through.
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The small panel that tells the user the next step of photo mode. It is placed centred near the top
// of the primary screen's available area at every showing. Main thread only.
class PhotoModeHUDController {
public:
    static constexpr int contentWidth = 520;
    static constexpr int contentHeight = 88;
    static constexpr int topInset = 24;
    static constexpr int labelInset = 16;

    // Where the panel is placed: the primary screen's available area in Qt coordinates; none leaves
    // the window where it is.
    using AvailableArea = std::function<std::optional<QRect>()>;

    explicit PhotoModeHUDController(AvailableArea availableArea = primaryAvailableArea);
    ~PhotoModeHUDController();
    PhotoModeHUDController(const PhotoModeHUDController&) = delete;
    PhotoModeHUDController& operator=(const PhotoModeHUDController&) = delete;

    static std::optional<QRect> primaryAvailableArea();

    // The label's text for a state: the pose line wins, then no focus, then frozen, then focused.
    static std::string statusText(const std::optional<std::string>& focusedName, bool isPaused,
                                  const std::optional<std::string>& poseInspectorLine);

    PhotoModeHUDWindow& window() const { return *window_; }
    QLabel& statusLabel() const { return *statusLabel_; }
    void setDelegate(std::shared_ptr<PhotoModeHUDWindowDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called after every showing.
    std::function<void()> onChromePresented;

    void updateStatus(const std::optional<std::string>& focusedName, bool isPaused,
                      const std::optional<std::string>& poseInspectorLine);
    // Places the window, shows it in front and active, then reports it.
    void showWindow();
    // Centred horizontally, `topInset` below the top of the available area.
    void place();

private:
    std::unique_ptr<PhotoModeHUDWindow> window_;
    QLabel* statusLabel_ = nullptr;  // owned by the window
    AvailableArea availableArea_;
    std::shared_ptr<PhotoModeHUDWindowDelegate> delegate_;
};

}  // namespace glimmets
