#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace glimmets {

// Tells a performing view when its window stops being visible, becomes visible again, or the screens
// change, so a visual performance ends when nobody can see it; and, to a view that asks, when the
// desktop's accessibility display options change (reduced motion may now hold or no longer). The window is whatever top-level the
// view sits in now (its panel once the host takes it); moving to another window re-watches.
// X11 reports no "fully covered": hidden means put away (ordered out), unmapped or minimised.
// Main thread only.
class VisualPerformanceWindowObserver final : public QObject {
public:
    struct Handlers {
        std::function<void()> windowHidden;
        std::function<void()> windowVisibleAgain;
        std::function<void()> screensChanged;
        std::function<void()> accessibilityOptionsChanged;  // none: not observed
    };

    VisualPerformanceWindowObserver(QWidget& view, Handlers handlers);
    ~VisualPerformanceWindowObserver() override;

    // The window watched now (none before the view has one).
    QWidget* observedWindow() const { return observedWindow_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeWindow(QWidget* window);
    void windowVisibilityMayHaveChanged();

    QWidget& view_;
    Handlers handlers_;
    QPointer<QWidget> observedWindow_;
    bool windowVisible_ = false;
    QMetaObject::Connection screens_;
    QMetaObject::Connection accessibilityOptions_;
};

}  // namespace glimmets
