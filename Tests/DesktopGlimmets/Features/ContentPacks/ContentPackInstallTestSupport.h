#pragma once

// A content-pack service played by a loopback server, a cache store over a temporary root and the
// waiting helpers of the installation suites.

#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Features/ContentPacks/GlimmetContentPackInstaller.h"
#include "LoopbackHttpServer.h"
#include "QtHttpClient.h"
#include "Sha256.h"
#include "TemporaryDirectory.h"
#include "ZipArchiveBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace glimmets::contentpacktest {

using namespace testsupport;

inline constexpr const char* duvePack = "content.species.duve";

// Runs the main loop until the condition holds, for 5 s at most.
inline bool spinUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Lets queued main-thread work run.
inline void drainEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The first species of the catalogue with the given delivery class.
inline std::string speciesOfClass(GlimmetContentDeliveryClass deliveryClass) {
    for (const GlimmetContentPackListing& listing : GlimmetContentPackCatalog::all()) {
        if (listing.deliveryClass == deliveryClass) return listing.speciesId;
    }
    ADD_FAILURE() << "no species of class " << toString(deliveryClass);
    return {};
}

// The identity service's ticket and archive routes on one loopback server, and a store over a temporary root.
struct LoopbackPackService {
    // The application lives for the rest of the run: network objects are made and dropped under it.
    bool applicationReady = (catalogtest::ensureWidgetApplication(), true);
    LoopbackHttpServer server;
    std::shared_ptr<QtHttpClient> http = std::make_shared<QtHttpClient>();
    TemporaryDirectory temp;
    std::filesystem::path root = temp.path() / "ContentPacks";
    std::shared_ptr<GlimmetContentPackFileCacheStore> cache = std::make_shared<GlimmetContentPackFileCacheStore>(
        GlimmetContentPackFileCacheStore::Dependencies{[this] { return root; }, nullptr, {}});
    // Every run of the worker, and the threads they ran on.
    std::atomic<int> workerRuns{0};
    std::atomic<bool> workerRanOnMainThread{false};

    Url baseURL() const { return *Url::parse(server.baseURL()); }

    GlimmetContentPackInstaller::Worker worker() {
        return [this](std::function<void()> work) {
            ++workerRuns;
            GlimmetContentPackInstaller::sharedPoolWorker()([this, work = std::move(work)] {
                if (QCoreApplication::instance()->thread() == QThread::currentThread()) workerRanOnMainThread = true;
                work();
            });
        };
    }

    static std::string archive(const std::string& contents = "orange") {
        return makeZip({{"frames/duve-idle.png", contents}});
    }

    // The ticket for the archive, downloaded from this server's "/archives/<name>".
    nlohmann::json ticket(const std::string& archiveBytes, const std::string& contentPackId = duvePack,
                          const std::string& name = "duve.zip") const {
        return {{"contentPackId", contentPackId}, {"version", "4"}, {"sha256", Sha256::hexDigest(archiveBytes)},
                {"byteSize", archiveBytes.size()}, {"downloadURL", server.baseURL() + "/archives/" + name},
                {"expiresAt", "2099-01-01T00:00:00Z"}};
    }

    // Answers the next ticket request and the download after it.
    void serve(const std::string& archiveBytes, const std::string& contentPackId = duvePack) {
        server.enqueue(200, ticket(archiveBytes, contentPackId).dump());
        LoopbackHttpServer::Answer download;
        download.body = archiveBytes;
        download.headers = {{"Content-Type", "application/zip"}};
        server.enqueue(std::move(download));
    }
};

}  // namespace glimmets::contentpacktest
