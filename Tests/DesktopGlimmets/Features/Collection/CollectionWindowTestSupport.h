/*
 * Test helpers for the collection window. RecordingShell answers the controller's queries from
 * plain public fields and logs each command as a short string in `calls`. Two loops drive the Qt
 * event queue. Tests fill the fields before the controller asks, then compare `calls` with the
 * expected strings. The callbacks and the shell capture `this`, so a RecordingShell must outlive
 * any controller that holds them.
 */
#pragma once

#include "Features/Collection/GlimmetCollectionWindowController.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace glimmets::collectiontest {

// The shell as the control centre sees it: answers from plain fields and a record of every call.
struct RecordingShell {
    std::vector<std::string> calls;
    std::vector<std::string> onDesktop;
    std::vector<std::string> favorites;
    std::vector<std::string> recents;
    std::vector<GlimmetDeskSet> deskSets;
    GlimmetCollectionWindowController::PresentationContext context;
    // Incremented on each `presentationContext` call, so tests can count how often the context is
    // asked for.
    int contextReads = 0;

    GlimmetCollectionWindowController::Callbacks callbacks() {
        GlimmetCollectionWindowController::Callbacks c;
        // Commands are logged as "verb argument", for example "rename set-1 Work" for a rename of
        // set-1 to Work.
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        c.onSpawn = [note](const std::string& id) { note("spawn " + id); };
        c.onCuriolog = [note](const std::string& id) { note("curiolog " + id); };
        c.onContentPackRetry = [note](const std::string& id) { note("retry " + id); };
        c.presentationContext = [this] {
            ++contextReads;
            // Returns the context as it is at call time, so a test can change the field between
            // calls.
            return context;
        };
        // The queries read the fields on each call, so edits made after `callbacks()` show on the
        // next ask.
        c.onDesktopSpeciesIds = [this] { return onDesktop; };
        c.favoriteSpeciesIds = [this] { return favorites; };
        c.recentSpeciesIds = [this] { return recents; };
        c.onToggleFavorite = [note](const std::string& id) { note("favorite " + id); };
        c.deskSets = [this] { return deskSets; };
        c.onCreateDeskSet = [note](const std::string& name) { note("createDeskSet " + name); };
        c.onRenameDeskSet = [note](const std::string& id, const std::string& name) { note("rename " + id + " " + name); };
        c.onReplaceDeskSetMembers = [note](const std::string& id) { note("replace " + id); };
        c.onDeleteDeskSet = [note](const std::string& id) { note("delete " + id); };
        c.onRestoreDeskSet = [note](const std::string& id) {
            note("restore " + id);
            // Restore and surprise return fixed status texts, which tests can expect to see shown.
            return std::string("Restored 1 Glimmets");
        };
        c.onSurpriseMe = [note] {
            note("surprise");
            return std::string("Showing Duve");
        };
        c.onSignIn = [note] { note("signIn"); };
        c.onSignOut = [note] { note("signOut"); };
        return c;
    }

    GlimmetCollectionWindowController::Shell shell() {
        GlimmetCollectionWindowController::Shell s;
        // Shell commands take no argument and are logged by their bare names.
        s.openSettings = [this] { calls.push_back("openSettings"); };
        s.browseCuriolog = [this] { calls.push_back("browseCuriolog"); };
        s.putAwayAll = [this] { calls.push_back("putAwayAll"); };
        return s;
    }
};

inline void drainMainQueue() {
    // Three passes, so events posted while earlier ones are handled also run, up to three levels
    // deep.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs the event loop until the condition holds or the time is up; the condition's last answer.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

}  // namespace glimmets::collectiontest
