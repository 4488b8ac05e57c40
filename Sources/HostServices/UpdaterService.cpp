#include "UpdaterService.h"

#include "Foundation/GlimmetUpdateCheckPolicy.h"
#include "ResourceBundle.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace glimmets {

UpdaterConfiguration UpdaterConfiguration::parse(const std::string& jsonText) {
    UpdaterConfiguration configuration;
    const auto document = parseJsonDocument<nlohmann::json>(jsonText);
    if (!document.is_object()) return configuration;
    auto stringValue = [&](const char* key) -> std::optional<std::string> {
        const auto found = document.find(key);
        if (found == document.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    configuration.feedURLString = stringValue(feedURLKey);
    configuration.publicEDKey = stringValue(publicEDKeyKey);
    return configuration;
}

UpdaterConfiguration UpdaterConfiguration::load(const ResourceBundle& bundle) {
    const auto path = bundle.path(fileName, "json");
    if (!path) return {};
    std::ifstream file(*path);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}

FeedUpdaterService::FeedUpdaterService(UpdaterConfiguration configuration, UpdaterDelegate& delegate,
                                       FeedClient feedClient)
    : configuration_(std::move(configuration)), delegate_(delegate), feedClient_(std::move(feedClient)) {}

bool FeedUpdaterService::isConfigured() const {
    return GlimmetUpdateCheckPolicy::isUpdaterConfigured(configuration_.feedURLString, configuration_.publicEDKey);
}

void FeedUpdaterService::check() {
    if (checking_) return;
    // Nothing is fetched from a feed that is not configured.
    if (!isConfigured()) {
        delegate_.didNotFindUpdate({UpdaterError::notConfigured});
        return;
    }
    if (!feedClient_) {
        delegate_.didNotFindUpdate({UpdaterError::noFeedClient});
        return;
    }
    checking_ = true;
    std::weak_ptr<bool> alive = alive_;
    feedClient_(configuration_, [this, alive](FeedResult result) {
        if (alive.expired()) return;
        finish(result);
    });
}

void FeedUpdaterService::finish(const FeedResult& result) {
    checking_ = false;
    if (const auto* error = std::get_if<UpdaterError>(&result)) {
        delegate_.didAbortWithError(*error);
        return;
    }
    const auto& item = std::get<std::optional<UpdateItem>>(result);
    if (!item) {
        delegate_.didNotFindUpdate({UpdaterError::upToDate});
        return;
    }
    if (!item->signatureVerified) {
        delegate_.didAbortWithError({UpdaterError::signatureNotVerified});
        return;
    }
    delegate_.didFindValidUpdate(*item);
}

}  // namespace glimmets
