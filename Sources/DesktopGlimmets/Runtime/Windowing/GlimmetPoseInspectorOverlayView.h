#pragma once

#include <QWidget>

#include <optional>
#include <string>

namespace glimmets {

// Covers an inspected creature's view with one pose: a light backdrop (when it fills it), the pose and
// its file name. It keeps the size of the view it covers, never takes focus and lets every mouse event
// through to that view, so a drag still moves the creature. Main thread only.
class GlimmetPoseInspectorOverlayView final : public QWidget {
public:
    // A child of the view it covers, above that view's other children.
    explicit GlimmetPoseInspectorOverlayView(QWidget& covered);

    const std::optional<std::string>& stem() const { return stem_; }
    // None draws nothing but the backdrop.
    void setStem(std::optional<std::string> stem) { stem_ = std::move(stem); }
    bool fillsBackdrop() const { return fillsBackdrop_; }
    // Opaque exactly while it fills its backdrop.
    void setFillsBackdrop(bool fills);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::string> stem_;
    bool fillsBackdrop_ = false;
};

}  // namespace glimmets
