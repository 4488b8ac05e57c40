/*
 * Installs one species' content pack as a chain of asynchronous steps. It looks up the catalog
 * listing, asks the HTTP client for a ticket, checks that the ticket names the expected pack,
 * downloads the archive, then hands the bytes to the cache store's verified install through the
 * worker. Each step's callback captures a shared copy of the installer and moves the caller's
 * completion on to the next step, so the completion runs at most once. Every failure becomes an
 * outcome with a log reason. The final outcome is posted back to the application object's thread
 * through the event queue.
 */
#include "GlimmetContentPackInstaller.h"

#include "Catalog/GlimmetContentPackCatalog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

namespace glimmets {

namespace {

using Error = GlimmetContentPackInstallerError;

// Used for failures found before any traffic. The reason is just the error's name, for example
// "unknownSpecies", and transportFailed stays false.
GlimmetContentPackInstallerOutcome failed(Error error) { return {error, nullptr, toString(error), false}; }

// Joins the step, the error's name and the client's detail. For example, step "ticket", notFound
// and detail "status 404" give "ticket: http(notFound): status 404". An empty detail reason drops
// the last part.
GlimmetContentPackInstallerOutcome failed(std::string_view step, IdentityContentPackHTTPClientError error,
                                          const IdentityContentPackFailureDetail& detail) {
    std::string reason = std::string(step) + ": " + toString(Error::http(error));
    if (!detail.reason.empty()) reason += ": " + detail.reason;
    return {Error::http(error), nullptr, std::move(reason), detail.transportFailed};
}

// A queued connection makes the work run later from the event loop of the application object's
// thread, never inside the worker's call.
void onMainThreadOf(std::function<void()> work) {
    // At quit the application may be gone before the worker ends: the result is dropped then.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    }
}

}  // namespace

// The kind picks which optional is printed. If that optional is empty the parentheses stay empty,
// as in "http()". The trailing return is reached only for a kind value outside the enum.
std::string toString(const GlimmetContentPackInstallerError& error) {
    switch (error.kind) {
        case Error::Kind::http:
            return "http(" + std::string(error.httpError ? toString(*error.httpError) : "") + ")";
        case Error::Kind::cache:
            return "cache(" + std::string(error.cacheError ? toString(*error.cacheError) : "") + ")";
        case Error::Kind::unknownSpecies: return "unknownSpecies";
        case Error::Kind::freeSpeciesHasNoDownload: return "freeSpeciesHasNoDownload";
    }
    return {};
}

// Each work item becomes a task on Qt's global thread pool, which may queue it until a thread is
// free.
GlimmetContentPackInstaller::Worker GlimmetContentPackInstaller::sharedPoolWorker() {
    return [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
}

void GlimmetContentPackInstaller::install(const std::string& speciesId, Completion completion) const {
    const GlimmetContentPackListing* listing = GlimmetContentPackCatalog::listing(speciesId);
    // These early failures call the completion synchronously, before install returns.
    if (!listing) return completion(failed(Error::unknownSpecies()));
    if (listing->deliveryClass == GlimmetContentDeliveryClass::builtIn) {
        return completion(failed(Error::freeSpeciesHasNoDownload()));
    }
    // The steps below outlive this call.
    auto self = std::make_shared<const GlimmetContentPackInstaller>(*this);
    using TicketCompletion = IdentityContentPackHTTPClient::DetailedCompletion<IdentityContentPackTicket>;
    using BytesCompletion = IdentityContentPackHTTPClient::DetailedCompletion<std::string>;
    // The shared copy of the installer keeps the client, the cache pointer and the worker alive
    // for the callbacks, whatever becomes of *this. The pack id is captured by value so the check
    // below does not need the listing.
    client.requestTicket(listing->contentPackId, TicketCompletion([self, expectedId = listing->contentPackId,
                                                                   completion = std::move(completion)](
                                                                      auto ticketResult, const auto& detail) mutable {
        // The result holds either an error or a ticket; only the ticket path continues.
        if (const auto* error = std::get_if<IdentityContentPackHTTPClientError>(&ticketResult)) {
            return completion(failed("ticket", *error, detail));
        }
        auto ticket = std::get<IdentityContentPackTicket>(std::move(ticketResult));
        // A ticket for another pack would store foreign art under another species' name.
        if (ticket.contentPackId != expectedId) {
            // The mismatch is reported as an invalid payload, with transportFailed false because
            // the service did answer.
            return completion(failed("ticket", IdentityContentPackHTTPClientError::invalidPayload,
                                     {false, "the ticket names another pack"}));
        }
        // The URL is copied out first because the same call moves the ticket into the next
        // callback's capture, which would empty ticket.downloadURL before downloadBytes reads it.
        const Url downloadURL = ticket.downloadURL;
        self->client.downloadBytes(downloadURL, BytesCompletion([self, ticket = std::move(ticket),
                                                                 completion = std::move(completion)](
                                                                    auto bytesResult, const auto& detail) mutable {
            if (const auto* error = std::get_if<IdentityContentPackHTTPClientError>(&bytesResult)) {
                return completion(failed("download", *error, detail));
            }
            // The archive is held by a shared pointer, so copying the work function shares one
            // buffer instead of duplicating the bytes.
            auto bytes = std::make_shared<const std::string>(std::get<std::string>(std::move(bytesResult)));
            // Only the store goes to the worker: the client's transport belongs to the main thread.
            self->worker([cache = self->cache, ticket = std::move(ticket), bytes, completion = std::move(completion)]() mutable {
                // A default outcome counts as installed: no error, no other failure, and an empty
                // reason.
                GlimmetContentPackInstallerOutcome outcome;
                try {
                    // The store signals failure only by throwing.
                    cache->installVerifiedArchive(*bytes, ticket.contentPackId, ticket.version, ticket.sha256, ticket.byteSize);
                } catch (const GlimmetContentPackCacheFailure& failure) {
                    // The store's own reason is preferred, then its system error message. For
                    // example, unzipFailed with "damaged entry: a.png" gives "cache(unzipFailed):
                    // damaged entry: a.png".
                    outcome.error = Error::cache(failure.error());
                    outcome.reason = toString(*outcome.error);
                    if (!failure.reason().empty()) outcome.reason += ": " + failure.reason();
                    else if (failure.code()) outcome.reason += ": " + failure.code().message();
                } catch (const std::exception& other) {
                    // Other exceptions are carried unchanged. error stays empty, and installed()
                    // is false through otherFailure.
                    outcome.otherFailure = std::current_exception();
                    outcome.reason = other.what();
                } catch (...) {
                    outcome.otherFailure = std::current_exception();
                    outcome.reason = "unknown failure";
                }
                // The outcome is moved into the posted lambda, so the completion runs on the
                // application's thread.
                onMainThreadOf([completion = std::move(completion), outcome = std::move(outcome)] { completion(outcome); });
            });
        }));
    }));
}

}  // namespace glimmets
