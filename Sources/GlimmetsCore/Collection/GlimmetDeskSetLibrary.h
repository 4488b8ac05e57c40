#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// A named roster of species that the user saved from the desktop.
struct GlimmetDeskSet {
    // Seconds since 1970-01-01 00:00 UTC, fractions included, exactly as the document keeps them.
    using Timestamp = std::chrono::sys_time<std::chrono::duration<double>>;

    std::string id;  // opaque; compared exactly
    std::string name;
    std::vector<std::string> memberSpeciesIds;  // saved order
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const GlimmetDeskSet&) const = default;
};

// How a stored desk-set document read.
enum class GlimmetDeskSetDocumentStatus {
    missing,            // no bytes
    ready,              // read whole
    corrupt,            // not such a document, or some sets unreadable (the readable ones are kept)
    unsupportedSchema,  // a version other than 1: nothing is read
};

// The user's desk sets (at most 20, oldest first) with their editing rules and JSON document
// {"version":1,"sets":[{"id","name","memberSpeciesIds","createdAt","updatedAt"}, …]}.
// Names and ids are kept trimmed, member lists without blanks or repeats.
class GlimmetDeskSetLibrary {
public:
    static constexpr int schemaVersion = 1;
    static constexpr std::size_t maxSets = 20;

    struct Decoded;

    GlimmetDeskSetLibrary() = default;
    explicit GlimmetDeskSetLibrary(std::vector<GlimmetDeskSet> sets);

    const std::vector<GlimmetDeskSet>& sets() const { return sets_; }

    // The new set, or none when the trimmed name is blank, 20 sets exist or the id is empty.
    std::optional<GlimmetDeskSet> create(const std::string& name, const std::vector<std::string>& memberSpeciesIds,
                                         GlimmetDeskSet::Timestamp now, const std::string& id);
    bool rename(const std::string& id, const std::string& name, GlimmetDeskSet::Timestamp now);
    bool replaceMembers(const std::string& id, const std::vector<std::string>& memberSpeciesIds,
                        GlimmetDeskSet::Timestamp now);
    bool deleteSet(const std::string& id);

    // The JSON document; none when it cannot be encoded (text that is not UTF-8, a non-finite time).
    std::optional<std::vector<std::uint8_t>> encoded() const;

    // Never fails. A set that cannot be read is left out and the others are kept, so that a
    // damaged document does not turn into an empty library that the next save writes over.
    static Decoded decodeReporting(std::span<const std::uint8_t> bytes);
    static GlimmetDeskSetLibrary decode(std::span<const std::uint8_t> bytes);

    bool operator==(const GlimmetDeskSetLibrary&) const = default;

private:
    std::vector<GlimmetDeskSet>::iterator find(const std::string& id);

    std::vector<GlimmetDeskSet> sets_;
};

struct GlimmetDeskSetLibrary::Decoded {
    GlimmetDeskSetLibrary library;
    GlimmetDeskSetDocumentStatus status = GlimmetDeskSetDocumentStatus::missing;
    std::size_t unreadableSetCount = 0;  // sets left out because they could not be read
};

}  // namespace glimmets
