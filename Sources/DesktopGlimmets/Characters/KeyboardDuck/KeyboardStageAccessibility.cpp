/*
 * Marks widgets with dynamic properties and installs a Qt accessibility factory that reads them: a
 * widget flagged hidden gets an interface with no role, an invisible state, no text and no
 * children, and a widget flagged as an image gets a Graphic interface. hide and presentAsImage
 * first install the factory, once per application object, then set one flag and clear the other.
 * When the kind changes, they drop Qt's cached interface so that the next query goes back through
 * the factory. Last, they write the name and description that the image interface reports.
 */
#include "KeyboardStageAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace glimmets::KeyboardStageAccessibility {

namespace {

// The factory checks the hidden flag before the image flag. The title property holds the image's
// value text, which is read back in ImageAccessible::text.
constexpr const char* hiddenProperty = "glimmetsKeyboardStageAccessibilityHidden";
constexpr const char* imageProperty = "glimmetsKeyboardStageAccessibilityImage";
constexpr const char* titleProperty = "glimmetsKeyboardStageAccessibilityTitle";

// Nothing to see: no role, invisible, no children.
class HiddenAccessible final : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The invisible state is set on top of the base widget state, so the widget reads as
        // invisible even while it is on screen; focusable is also cleared.
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// One image: its name the label, its value the title, its description and help the help text.
class ImageAccessible final : public QAccessibleWidget {
public:
    explicit ImageAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Value: return widget()->property(titleProperty).toString();
        case QAccessible::Description:
        case QAccessible::Help: return widget()->accessibleDescription();
        default: return {};
        }
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// Returning nullptr for an unflagged widget or a non-widget object leaves that object to Qt's
// other factories and default interfaces.
QAccessibleInterface* stageAccessibility(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // The isWidgetType check above guarantees this object is a QWidget.
    auto* widget = static_cast<QWidget*>(object);
    if (object->property(hiddenProperty).toBool()) return new HiddenAccessible(widget);
    if (object->property(imageProperty).toBool()) return new ImageAccessible(widget);
    return nullptr;
}

void installFactory() {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> installedFor;
    // A QPointer becomes null when the application object is destroyed, so a later application
    // object compares unequal and gets the factory again. If no application object exists, null
    // equals null and nothing is installed.
    if (installedFor == QCoreApplication::instance()) return;
    QAccessible::installFactory(stageAccessibility);
    installedFor = QCoreApplication::instance();
}

// QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& value) { return QString::fromStdString(value); }

// An interface made before the widget changed kind is dropped, so the next query sees the new kind.
void forgetInterface(QWidget& widget) {
    // Qt keeps a cache of interfaces. Deleting this one by its unique id forces the factory to be
    // consulted again with the widget's current flags.
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

}  // namespace

void hide(QWidget& widget) {
    installFactory();
    // This is computed before the flags change; calling hide on a widget that is already hidden
    // keeps its interface.
    const bool changed = !isHidden(widget);
    widget.setProperty(imageProperty, false);
    widget.setProperty(hiddenProperty, true);
    if (changed) forgetInterface(widget);
    // The name and description are cleared so that no label set earlier by presentAsImage stays on
    // the widget.
    widget.setAccessibleName({});
    widget.setAccessibleDescription({});
}

bool isHidden(const QWidget& widget) { return widget.property(hiddenProperty).toBool(); }

void presentAsImage(QWidget& widget, const std::string& label, const std::string& title, const std::string& help) {
    installFactory();
    // Calling this again on a widget that is already an image keeps its interface and only updates
    // the text and sends the notices.
    const bool changed = !widget.property(imageProperty).toBool();
    widget.setProperty(hiddenProperty, false);
    widget.setProperty(imageProperty, true);
    if (changed) forgetInterface(widget);
    widget.setProperty(titleProperty, text(title));
    widget.setAccessibleName(text(label));
    widget.setAccessibleDescription(text(help));
    // The change events are built and sent only while an assistive client is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent named(&widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleValueChangeEvent value(&widget, text(title));
        QAccessible::updateAccessibility(&value);
    }
}

}  // namespace glimmets::KeyboardStageAccessibility
