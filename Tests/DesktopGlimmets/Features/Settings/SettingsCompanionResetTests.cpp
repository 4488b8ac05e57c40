/*
 * Tests that a reset action is offered only for the CloudKit sync transport, and that running it
 * saves a tombstone through the record database off the calling thread and then answers on the
 * calling thread. runReset starts the action and pumps the Qt event loop until the completion
 * arrives or 10 seconds pass. A second run, with saves failing, must answer false and leave the
 * stored record as the first run wrote it.
 */
#include "Features/Settings/SettingsCompanionReset.h"

#include "CloudKitTuckitSyncTransport.h"
#include "InMemoryCloudRecordDatabase.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

namespace glimmets {
namespace {

using Operation = InMemoryCloudRecordDatabase::Operation;

// The outcome handed back, and on which thread it came.
struct Outcome {
    // Stays empty until the completion runs, which is what stops runReset waiting; empty after
    // return means no answer came within the timeout.
    std::optional<bool> written;
    std::thread::id thread;
};

// Returns whatever arrived, even nothing, so tests check written before trusting thread.
Outcome runReset(const SettingsCompanionReset::Action& action, double deletedAt) {
    Outcome outcome;
    // The completion notes its argument and the thread it ran on, so a test can tell whether it
    // was delivered back on the caller's thread.
    action(deletedAt, [&outcome](bool written) {
        outcome.written = written;
        outcome.thread = std::this_thread::get_id();
    });
    // The event loop is spun in 5 ms slices for up to 10000 ms so that a completion posted to this
    // thread can run; both true and false end the wait.
    QElapsedTimer timer;
    timer.start();
    while (!outcome.written && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return outcome;
}

// The null transport, the in-memory transport and nullptr all give an empty action.
TEST(SettingsCompanionReset, OnlyTheCloudTransportGivesAnAction) {
    EXPECT_FALSE(SettingsCompanionReset::actionFor(std::make_unique<NullTuckitSyncTransport>()));
    EXPECT_FALSE(SettingsCompanionReset::actionFor(std::make_unique<InMemoryTuckitSyncTransport>()));
    EXPECT_FALSE(SettingsCompanionReset::actionFor(nullptr));
    EXPECT_TRUE(SettingsCompanionReset::actionFor(
        std::make_unique<CloudKitTuckitSyncTransport>(std::make_shared<InMemoryCloudRecordDatabase>())));
}

TEST(SettingsCompanionReset, SavesTheTombstoneOffTheMainThreadAndAnswersOnIt) {
    testsupport::ScopedTestApplication application;
    auto database = std::make_shared<InMemoryCloudRecordDatabase>();
    std::vector<std::thread::id> callThreads;
    // Records the thread of every database operation, so the test can check that none ran on the
    // test thread.
    database->beforeCall = [&callThreads](Operation, const std::string&) { callThreads.push_back(std::this_thread::get_id()); };
    // The transport also gets a function returning 1000.0, but the deletedAt saved below is the
    // 900 handed to the action.
    const auto action =
        SettingsCompanionReset::actionFor(std::make_unique<CloudKitTuckitSyncTransport>(database, [] { return 1000.0; }));

    const auto done = runReset(action, 900);
    ASSERT_EQ(done.written, true);
    EXPECT_EQ(done.thread, std::this_thread::get_id());
    ASSERT_EQ(callThreads.size(), 2u);  // the fetch before the save, and the save
    for (const auto& thread : callThreads) EXPECT_NE(thread, std::this_thread::get_id());
    const auto stored = database->record("current");
    ASSERT_TRUE(stored.has_value());
    // The record "current" keeps the given deletedAt and has hunger reset to 0.
    EXPECT_EQ(stored->fields.at("deletedAt"), CloudRecord::Value(900.0));
    EXPECT_EQ(stored->fields.at("hunger"), CloudRecord::Value(0.0));

    // With save failing as notAuthenticated, the action answers false and deletedAt stays 900
    // instead of becoming 950.
    database->setError(Operation::save, CloudRecordDatabaseError(CloudRecordDatabaseError::notAuthenticated, "signed out"));
    const auto failed = runReset(action, 950);
    EXPECT_EQ(failed.written, false);
    EXPECT_EQ(database->record("current")->fields.at("deletedAt"), CloudRecord::Value(900.0));
}

}  // namespace
}  // namespace glimmets
