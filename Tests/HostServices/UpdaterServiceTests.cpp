#include "ResourceBundle.h"
#include "TemporaryDirectory.h"
#include "UpdaterService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace glimmets {
namespace {

struct RecordingDelegate final : UpdaterDelegate {
    std::vector<std::string> events;
    void didFindValidUpdate(const UpdateItem& item) override { events.push_back("found " + item.versionString); }
    void didNotFindUpdate(const UpdaterError& error) override { events.push_back("none " + std::to_string(error.code)); }
    void didAbortWithError(const UpdaterError& error) override {
        events.push_back("abort " + std::to_string(error.code));
    }
};

const UpdaterConfiguration configured{"https://updates.example.test/feed.xml", std::string(44, 'K')};

TEST(UpdaterConfiguration, ReadsStringEntriesOnlyAndTreatsEverythingElseAsAbsent) {
    EXPECT_EQ(UpdaterConfiguration::parse(R"({"GlimmetsUpdateFeedURL": "https://u.test/f", "GlimmetsUpdatePublicEDKey": "k"})"),
              (UpdaterConfiguration{"https://u.test/f", "k"}));
    EXPECT_EQ(UpdaterConfiguration::parse(R"({"GlimmetsUpdateFeedURL": 7, "GlimmetsUpdatePublicEDKey": ["k"]})"),
              UpdaterConfiguration{});
    EXPECT_EQ(UpdaterConfiguration::parse("not json"), UpdaterConfiguration{});

    testsupport::TemporaryDirectory folder;
    EXPECT_EQ(UpdaterConfiguration::load(ResourceBundle(folder.path())), UpdaterConfiguration{});
    std::ofstream(folder.path() / "UpdaterConfiguration.json") << R"({"GlimmetsUpdateFeedURL": "https://u.test/f"})";
    EXPECT_EQ(UpdaterConfiguration::load(ResourceBundle(folder.path())).feedURLString, "https://u.test/f");
}

TEST(FeedUpdaterService, UnconfiguredFetchesNothingAndReportsNotConfigured) {
    RecordingDelegate delegate;
    int fetches = 0;
    FeedUpdaterService updater({"https://<owner-host>/feed", std::string(44, 'K')}, delegate,
                               [&](const UpdaterConfiguration&, auto) { ++fetches; });
    updater.checkForUpdatesInBackground();
    updater.checkForUpdates();
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"none 1", "none 1"}));
}

TEST(FeedUpdaterService, ReportsOnlyReleasesWhoseSignatureWasVerified) {
    struct Case {
        FeedUpdaterService::FeedResult result;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::optional<UpdateItem>(UpdateItem{"2.0", "200", true}), "found 200"},
        {std::optional<UpdateItem>(UpdateItem{"2.0", "200", false}), "abort 3"},
        {std::optional<UpdateItem>(), "none 5"},
        {UpdaterError{UpdaterError::feedFailed}, "abort 4"},
    };
    for (const auto& c : cases) {
        RecordingDelegate delegate;
        std::function<void(FeedUpdaterService::FeedResult)> complete;
        FeedUpdaterService updater(configured, delegate,
                                   [&](const UpdaterConfiguration&, auto done) { complete = std::move(done); });
        updater.checkForUpdatesInBackground();
        EXPECT_FALSE(updater.canCheckForUpdates());
        updater.checkForUpdates();  // one check at a time
        ASSERT_TRUE(complete);
        complete(c.result);
        EXPECT_TRUE(updater.canCheckForUpdates());
        EXPECT_EQ(delegate.events, std::vector<std::string>{c.expected});
    }
}

TEST(FeedUpdaterService, WithoutAFeedClientAConfiguredCheckSaysSo) {
    RecordingDelegate delegate;
    FeedUpdaterService updater(configured, delegate);
    updater.checkForUpdates();
    EXPECT_EQ(delegate.events, std::vector<std::string>{"none 2"});
}

}  // namespace
}  // namespace glimmets
