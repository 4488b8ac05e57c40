/*
 * Builds and runs the live-sync permission alerts as modal message boxes. The make functions
 * create a box and record its buttons in alert.buttons in the order they are added; the choice
 * functions map the clicked button back to a choice by its index in that list; the present
 * functions run a box and then read its choice. Presenters::modal bundles the two present
 * functions.
 */
#include "KeyboardDuckLiveSyncPermissionAlerts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace glimmets::KeyboardDuckLiveSyncPermissionAlerts {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// The title becomes the box's main text and the body its informative text, under an information
// icon.
Alert makeAlert(const std::string& title, const std::string& body) {
    Alert alert;
    alert.box = std::make_unique<QMessageBox>();
    alert.box->setIcon(QMessageBox::Information);
    alert.box->setText(text(title));
    alert.box->setInformativeText(text(body));
    return alert;
}

// Keeping each button in the order it was added makes its index the key the choice functions
// switch on.
QAbstractButton* add(Alert& alert, const std::string& title, QMessageBox::ButtonRole role) {
    QAbstractButton* button = alert.box->addButton(text(title), role);
    alert.buttons.push_back(button);
    return button;
}

// A null click or a button that was not recorded gives −1.
int indexOf(const Alert& alert, const QAbstractButton* clicked) {
    for (std::size_t index = 0; index < alert.buttons.size(); ++index) {
        if (clicked && alert.buttons[index] == clicked) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace

Alert makeEducation(const KeyboardDuckLiveSyncEducationContent& content) {
    Alert alert = makeAlert(content.title, content.body);
    auto* proceed = add(alert, content.continueTitle, QMessageBox::AcceptRole);
    add(alert, content.autoplayTitle, QMessageBox::ActionRole);
    auto* cancel = add(alert, content.cancelTitle, QMessageBox::RejectRole);
    // addButton with a title creates a push button, so the cast finds the proceed button; Escape
    // picks cancel.
    alert.box->setDefaultButton(qobject_cast<QPushButton*>(proceed));
    alert.box->setEscapeButton(cancel);
    return alert;
}

KeyboardDuckLiveSyncEducationChoice educationChoice(const Alert& alert, const QAbstractButton* clicked) {
    // Index 0 is continue and 1 autoplay; anything else, including −1, counts as cancel.
    switch (indexOf(alert, clicked)) {
    case 0: return KeyboardDuckLiveSyncEducationChoice::continue_;
    case 1: return KeyboardDuckLiveSyncEducationChoice::useAutoplay;
    default: return KeyboardDuckLiveSyncEducationChoice::cancel;
    }
}

Alert makeDenial(const KeyboardDuckLiveSyncDenialContent& content) {
    Alert alert = makeAlert(content.title, content.body);
    auto* autoplay = add(alert, content.autoplayTitle, QMessageBox::AcceptRole);
    auto* dismiss = add(alert, content.dismissTitle, QMessageBox::RejectRole);
    alert.box->setDefaultButton(qobject_cast<QPushButton*>(autoplay));
    alert.box->setEscapeButton(dismiss);
    return alert;
}

KeyboardDuckLiveSyncDenialChoice denialChoice(const Alert& alert, const QAbstractButton* clicked) {
    // Only the first button, autoplay, chooses it; every other result dismisses.
    return indexOf(alert, clicked) == 0 ? KeyboardDuckLiveSyncDenialChoice::useAutoplay
                                        : KeyboardDuckLiveSyncDenialChoice::dismiss;
}

KeyboardDuckLiveSyncEducationChoice presentEducation(const KeyboardDuckLiveSyncEducationContent& content) {
    const Alert alert = makeEducation(content);
    // exec blocks until the box closes; clickedButton is read afterwards.
    alert.box->exec();
    return educationChoice(alert, alert.box->clickedButton());
}

KeyboardDuckLiveSyncDenialChoice presentDenial(const KeyboardDuckLiveSyncDenialContent& content) {
    const Alert alert = makeDenial(content);
    alert.box->exec();
    return denialChoice(alert, alert.box->clickedButton());
}

// Both presenters run their boxes modally.
Presenters Presenters::modal() { return {&presentEducation, &presentDenial}; }

}  // namespace glimmets::KeyboardDuckLiveSyncPermissionAlerts
