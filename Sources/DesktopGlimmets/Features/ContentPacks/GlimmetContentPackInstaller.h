#pragma once

#include "IdentityContentPackHTTPClient.h"
#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Why an installation ended without the pack.
struct GlimmetContentPackInstallerError {
    enum class Kind : std::uint8_t {
        http,                      // the ticket request or the download failed
        cache,                     // the store refused the archive (digest, unpacking, disk)
        unknownSpecies,            // the species has no content-pack listing
        freeSpeciesHasNoDownload,  // built-in art has no download
    };

    Kind kind = Kind::unknownSpecies;
    std::optional<IdentityContentPackHTTPClientError> httpError;
    std::optional<GlimmetContentPackCacheError> cacheError;

    static GlimmetContentPackInstallerError http(IdentityContentPackHTTPClientError error) {
        return {Kind::http, error, std::nullopt};
    }
    static GlimmetContentPackInstallerError cache(GlimmetContentPackCacheError error) {
        return {Kind::cache, std::nullopt, error};
    }
    static GlimmetContentPackInstallerError unknownSpecies() { return {Kind::unknownSpecies, {}, {}}; }
    static GlimmetContentPackInstallerError freeSpeciesHasNoDownload() { return {Kind::freeSpeciesHasNoDownload, {}, {}}; }

    bool operator==(const GlimmetContentPackInstallerError&) const = default;
};

// "http(notFound)", "cache(hashMismatch)", "unknownSpecies" ...
std::string toString(const GlimmetContentPackInstallerError& error);

// How one installation ended: installed, one of the installer's errors, or another failure (the platform's
// own, passed on unchanged).
struct GlimmetContentPackInstallerOutcome {
    std::optional<GlimmetContentPackInstallerError> error;
    std::exception_ptr otherFailure;
    // Why it failed, for the log ("ticket: http(notFound): status 404", "cache(unzipFailed): damaged entry: a.png
    // ..."); never the address, the ticket or the credential. Empty when installed.
    std::string reason;
    // The service gave no answer at all (name lookup, connection, TLS, time-out).
    bool transportFailed = false;

    bool installed() const { return !error && !otherFailure; }
};

// Runs one installation: the species' listing, a download ticket, the archive, then the store's verified
// install. Nothing is retried. The network steps run on the main thread without blocking it; the digest,
// the writes and the unpacking run through `worker`, off the main thread.
struct GlimmetContentPackInstaller {
    // Runs the work once, on some thread other than the main one.
    using Worker = std::function<void(std::function<void()> work)>;
    // Called once, on the main thread.
    using Completion = std::function<void(GlimmetContentPackInstallerOutcome)>;

    IdentityContentPackHTTPClient client;
    std::shared_ptr<GlimmetContentPackFileCacheStore> cache;
    Worker worker = sharedPoolWorker();

    // The process's shared pool of worker threads.
    static Worker sharedPoolWorker();

    // A species without a listing, or with built-in art, ends at once without any traffic. A ticket that names
    // another pack than the species' own ends as an invalid payload before anything is downloaded or written.
    // Call on the main thread.
    void install(const std::string& speciesId, Completion completion) const;
};

}  // namespace glimmets
