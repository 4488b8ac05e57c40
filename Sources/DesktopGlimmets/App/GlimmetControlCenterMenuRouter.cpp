#include "GlimmetControlCenterMenuRouter.h"

#include "GlimmetChromeWindows.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace glimmets {

GlimmetControlCenterMenuRouter& GlimmetControlCenterMenuRouter::shared() {
    static GlimmetControlCenterMenuRouter router;
    return router;
}

GlimmetControlCenterMenuRouter::GlimmetControlCenterMenuRouter(QObject* parent) : QObject(parent) {}

void GlimmetControlCenterMenuRouter::openMarketplace(const std::function<void()>& openCollection) {
    if (openCollection) openCollection();
    // The control centre may build its window and sidebar in this turn; the section is chosen after.
    // Queued on this router: when the router is gone, the call is dropped with it.
    QMetaObject::invokeMethod(this, [] { selectMarketplace(); }, Qt::QueuedConnection);
}

bool GlimmetControlCenterMenuRouter::selectMarketplace() {
    const QString title = glimmetLocalized(marketplaceTitleKey, marketplaceTitleEnglish);
    for (QWidget* window : GlimmetChromeWindows::applicationWindows()) {
        if (!window->property(collectionWindowProperty).toBool()) continue;
        QAbstractButton* button = findButton(window, title);
        if (!button) continue;
        QPointer<QWidget> guarded(window);
        button->click();
        if (!guarded) return true;
        guarded->raise();
        guarded->activateWindow();
        return true;
    }
    return false;
}

QAbstractButton* GlimmetControlCenterMenuRouter::findButton(QWidget* root, const QString& accessibleName) {
    auto* button = qobject_cast<QAbstractButton*>(root);
    if (button && button->accessibleName() == accessibleName) return button;
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own is not part of this window's content.
        if (!widget || widget->isWindow()) continue;
        if (QAbstractButton* found = findButton(widget, accessibleName)) return found;
    }
    return nullptr;
}

}  // namespace glimmets
