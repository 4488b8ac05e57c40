/*
 * Marks a widget with dynamic properties and installs a Qt accessibility factory once per
 * application object; the factory answers for marked widgets with an image element that reads its
 * value and value description back from those properties. Each setter stores its property and then
 * raises the matching accessibility event, but only while a client is listening.
 */
#include "GlimmetImageAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace glimmets::GlimmetImageAccessible {

namespace {

// Dynamic properties on the widget: the marker the factory looks for, and the value text.
constexpr const char* markerProperty = "glimmetsImageElement";
constexpr const char* valueProperty = "glimmetsImageElementValue";
constexpr const char* valueDescriptionProperty = "glimmetsImageElementValueDescription";

std::optional<QString> stringProperty(const QWidget& widget, const char* name) {
    const QVariant stored = widget.property(name);
    // An absent property reads as none, while a stored empty string stays a value, so removal and
    // an empty text stay distinct.
    if (!stored.isValid()) return std::nullopt;
    return stored.toString();
}

class ImageElement final : public QAccessibleWidget {
public:
    explicit ImageElement(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Value: return widget()->property(valueProperty).toString();
        // When a value description is set it fills the description slot, and Help still returns
        // the widget's own description, so that text stays readable.
        case QAccessible::Description:
            if (auto meaning = stringProperty(*widget(), valueDescriptionProperty)) return *meaning;
            return widget()->accessibleDescription();
        case QAccessible::Help: return widget()->accessibleDescription();
        default: return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* makeElement(const QString&, QObject* object) {
    // Unmarked objects get nullptr, so Qt goes on to its other factories and its usual widget
    // element.
    if (!object || !object->isWidgetType() || !object->property(markerProperty).toBool()) return nullptr;
    return new ImageElement(static_cast<QWidget*>(object));
}

void installFactoryOnce() {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> installedFor;
    // Compares with the current instance: under one application object later calls install
    // nothing, and a new application object gets the factory again.
    if (installedFor == QCoreApplication::instance()) return;
    QAccessible::installFactory(makeElement);
    installedFor = QCoreApplication::instance();
}

}  // namespace

void install(QWidget& widget, const QString& name, const QString& description) {
    installFactoryOnce();
    // Read before the marker is set, so the cached element is dropped only on the first install.
    const bool wasInstalled = isInstalled(widget);
    widget.setProperty(markerProperty, true);
    if (!wasInstalled) {
        // An element Qt made for the widget before it was marked is a generic one: drop it, so that the
        // next question about the widget finds the image element.
        QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&widget);
        if (cached && !dynamic_cast<ImageElement*>(cached)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
    }
    widget.setAccessibleName(name);
    widget.setAccessibleDescription(description);
}

void setValue(QWidget& widget, const std::optional<QString>& next) {
    // An equal value returns early, so repeating a value, or none over none, raises no event.
    if (value(widget) == next) return;
    widget.setProperty(valueProperty, next ? QVariant(*next) : QVariant());
    if (QAccessible::isActive()) {
        // Removal reports an empty string, because the event carries some value.
        QAccessibleValueChangeEvent event(&widget, next ? QVariant(*next) : QVariant(QString()));
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<QString> value(const QWidget& widget) { return stringProperty(widget, valueProperty); }

void setValueDescription(QWidget& widget, const std::optional<QString>& description) {
    if (valueDescription(widget) == description) return;
    widget.setProperty(valueDescriptionProperty, description ? QVariant(*description) : QVariant());
    if (QAccessible::isActive()) {
        QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<QString> valueDescription(const QWidget& widget) {
    return stringProperty(widget, valueDescriptionProperty);
}

bool isInstalled(const QWidget& widget) { return widget.property(markerProperty).toBool(); }

}  // namespace glimmets::GlimmetImageAccessible
