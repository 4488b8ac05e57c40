#pragma once

#include "Keyboard/Stage/KeyboardDuckLiveSyncPermissionUX.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QMessageBox;

namespace glimmets {

// The Live Sync education and denial as modal informational alerts. Main thread only; each blocks until
// answered.
namespace KeyboardDuckLiveSyncPermissionAlerts {

// An alert before it is shown, with its buttons in the order they were added.
struct Alert {
    std::unique_ptr<QMessageBox> box;
    std::vector<QAbstractButton*> buttons;
};

// The message and informative text, then the buttons Continue, Autoplay and Cancel.
Alert makeEducation(const KeyboardDuckLiveSyncEducationContent& content);
// The first button answers continue, the second Use Autoplay, anything else (none included) cancel.
KeyboardDuckLiveSyncEducationChoice educationChoice(const Alert& alert, const QAbstractButton* clicked);
// The message and informative text, then the buttons Autoplay and Dismiss.
Alert makeDenial(const KeyboardDuckLiveSyncDenialContent& content);
// The first button answers Use Autoplay, anything else dismiss.
KeyboardDuckLiveSyncDenialChoice denialChoice(const Alert& alert, const QAbstractButton* clicked);

KeyboardDuckLiveSyncEducationChoice presentEducation(const KeyboardDuckLiveSyncEducationContent& content);
KeyboardDuckLiveSyncDenialChoice presentDenial(const KeyboardDuckLiveSyncDenialContent& content);

// How the product asks; tests answer in place of the user.
struct Presenters {
    std::function<KeyboardDuckLiveSyncEducationChoice(const KeyboardDuckLiveSyncEducationContent&)> education;
    std::function<KeyboardDuckLiveSyncDenialChoice(const KeyboardDuckLiveSyncDenialContent&)> denial;

    // The modal alerts above.
    static Presenters modal();
};

}  // namespace KeyboardDuckLiveSyncPermissionAlerts

}  // namespace glimmets
