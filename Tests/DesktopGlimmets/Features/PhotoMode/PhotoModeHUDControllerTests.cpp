/*
 * Checks PhotoModeHUDController's status text, window shape, placement and close reporting, each
 * test under its own ScopedTestApplication. The controller is given a function that answers the
 * screen area. Tests pass one that answers nothing or one that reads a local rectangle, so
 * placement is checked both with and without a screen.
 */
#include "Features/PhotoMode/PhotoModeHUDController.h"
#include "ScopedTestApplication.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace glimmets;

TEST(PhotoModeHUDController, StatusTextFollowsTheFirstRuleThatApplies) {
    using Name = std::optional<std::string>;
    struct Row {
        Name name;
        bool paused;
        Name poseLine;
        std::string text;
    };
    // Each row holds updateStatus's three inputs and the label text expected. With no name, paused
    // changes nothing, and a pose line wins even without a name, as the last row shows.
    const Row rows[] = {
        {std::nullopt, false, std::nullopt,
         "Click Glimmet \u00B7 Freeze / \u2193 \u00B7 click next to freeze more \u00B7 Esc clears selection"},
        {std::nullopt, true, std::nullopt,
         "Click Glimmet \u00B7 Freeze / \u2193 \u00B7 click next to freeze more \u00B7 Esc clears selection"},
        {"Duve", false, std::nullopt, "Duve highlighted \u00B7 Freeze / \u2193 \u00B7 then click another to freeze more"},
        {"Duve", true, std::nullopt,
         "Duve frozen \u00B7 drag to place \u00B7 Unfreeze from menu or \u2193 \u00B7 Esc clear selection"},
        {"Duve", true, "Duve \u00B7 pose 2/5 \u00B7 duve-walk-00.png",
         "Duve \u00B7 pose 2/5 \u00B7 duve-walk-00.png \u00B7 \u2190/\u2192 cycle \u00B7 Unfreeze / \u2193 \u00B7 Esc clear selection"},
        {std::nullopt, false, "x", "x \u00B7 \u2190/\u2192 cycle \u00B7 Unfreeze / \u2193 \u00B7 Esc clear selection"},
    };
    testsupport::ScopedTestApplication application;
    PhotoModeHUDController hud([] { return std::nullopt; });
    EXPECT_EQ(hud.statusLabel().text().toStdString(), rows[0].text) << "a new panel starts idle";
    for (const Row& row : rows) {
        hud.updateStatus(row.name, row.paused, row.poseLine);
        EXPECT_EQ(hud.statusLabel().text().toStdString(), row.text) << row.name.value_or("-") << " " << row.paused;
    }
}

TEST(PhotoModeHUDController, TheWindowIsAFixedClosablePanelPlacedAtTheTopAtEveryShowing) {
    testsupport::ScopedTestApplication application;
    // Captured by reference, so resetting it later makes the next showWindow find no screen.
    std::optional<QRect> area = QRect(100, 40, 1000, 700);
    PhotoModeHUDController hud([&area] { return area; });
    int presented = 0;
    hud.onChromePresented = [&presented] { ++presented; };
    PhotoModeHUDWindow& window = hud.window();
    EXPECT_EQ(window.windowTitle().toStdString(), "Photo Mode");
    EXPECT_EQ(window.size(), QSize(520, 88));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(hud.statusLabel().wordWrap());
    EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));

    hud.showWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(presented, 1);
    // The panel is centred in the area and set 24 below its top: with the area starting at x 100
    // and 1000 wide, x is 100 plus half of what the frame leaves, and y is 40 + 24 = 64.
    const int x = 100 + (1000 - window.frameGeometry().width()) / 2;
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(x, 40 + 24));

    // Moved away first, so the check shows that showWindow places the panel again rather than
    // leaving it where it was.
    window.move(0, 500);
    hud.showWindow();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(x, 64)) << "placed again at every showing";
    EXPECT_EQ(presented, 2);

    area.reset();
    window.move(7, 300);
    hud.showWindow();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(7, 300)) << "no screen: it stays";
}

TEST(PhotoModeHUDController, ClosingTellsTheDelegate) {
    testsupport::ScopedTestApplication application;
    PhotoModeHUDController hud([] { return std::nullopt; });
    auto delegate = std::make_shared<PhotoModeHUDWindowDelegate>();
    int closes = 0;
    delegate->onClose = [&closes] { ++closes; };
    hud.setDelegate(delegate);
    hud.showWindow();
    // Closing through the window reaches the delegate's onClose; with WA_DeleteOnClose off, the
    // window outlives the close and can still be asked whether it is visible.
    hud.window().close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(hud.window().isVisible());
}
