#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// The installed content packs as the art loader sees them: a stem-to-file index over the active
// packs. Implementations guard their index themselves, so every call may come from any thread,
// background decodes included.
class GlimmetContentPackCacheStore {
public:
    virtual ~GlimmetContentPackCacheStore() = default;

    // The image file (png, jpg or jpeg) with exactly this stem in an active installed pack.
    virtual std::optional<std::filesystem::path> url(const std::string& stem) const = 0;

    // Rises whenever the set of installed packs, and with it the index, changes; caches that
    // remember failed lookups forget them when it moves.
    virtual std::uint64_t indexGeneration() const = 0;

    // Whether the pack's active version is in place with a readable meta record; every failure reads as
    // false. No pack by default.
    virtual bool isActivePackInstalled(const std::string& /*contentPackId*/) const { return false; }

    // The store of the process; an empty one until another is installed.
    static std::shared_ptr<const GlimmetContentPackCacheStore> shared();
    static void setShared(std::shared_ptr<const GlimmetContentPackCacheStore> store);
};

// No pack installed.
class GlimmetEmptyContentPackCacheStore final : public GlimmetContentPackCacheStore {
public:
    std::optional<std::filesystem::path> url(const std::string&) const override { return std::nullopt; }
    std::uint64_t indexGeneration() const override { return 0; }
};

}  // namespace glimmets
