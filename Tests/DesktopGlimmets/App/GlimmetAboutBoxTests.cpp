// The About box: the standard about dialog with the name, the project's version and one copyright line.

#include "App/GlimmetAboutBox.h"
#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

TEST(GlimmetAboutBox, ShowsTheNameTheProjectVersionAndOneCopyrightLine) {
    catalogtest::ensureWidgetApplication();
    EXPECT_EQ(GlimmetAboutBox::version(), QStringLiteral(GLIMMETS_PROJECT_VERSION));

    QString title, text;
    // The box is modal: read it from the event loop it runs, then close it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    GlimmetAboutBox::show();
    EXPECT_EQ(title, "About DesktopGlimmets");
    EXPECT_TRUE(text.contains("DesktopGlimmets"));
    EXPECT_TRUE(text.contains("Version " + QStringLiteral(GLIMMETS_PROJECT_VERSION))) << text.toStdString();
    EXPECT_EQ(text.count("Copyright ©"), 1) << text.toStdString();
}

}  // namespace
}  // namespace glimmets
