/*
 * Implements the transport failure type and two local transports. NullAchievementSyncTransport
 * fails every call as unavailable. InMemoryAchievementSyncTransport keeps one optional record and
 * a next-tag counter. `save` compares the expected tag with the stored one, stores the snapshot
 * under the counter's decimal text and advances the counter. The constructor and `replaceStored`
 * use `numericTag` and `tagAfter` to move the counter past any numeric tag they install.
 */
#include "AchievementSyncTransport.h"

#include <charconv>
#include <limits>

namespace glimmets {

namespace {

// The tag as a decimal integer with an optional sign; none for anything else or beyond 64 bits.
std::optional<std::int64_t> numericTag(std::string_view tag) {
    // `from_chars` accepts a leading '-' but not '+', so a '+' is removed by hand, and "+-5" is
    // refused to allow one sign only. Example: "+42" reads 42, "-3" reads -3, and "7a" or "" read
    // none.
    if (!tag.empty() && tag.front() == '+') {
        tag.remove_prefix(1);
        if (!tag.empty() && tag.front() == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
    // A value out of range sets an error, and a partly read tag leaves `end` short, so both give
    // none.
    if (error != std::errc{} || end != tag.data() + tag.size()) return std::nullopt;
    return value;
}

// n + 1, or none where that would leave 64 bits.
std::optional<std::int64_t> tagAfter(const std::optional<AchievementSyncRemotePayload>& payload) {
    if (!payload) return std::nullopt;
    const auto n = numericTag(payload->changeTag);
    // INT64_MAX has no successor. Otherwise "41" gives 42 and "-3" gives -2.
    if (!n || *n == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return *n + 1;
}

}  // namespace

AchievementSyncTransportFailure::AchievementSyncTransportFailure(Kind kind,
                                                                 std::optional<AchievementSyncRemotePayload> stored)
    : std::runtime_error(kind == Kind::conflict      ? "the achievement sync record changed underneath"
                         : kind == Kind::unavailable ? "the achievement sync record cannot be reached"
                         : kind == Kind::malformed   ? "the achievement sync record cannot be read"
                                                     : "the achievement sync call was cancelled"),
      kind_(kind),
      stored_(std::move(stored)) {}

AchievementSyncTransportFailure AchievementSyncTransportFailure::conflict(AchievementSyncRemotePayload stored) {
    return AchievementSyncTransportFailure(Kind::conflict, std::move(stored));
}

std::optional<AchievementSyncRemotePayload> NullAchievementSyncTransport::fetch() {
    throw AchievementSyncTransportFailure::unavailable();
}

AchievementSyncRemotePayload NullAchievementSyncTransport::save(const AchievementSyncSnapshot&,
                                                                const std::optional<std::string>&) {
    throw AchievementSyncTransportFailure::unavailable();
}

InMemoryAchievementSyncTransport::InMemoryAchievementSyncTransport(std::optional<AchievementSyncRemotePayload> stored)
    : stored_(std::move(stored)) {
    // A missing record or a tag that is not numeric starts the tags at 1.
    nextTag_ = tagAfter(stored_).value_or(1);
}

std::optional<AchievementSyncRemotePayload> InMemoryAchievementSyncTransport::fetch() {
    if (fetchHook) fetchHook();
    return stored_;
}

AchievementSyncRemotePayload InMemoryAchievementSyncTransport::save(const AchievementSyncSnapshot& snapshot,
                                                                    const std::optional<std::string>& expectedChangeTag) {
    // Counted before anything can throw, so failed saves are counted too.
    ++saveCount_;
    if (replaceBeforeNextSave) {
        stored_ = std::move(*replaceBeforeNextSave);
        // Moving out of the optional leaves it engaged, so it is reset to install the record only
        // once.
        replaceBeforeNextSave.reset();
    }
    // An absent expected tag differs from any stored tag, so it is also a conflict that carries
    // the record stored now.
    if (stored_ && expectedChangeTag != stored_->changeTag) throw AchievementSyncTransportFailure::conflict(*stored_);
    // A tag was expected but no record exists.
    if (!stored_ && expectedChangeTag) throw AchievementSyncTransportFailure::unavailable();
    stored_ = AchievementSyncRemotePayload{snapshot, std::to_string(nextTag_)};
    // The counter stops at the largest 64-bit value instead of overflowing.
    if (nextTag_ < std::numeric_limits<std::int64_t>::max()) ++nextTag_;
    return *stored_;
}

void InMemoryAchievementSyncTransport::replaceStored(AchievementSyncRemotePayload payload) {
    stored_ = std::move(payload);
    // Example: with next tag 3, installing "10" raises it to 11, while installing "2" or "abc"
    // leaves it at 3.
    if (const auto after = tagAfter(stored_)) nextTag_ = std::max(nextTag_, *after);
}

}  // namespace glimmets
