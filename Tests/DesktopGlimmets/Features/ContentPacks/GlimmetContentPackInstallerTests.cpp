/*
 * Tests the installer, which looks a species up, asks the identity service for a ticket with the
 * bearer, downloads the ticket's archive without it, and lets the cache store check the digest and
 * unpack it on a worker. The fixture builds installers over a loopback pack service with a chosen
 * bearer, and its install helper spins the event loop until the single completion arrives on the
 * main thread. Cases cover the request shapes, lookups that send nothing, how client and store
 * errors are wrapped, keeping the prior version after a failed reinstall, tickets naming another
 * pack, and exceptions that pass through.
 */
#include "Features/ContentPacks/GlimmetContentPackInstaller.h"

#include "ContentPackInstallTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace glimmets {
namespace {

using namespace contentpacktest;
using Error = GlimmetContentPackInstallerError;
using HttpError = IdentityContentPackHTTPClientError;

class GlimmetContentPackInstallerTest : public ::testing::Test {
protected:
    LoopbackPackService service;

    // A nullopt bearer makes the provider return nothing; an empty string goes to
    // SessionCredential::make, and the test without a bearer shows it also ends as missingBearer.
    GlimmetContentPackInstaller installer(std::optional<std::string> bearer = "user-credential") {
        auto provider = [bearer] { return bearer ? SessionCredential::make(*bearer) : std::nullopt; };
        return {IdentityContentPackHTTPClient(service.baseURL(), provider, service.http), service.cache, service.worker()};
    }

    // The outcome, once the completion has come (exactly once, on the main thread).
    std::optional<GlimmetContentPackInstallerOutcome> install(const GlimmetContentPackInstaller& installer,
                                                              const std::string& speciesId = "duve") {
        int calls = 0;
        bool onMain = true;
        std::optional<GlimmetContentPackInstallerOutcome> outcome;
        installer.install(speciesId, [&](GlimmetContentPackInstallerOutcome result) {
            ++calls;
            onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
            outcome = std::move(result);
        });
        // Events are drained after the first call so a second call would still be counted before
        // the checks.
        spinUntil([&] { return calls > 0; });
        drainEvents();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(onMain);
        return outcome;
    }
    std::optional<GlimmetContentPackInstallerOutcome> install(const std::string& speciesId = "duve") {
        return install(installer(), speciesId);
    }
    // Gives nullopt both when no outcome came and when the outcome carries no error.
    std::optional<Error> errorOf(const std::optional<GlimmetContentPackInstallerOutcome>& outcome) {
        return outcome ? outcome->error : std::nullopt;
    }
};

// The ticket is a POST carrying the pack id and the bearer; the archive GET carries no
// Authorization header.
TEST_F(GlimmetContentPackInstallerTest, InstallsTheTicketsArchiveWithTheBearerOnTheTicketOnly) {
    const std::string archive = LoopbackPackService::archive();
    service.serve(archive);

    const auto outcome = install();

    ASSERT_TRUE(outcome && outcome->installed()) << (outcome && outcome->error ? toString(*outcome->error) : "");
    EXPECT_TRUE(service.cache->isActivePackInstalled(duvePack));
    EXPECT_TRUE(service.cache->url("duve-idle"));
    const auto& requests = service.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1/content-packs/tickets");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"contentPackId", duvePack}}));
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer user-credential");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/archives/duve.zip");
    EXPECT_FALSE(requests[1].header("Authorization"));
    // Digest, writes and unpacking ran on the worker, off the main thread.
    EXPECT_EQ(service.workerRuns.load(), 1);
    EXPECT_FALSE(service.workerRanOnMainThread.load());
}

TEST_F(GlimmetContentPackInstallerTest, NoListingAndBuiltInArtEndWithoutTraffic) {
    // Unknown ids, the empty id and a pack id passed as a species id all end as unknownSpecies,
    // and a built-in species has no download; none of them sends a request or runs the worker.
    const std::pair<std::string, Error> cases[] = {
        {"no-such-species", Error::unknownSpecies()},
        {"", Error::unknownSpecies()},
        {"content.species.duve", Error::unknownSpecies()},
        {speciesOfClass(GlimmetContentDeliveryClass::builtIn), Error::freeSpeciesHasNoDownload()},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(errorOf(install(id)), expected) << id;
    EXPECT_TRUE(service.server.requests().empty());
    EXPECT_EQ(service.workerRuns.load(), 0);
}

// Each case uses a fresh service so queued answers and request counts do not carry over. 401 and
// 403 both become signedOut, 404 notFound, 503 unavailable, and a numeric contentPackId
// invalidPayload; download and store failures come after two requests.
TEST_F(GlimmetContentPackInstallerTest, WrapsTheClientsAndTheStoresErrors) {
    const std::string archive = LoopbackPackService::archive();
    struct Case {
        const char* name;
        std::function<void(LoopbackPackService&)> answer;
        Error expected;
        std::size_t requests;
    };
    const Case cases[] = {
        {"ticket refused", [](auto& s) { s.server.enqueue(401, "{}"); }, Error::http(HttpError::signedOut), 1},
        {"ticket forbidden", [](auto& s) { s.server.enqueue(403, "{}"); }, Error::http(HttpError::signedOut), 1},
        {"no such pack", [](auto& s) { s.server.enqueue(404, "{}"); }, Error::http(HttpError::notFound), 1},
        {"service error", [](auto& s) { s.server.enqueue(503, "{}"); }, Error::http(HttpError::unavailable), 1},
        {"malformed ticket", [](auto& s) { s.server.enqueue(200, R"({"contentPackId":1})"); },
         Error::http(HttpError::invalidPayload), 1},
        {"archive gone",
         [&](auto& s) {
             s.server.enqueue(200, s.ticket(archive).dump());
             s.server.enqueue(404, "");
         },
         Error::http(HttpError::notFound), 2},
        {"digest mismatch",
         [&](auto& s) {
             s.server.enqueue(200, s.ticket(archive).dump());
             // Serves a different archive than the one the ticket describes, so the store reports
             // hashMismatch.
             LoopbackHttpServer::Answer other;
             other.body = LoopbackPackService::archive("tampered");
             s.server.enqueue(std::move(other));
         },
         Error::cache(GlimmetContentPackCacheError::hashMismatch), 2},
        {"not a zip", [](auto& s) { s.serve("these bytes are no archive"); },
         Error::cache(GlimmetContentPackCacheError::unzipFailed), 2},
    };
    for (const Case& testCase : cases) {
        LoopbackPackService fresh;
        testCase.answer(fresh);
        auto provider = [] { return SessionCredential::make("user-credential"); };
        const GlimmetContentPackInstaller installer{IdentityContentPackHTTPClient(fresh.baseURL(), provider, fresh.http),
                                                    fresh.cache, fresh.worker()};
        EXPECT_EQ(errorOf(install(installer)), testCase.expected) << testCase.name;
        EXPECT_EQ(fresh.server.requests().size(), testCase.requests) << testCase.name;
        EXPECT_FALSE(fresh.cache->isActivePackInstalled(duvePack)) << testCase.name;
    }
}

// A failed reinstall must not replace the active pack, so the url for duve-idle stays the same.
TEST_F(GlimmetContentPackInstallerTest, AFailedReinstallLeavesTheInstalledVersionActive) {
    service.serve(LoopbackPackService::archive("version one"));
    ASSERT_TRUE(install()->installed());
    const auto before = service.cache->url("duve-idle");

    service.serve("not an archive");
    EXPECT_EQ(errorOf(install()), Error::cache(GlimmetContentPackCacheError::unzipFailed));
    EXPECT_TRUE(service.cache->isActivePackInstalled(duvePack));
    EXPECT_EQ(service.cache->url("duve-idle"), before);
}

TEST_F(GlimmetContentPackInstallerTest, WithoutABearerNothingIsSent) {
    // Neither an absent nor an empty bearer sends anything; both end as missingBearer.
    for (const std::optional<std::string>& bearer : {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(errorOf(install(installer(bearer))), Error::http(HttpError::missingBearer));
    }
    EXPECT_TRUE(service.server.requests().empty());
}

// A ticket naming another pack would put foreign art under that pack's name: it ends before the download,
// and nothing is written.
TEST_F(GlimmetContentPackInstallerTest, ATicketForAnotherPackEndsBeforeAnyWrite) {
    const std::string archive = LoopbackPackService::archive();
    // Another pack, a longer id with the same start and the same id in capitals are each rejected
    // after the ticket alone, before the worker runs or the cache root is created.
    for (const std::string& named : {std::string("content.species.ame"), std::string("content.species.duve-x"),
                                     std::string("CONTENT.SPECIES.DUVE")}) {
        LoopbackPackService fresh;
        fresh.serve(archive, named);
        auto provider = [] { return SessionCredential::make("user-credential"); };
        const GlimmetContentPackInstaller installer{IdentityContentPackHTTPClient(fresh.baseURL(), provider, fresh.http),
                                                    fresh.cache, fresh.worker()};
        EXPECT_EQ(errorOf(install(installer)), Error::http(HttpError::invalidPayload)) << named;
        EXPECT_EQ(fresh.server.requests().size(), 1u) << named;
        EXPECT_EQ(fresh.workerRuns.load(), 0) << named;
        EXPECT_FALSE(std::filesystem::exists(fresh.root)) << named;
    }
}

// The store's own failures are its errors; anything else it lets through reaches the caller unchanged.
TEST_F(GlimmetContentPackInstallerTest, OtherFailuresPassThroughUnchanged) {
    // An extractor that throws an exception outside the store's own error type.
    struct ThrowingExtractor final : ArchiveExtractor {
        Result extractZip(const std::filesystem::path&, const std::filesystem::path&, const Limits&) const override {
            throw std::logic_error("extractor broke");
        }
    };
    // A store over the service's root that uses the throwing extractor; its last dependency is
    // left default.
    const auto cache = std::make_shared<GlimmetContentPackFileCacheStore>(GlimmetContentPackFileCacheStore::Dependencies{
        [this] { return service.root; }, std::make_shared<ThrowingExtractor>(), {}});
    service.serve(LoopbackPackService::archive());
    auto provider = [] { return SessionCredential::make("user-credential"); };
    const GlimmetContentPackInstaller installer{IdentityContentPackHTTPClient(service.baseURL(), provider, service.http),
                                                cache, service.worker()};

    const auto outcome = install(installer);

    // The outcome has no error but carries the exception, which rethrows as the same logic_error
    // with its message.
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->error);
    ASSERT_TRUE(outcome->otherFailure);
    try {
        std::rethrow_exception(outcome->otherFailure);
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "extractor broke");
    } catch (...) {
        ADD_FAILURE() << "another exception";
    }
}

}  // namespace
}  // namespace glimmets
