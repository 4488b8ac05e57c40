// The shared image element: what assistive technology reads from a view made one (graphic role, name,
// description, optional value), also when it had asked about the view before.

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "../Catalog/CatalogTestSupport.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

struct Read {
    QAccessible::Role role;
    QString name, description, value;
};

Read read(QWidget& widget) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
    if (!element) return {QAccessible::NoRole, {}, {}, {}};
    return {element->role(), element->text(QAccessible::Name), element->text(QAccessible::Description),
            element->text(QAccessible::Value)};
}

TEST(GlimmetImageAccessible, AViewBecomesAnImageWithNameDescriptionAndOptionalValue) {
    catalogtest::ensureWidgetApplication();
    QWidget view;
    EXPECT_FALSE(GlimmetImageAccessible::isInstalled(view));
    GlimmetImageAccessible::install(view, "Repair Drone", "Rests and hovers.");
    EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
    Read element = read(view);
    EXPECT_EQ(element.role, QAccessible::Graphic);
    EXPECT_EQ(element.name, "Repair Drone");
    EXPECT_EQ(element.description, "Rests and hovers.");
    EXPECT_EQ(element.value, "");
    EXPECT_EQ(GlimmetImageAccessible::value(view), std::nullopt);

    GlimmetImageAccessible::setValue(view, QStringLiteral("Scanning"));
    EXPECT_EQ(read(view).value, "Scanning");
    EXPECT_EQ(GlimmetImageAccessible::value(view), QStringLiteral("Scanning"));
    GlimmetImageAccessible::setValue(view, std::nullopt);
    EXPECT_EQ(read(view).value, "");
    EXPECT_EQ(GlimmetImageAccessible::value(view), std::nullopt);

    // A value's meaning in words takes the description's place while it is set; the help stays.
    GlimmetImageAccessible::setValue(view, QStringLiteral("3"));
    GlimmetImageAccessible::setValueDescription(view, QStringLiteral("Countdown 3"));
    QAccessibleInterface* live = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(live->text(QAccessible::Value), "3");
    EXPECT_EQ(live->text(QAccessible::Description), "Countdown 3");
    EXPECT_EQ(live->text(QAccessible::Help), "Rests and hovers.");
    GlimmetImageAccessible::setValueDescription(view, std::nullopt);
    EXPECT_EQ(live->text(QAccessible::Description), "Rests and hovers.");
    EXPECT_EQ(GlimmetImageAccessible::valueDescription(view), std::nullopt);

    // Installing again changes the texts of the same element.
    GlimmetImageAccessible::install(view, "Drone", "Other help.");
    element = read(view);
    EXPECT_EQ(element.role, QAccessible::Graphic);
    EXPECT_EQ(element.name, "Drone");
    EXPECT_EQ(element.description, "Other help.");
}

TEST(GlimmetImageAccessible, AnElementAskedForBeforeInstallingGivesWayToTheImage) {
    catalogtest::ensureWidgetApplication();
    QWidget view;
    ASSERT_NE(read(view).role, QAccessible::Graphic);
    GlimmetImageAccessible::install(view, "Riffsnap", "A prototype.");
    EXPECT_EQ(read(view).role, QAccessible::Graphic);
    EXPECT_EQ(read(view).name, "Riffsnap");

    // Other widgets keep their own elements.
    QWidget plain;
    EXPECT_NE(read(plain).role, QAccessible::Graphic);
}

}  // namespace
}  // namespace glimmets
