// The Live Sync alerts: their texts, the order of their buttons and which button answers what.

#include "Characters/KeyboardDuck/KeyboardDuckLiveSyncPermissionAlerts.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

namespace Alerts = KeyboardDuckLiveSyncPermissionAlerts;
using Education = KeyboardDuckLiveSyncEducationChoice;
using Denial = KeyboardDuckLiveSyncDenialChoice;

// Collects the text of every button in the order alert.buttons holds them, so a test can compare
// the on-screen order with the content's titles as one vector.
std::vector<std::string> titles(const Alerts::Alert& alert) {
    std::vector<std::string> made;
    for (const QAbstractButton* button : alert.buttons) made.push_back(button->text().toStdString());
    return made;
}

TEST(KeyboardDuckLiveSyncPermissionAlerts, TheEducationOffersContinueAutoplayAndCancelInThatOrder) {
    // A QMessageBox is a widget, so a widget application must exist before makeEducation builds
    // the box.
    testsupport::ensureWidgetApplication();
    const auto content = KeyboardDuckLiveSyncEducationContent::forCapability(KeyboardDuckApprovedCapability::exact);
    const Alerts::Alert alert = Alerts::makeEducation(content);
    EXPECT_EQ(alert.box->text().toStdString(), content.title);
    EXPECT_EQ(alert.box->informativeText().toStdString(), content.body);
    EXPECT_EQ(alert.box->icon(), QMessageBox::Information);
    // The expected order is Continue, Use Autoplay, Cancel, and the three indices checked below
    // rely on it.
    EXPECT_EQ(titles(alert), (std::vector<std::string>{content.continueTitle, content.autoplayTitle, content.cancelTitle}));
    // Choices map by position in alert.buttons: 0 is continue_, 1 is useAutoplay, 2 is cancel.
    EXPECT_EQ(Alerts::educationChoice(alert, alert.buttons[0]), Education::continue_);
    EXPECT_EQ(Alerts::educationChoice(alert, alert.buttons[1]), Education::useAutoplay);
    EXPECT_EQ(Alerts::educationChoice(alert, alert.buttons[2]), Education::cancel);
    EXPECT_EQ(Alerts::educationChoice(alert, nullptr), Education::cancel) << "closed without a button";
    // Escape presses the Cancel button at index 2, so pressing Escape gives the same answer as
    // closing the alert with no button.
    EXPECT_EQ(alert.box->escapeButton(), alert.buttons[2]);
}

TEST(KeyboardDuckLiveSyncPermissionAlerts, TheDenialOffersAutoplayThenDismiss) {
    testsupport::ensureWidgetApplication();
    // Every listed denial reason must build the same two-button layout, whatever its title.
    for (const auto reason : allKeyboardDuckLiveSyncDenialReasons) {
        const auto content = KeyboardDuckLiveSyncDenialContent::forReason(reason);
        const Alerts::Alert alert = Alerts::makeDenial(content);
        EXPECT_EQ(alert.box->text().toStdString(), content.title);
        EXPECT_EQ(titles(alert), (std::vector<std::string>{content.autoplayTitle, content.dismissTitle}));
        EXPECT_EQ(Alerts::denialChoice(alert, alert.buttons[0]), Denial::useAutoplay);
        EXPECT_EQ(Alerts::denialChoice(alert, alert.buttons[1]), Denial::dismiss);
        // A denial closed with no button counts as dismiss, just as the education counts it as
        // cancel.
        EXPECT_EQ(Alerts::denialChoice(alert, nullptr), Denial::dismiss);
    }
}

}  // namespace
}  // namespace glimmets
