#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace glimmets {

class ResourceBundle;

// Where updates come from: the feed address and the public signing key of this build. Read from the
// "UpdaterConfiguration.json" file of the application's resource bundle
// ({"GlimmetsUpdateFeedURL": "...", "GlimmetsUpdatePublicEDKey": "..."}); a value that is not a
// string, or a missing or unreadable file, counts as absent.
struct UpdaterConfiguration {
    static constexpr const char* fileName = "UpdaterConfiguration";
    static constexpr const char* feedURLKey = "GlimmetsUpdateFeedURL";
    static constexpr const char* publicEDKeyKey = "GlimmetsUpdatePublicEDKey";

    std::optional<std::string> feedURLString;
    std::optional<std::string> publicEDKey;

    static UpdaterConfiguration load(const ResourceBundle& bundle);
    static UpdaterConfiguration parse(const std::string& jsonText);

    bool operator==(const UpdaterConfiguration&) const = default;
};

struct UpdaterError {
    static constexpr const char* domain = "GlimmetsUpdaterErrorDomain";
    enum Code : long { notConfigured = 1, noFeedClient = 2, signatureNotVerified = 3, feedFailed = 4, upToDate = 5 };
    long code = notConfigured;
    bool operator==(const UpdaterError&) const = default;
};

// One release named by the feed. `signatureVerified` is set only by a feed client that checked the
// release's signature against the configured public key.
struct UpdateItem {
    std::string displayVersionString;
    std::string versionString;
    bool signatureVerified = false;
    bool operator==(const UpdateItem&) const = default;
};

class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    virtual void didFindValidUpdate(const UpdateItem& item) = 0;
    virtual void didNotFindUpdate(const UpdaterError& error) = 0;
    virtual void didAbortWithError(const UpdaterError& error) = 0;
};

// The software updater: its switches and its checks. Results reach the delegate.
class UpdaterService {
public:
    virtual ~UpdaterService() = default;

    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual double updateCheckInterval() const = 0;
    virtual void setUpdateCheckInterval(double seconds) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;

    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdatesInBackground() = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;
};

// Stand-in updater over the configured feed. It never installs anything: it reports availability, and
// only of releases whose signature was verified; an unverified release aborts the check. Without a
// feed client (none ships yet) a configured check reports "no update" with `noFeedClient`.
class FeedUpdaterService final : public UpdaterService {
public:
    using FeedResult = std::variant<std::optional<UpdateItem>, UpdaterError>;
    // Fetches the feed and calls back once with the newest release (none when current) or an error.
    using FeedClient = std::function<void(const UpdaterConfiguration&, std::function<void(FeedResult)>)>;

    FeedUpdaterService(UpdaterConfiguration configuration, UpdaterDelegate& delegate, FeedClient feedClient = {});

    bool isConfigured() const;

    bool automaticallyChecksForUpdates() const override { return automaticChecks_; }
    void setAutomaticallyChecksForUpdates(bool on) override { automaticChecks_ = on; }
    double updateCheckInterval() const override { return interval_; }
    void setUpdateCheckInterval(double seconds) override { interval_ = seconds; }
    bool automaticallyDownloadsUpdates() const override { return automaticDownloads_; }
    void setAutomaticallyDownloadsUpdates(bool on) override { automaticDownloads_ = on; }

    bool canCheckForUpdates() const override { return !checking_; }
    void checkForUpdatesInBackground() override { check(); }
    void checkForUpdates() override { check(); }

private:
    void check();
    void finish(const FeedResult& result);

    UpdaterConfiguration configuration_;
    UpdaterDelegate& delegate_;
    FeedClient feedClient_;
    bool automaticChecks_ = false;
    double interval_ = 86400.0;
    bool automaticDownloads_ = false;
    bool checking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glimmets
