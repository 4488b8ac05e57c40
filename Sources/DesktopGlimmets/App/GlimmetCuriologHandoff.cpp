/*
 * Builds a Curiolog address for a species' entry page or for the browse page, and asks the
 * environment to open it. Either failure, a rejected link or a browser that did not open, goes to
 * the environment's alert. Callbacks left empty are filled in once, at construction, so later
 * calls invoke openURL, presentAlert and isKnownSpecies without checking them.
 */
#include "GlimmetCuriologHandoff.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/CuriologDesktopHandoff.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace glimmets {

namespace {

// Fills only the callbacks that are empty and keeps any supplied one as it is, so any single
// callback can be replaced without the others.
GlimmetCuriologHandoff::Environment withDefaults(GlimmetCuriologHandoff::Environment environment) {
    if (!environment.openURL) {
        environment.openURL = [](const std::string& url) {
            // StrictMode parses the text without repairing it, so malformed input gives an invalid
            // QUrl instead of a guessed address.
            return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
        };
    }
    if (!environment.presentAlert) {
        environment.presentAlert = [](const QString& title, const QString& message, const QString& button) {
            // The title is used both as the window title and as the main text, and the message
            // goes into the informative text below it.
            QMessageBox alert(QMessageBox::Information, title, title, QMessageBox::NoButton);
            alert.setInformativeText(message);
            alert.addButton(button, QMessageBox::AcceptRole);
            // exec blocks in a local event loop until the single accept button dismisses the box,
            // which is the return-once-dismissed behaviour that presentAlert promises.
            alert.exec();
        };
    }
    if (!environment.isKnownSpecies) {
        environment.isKnownSpecies = [](std::string_view id) { return GlimmetSpeciesCatalog::listing(id) != nullptr; };
    }
    return environment;
}

}  // namespace

GlimmetCuriologHandoff::GlimmetCuriologHandoff() : GlimmetCuriologHandoff(Environment{}) {}

GlimmetCuriologHandoff::GlimmetCuriologHandoff(Environment environment) : environment_(withDefaults(std::move(environment))) {}

void GlimmetCuriologHandoff::openCuriologHandoff(const std::optional<std::string>& speciesId) const {
    using Target = CuriologDesktopHandoff::Target;
    // An id that is present but empty is treated like none and leads to the browse page.
    const Target target = speciesId && !speciesId->empty() ? Target::speciesDetail(*speciesId) : Target::browseRoot();
    // The builder receives the catalogue check so that it can refuse a species id it does not
    // know. No URL means the link was rejected.
    const auto url = CuriologDesktopHandoff::handoffURL(target, environment_.isKnownSpecies);
    if (!url) {
        presentCuriologHandoffUnavailableAlert(
            glimmetLocalized("curiolog.handoff.rejected.body", "That Curiolog link is not valid. Nothing was unlocked."));
        return;
    }
    // Only a false return from openURL is reported; a successful open shows nothing.
    if (!environment_.openURL(url->absoluteString())) {
        presentCuriologHandoffUnavailableAlert(glimmetLocalized(
            "curiolog.handoff.unavailable.body", "Could not open Curiolog in your browser. Nothing was unlocked on this computer."));
    }
}

void GlimmetCuriologHandoff::presentCuriologHandoffUnavailableAlert(const QString& message) const {
    environment_.presentAlert(glimmetLocalized("curiolog.handoff.unavailable.title", "Curiolog unavailable"), message,
                              glimmetLocalized("curiolog.handoff.unavailable.ok", "OK"));
}

}  // namespace glimmets
