// The commands of a creature's context menu.

#include "GlimmetWindowController.h"

#include "Foundation/GlimmetsPersistPrefixes.h"
#include "GlimmetContextMenu.h"
#include "GlimmetPanel.h"
#include "GlimmetUserResizeMenu.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetUserResizeMenuModel.h"
#include "Motion/GlimmetFacing.h"
#include "World/GlimmetWalkingSpeechProviding.h"

#include <QAction>
#include <QVariant>

#include <cmath>

namespace glimmets {

namespace {

// The item's represented number; none when there is no item or its value is not a number.
std::optional<double> representedNumber(const QAction* item) {
    if (!item) return std::nullopt;
    const QVariant data = item->data();
    switch (data.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return data.toDouble();
    default:
        return std::nullopt;
    }
}

}  // namespace

// Save the position first, so that the stored origin is the one the creature had on screen.
// persistPosition skips this while the creature is airborne.
void GlimmetWindowController::putAwayFromContextMenu() {
    // The shell may drop its last reference to this controller when told.
    const auto keepAlive = shared_from_this();
    persistPosition();
    putAway();
    // The shell is told only after the window is put away.
    if (environment_.didPutAwayFromMenu) environment_.didPutAwayFromMenu(*this);
}

void GlimmetWindowController::toggleFreePlaceFromContextMenu() {
    // The prefixed key is built once, on the first call, and reused on every later toggle.
    static const std::string key = GlimmetsPersistPrefixes::macKey(GlimmetSettings::freePlaceEnabledKey);
    const GlimmetSettings settings = environment_.settings();
    // The new value is the opposite of what the settings report before the write.
    const bool turnOn = !settings.freePlaceEnabled();
    environment_.defaults.set(key, turnOn);
    environment_.notifications.post(GlimmetSettings::didChange, &settings);
    // Turning free place on softly places a creature caught mid-air. Turning it off applies ground
    // gravity again.
    if (turnOn) {
        softPlaceIfAirborneForFreePlace();
    } else {
        applyGroundGravityIfNeeded();
    }
}

void GlimmetWindowController::toggleStandStillFromContextMenu() {
    // Only behaviours that implement the stand-still interface can toggle. For any other behaviour
    // the command is ignored.
    auto* standStill = dynamic_cast<GlimmetStandStillControlling*>(behavior_.get());
    if (!standStill) return;
    standStill->setStandStillEnabled(!standStill->isStandStillEnabled());
    // The view is re-synced from the behaviour so it shows the new state.
    syncViewFromBehavior();
}

void GlimmetWindowController::toggleWalkingSpeechFromContextMenu() {
    auto* speaking = dynamic_cast<GlimmetWalkingSpeechProviding*>(behavior_.get());
    if (!speaking) return;
    speaking->setWalkingSpeechEnabled(!speaking->isWalkingSpeechEnabled());
    syncViewFromBehavior();
}

void GlimmetWindowController::chooseEdgeChillFromContextMenu(const QAction* sender) {
    auto* chill = dynamic_cast<GlimmetEdgeChillChoosing*>(behavior_.get());
    const std::optional<double> number = representedNumber(sender);
    // The item's number must be whole, so the int cast is exact. For example, 2.0 passes and 2.5
    // is rejected. An item without a number, or a behaviour that cannot choose an edge chill,
    // drops the command.
    if (!chill || !number || *number != std::trunc(*number)) return;
    const std::optional<GlimmetEdgeSide> side = edgeSideFromRawValue(static_cast<int>(*number));
    // A raw value that names no edge side drops the command.
    if (!side) return;
    // Choosing the side that is already chosen clears the choice, and choosing another side
    // replaces it. For example, with left chosen, picking left again gives none.
    chill->setEdgeChill(chill->chosenEdgeChill() == side ? std::nullopt : side);
    syncViewFromBehavior();
    // The onscreen size is refreshed after the view sync, and the bottom centre is kept in place.
    refreshOnscreenSizePreservingBottomCenter();
}

void GlimmetWindowController::requestWindowPeekAttachFromContextMenu(const QAction* sender) {
    const std::optional<double> tag = representedNumber(sender);
    // The tag must be whole and within ±1000 before the cast to int. A value such as 1e12 is
    // rejected instead of overflowing the int.
    if (!tag || *tag != std::trunc(*tag) || std::fabs(*tag) > 1000) return;
    // A tag that maps to no attach edge does nothing.
    if (const auto edge = GlimmetContextMenu::windowPeekAttachEdge(static_cast<int>(*tag))) {
        attachWindowPeekToFocusedWindow(*edge);
    }
}

void GlimmetWindowController::openCollectionDetailsFromContextMenu() {
    // Without a handler this does nothing. The handler is given the position store id.
    if (environment_.openCollectionDetails) environment_.openCollectionDetails(positionStoreId_);
}

void GlimmetWindowController::applyUserResizePresetFromContextMenu(const QAction* item) {
    // The model receives the optional number as it is. When it returns no preset scale, the scale
    // is left unchanged.
    if (auto scale = GlimmetUserResizeMenuModel::presetScale(representedNumber(item))) setResolvedUserDisplayScale(*scale);
}

void GlimmetWindowController::showUserResizePopoverFromContextMenu() { GlimmetUserResizeMenu::presentCustomPopover(*this); }

}  // namespace glimmets
