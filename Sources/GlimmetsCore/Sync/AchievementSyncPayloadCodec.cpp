/*
 * Converts sync snapshots to and from their JSON wire form. encode writes a compact, deterministic
 * document straight into a pre-sized buffer: records in id order, keys sorted, strings escaped and
 * checked as UTF-8, and dates as RFC 3339 text. decode lets the wire reader parse the bytes and
 * then turns each wire record into progress. It throws AchievementSyncPayloadError for an unknown
 * kind, a missing boolean flag, a bad or repeated actor, and an empty or duplicate id.
 */
#include "AchievementSyncPayloadCodec.h"

#include "Achievements/AchievementDocumentJson.h"
#include "AchievementSyncPayloadWire.h"

#include <charconv>
#include <cstdint>

namespace glimmets::AchievementSyncPayloadCodec {

namespace {

// The one exit for every structural fault found while decoding.
[[noreturn]] void corrupt() { throw AchievementSyncPayloadError(AchievementSyncPayloadError::Code::corrupt); }

// ---- Content ----

AchievementSyncProgress progressOf(const AchievementSyncPayloadWire::Record& record) {
    if (record.kind == "boolean") {
        // A boolean record without onceSatisfied is corrupt; the flag is never defaulted.
        if (!record.onceSatisfied) corrupt();
        return AchievementSyncProgress::boolean(*record.onceSatisfied, record.unlockedAt);
    }
    if (record.kind == "counter") {
        AchievementSyncContributions contributions;
        for (const auto& contribution : record.contributions) {
            auto actor = AchievementSyncActorID::fromRawValue(contribution.actor);
            // An actor id that is not opaque, or one listed twice in the same record, makes the
            // whole payload corrupt. Counts are taken as given, negatives included.
            if (!actor || !contributions.emplace(std::move(*actor), contribution.count).second) corrupt();
        }
        return AchievementSyncProgress::counter(std::move(contributions), record.unlockedAt);
    }
    if (record.kind == "set") {
        // Repeated members collapse into one in the set, and the members are not checked here.
        return AchievementSyncProgress::set(AchievementSyncMembers(record.members.begin(), record.members.end()),
                                            record.unlockedAt);
    }
    // Any other kind string is corrupt.
    corrupt();
}

// ---- Writing ----

// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    // A read past the end yields 0, which fails every continuation test, so a truncated sequence
    // gives 0.
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const auto continuation = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    // Starting at C2 rejects the overlong two-byte leads C0 and C1.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte must be A0 or more, which excludes overlong forms. After ED it
        // must be 9F or less, which excludes surrogates, so ED A0 80 gives 0.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte must be 90 or more, and after F4 at most 8F, which keeps code
        // points at or below U+10FFFF. Leads of F5 and above fall through to 0.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

// Compact JSON written straight into one buffer: building a document tree first costs more than the
// whole encoding.
class Writer {
public:
    explicit Writer(std::size_t capacity) { text_.reserve(capacity); }

    Writer& raw(std::string_view text) {
        text_ += text;
        return *this;
    }
    Writer& integer(std::int64_t value) {
        // 24 bytes hold any 64-bit integer in decimal: 19 digits plus a sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }
    // A quoted string, escaped as the standard encoder does, slashes included.
    Writer& string(std::string_view value) {
        text_ += '"';
        for (std::size_t at = 0; at < value.size();) {
            const char c = value[at];
            const auto length = utf8SequenceLength(value, at);
            // Invalid UTF-8 throws instead of being replaced, so an id, member or actor id with
            // bad text makes the whole encode fail.
            if (length == 0) throw AchievementDocumentError("cannot encode the payload: text is not valid UTF-8");
            if (length > 1) {
                // Multi-byte characters are copied through unescaped.
                text_.append(value, at, length);
            } else if (c == '"' || c == '\\' || c == '/') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                control(c);
            } else {
                text_ += c;
            }
            at += length;
        }
        text_ += '"';
        return *this;
    }
    std::string take() { return std::move(text_); }

private:
    void control(char c) {
        switch (c) {
            case '\b': text_ += "\\b"; return;
            case '\f': text_ += "\\f"; return;
            case '\n': text_ += "\\n"; return;
            case '\r': text_ += "\\r"; return;
            case '\t': text_ += "\\t"; return;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const auto code = static_cast<unsigned char>(c);
                text_ += "\\u00";
                text_ += hex[code >> 4];
                text_ += hex[code & 0xF];
            }
        }
    }

    std::string text_;
};

// Keys in sorted order: "contributions", "id", "kind", "members", "onceSatisfied", "unlockedAt".
void writeRecord(Writer& out, const AchievementID& id, const AchievementSyncProgress& progress) {
    if (const auto* counter = progress.asCounter()) {
        out.raw("{\"contributions\":[");
        bool first = true;
        for (const auto& [actor, count] : counter->contributions) {
            // Contributions are written in actor order, each as an object with the keys actor,
            // then count.
            out.raw(first ? "{\"actor\":" : ",{\"actor\":").string(actor.rawValue()).raw(",\"count\":").integer(count).raw("}");
            first = false;
        }
        out.raw("],\"id\":").string(id.rawValue).raw(",\"kind\":\"counter\"");
    } else if (const auto* set = progress.asSet()) {
        out.raw("{\"id\":").string(id.rawValue).raw(",\"kind\":\"set\",\"members\":[");
        bool first = true;
        for (const auto& member : set->members) {
            if (!first) out.raw(",");
            out.string(member);
            first = false;
        }
        out.raw("]");
    } else {
        out.raw("{\"id\":").string(id.rawValue).raw(",\"kind\":\"boolean\",\"onceSatisfied\":");
        out.raw(progress.asBoolean()->onceSatisfied ? "true" : "false");
    }
    // The date key comes last in every kind, which keeps each record's keys sorted.
    if (const auto date = progress.unlockedAt()) out.raw(",\"unlockedAt\":\"").raw(AchievementDocumentJson::rfc3339(*date)).raw("\"");
    out.raw("}");
}

std::size_t estimatedSize(const AchievementSyncSnapshot& snapshot) {
    // A rough size used only to reserve the buffer; a low guess only makes the string grow.
    std::size_t size = 96;
    for (const auto& [id, progress] : snapshot.progress) {
        size += 96 + id.rawValue.size();
        // Each contribution reserves room for an actor id of maximum length plus its surrounding
        // keys.
        if (const auto* counter = progress.asCounter()) size += counter->contributions.size() * (32 + AchievementSyncActorID::maximumLength);
        if (const auto* set = progress.asSet()) {
            for (const auto& member : set->members) size += 3 + member.size();
        }
    }
    return size;
}

}  // namespace

std::string encode(const AchievementSyncSnapshot& snapshot) {
    Writer out(estimatedSize(snapshot));
    // The progress map is ordered by id, and contributions and members by their text, so equal
    // snapshots encode alike.
    out.raw("{\"records\":[");
    bool first = true;
    for (const auto& [id, progress] : snapshot.progress) {
        if (!first) out.raw(",");
        writeRecord(out, id, progress);
        first = false;
    }
    // The top-level keys follow the records in sorted order: records, resetGeneration,
    // schemaVersion, syncRevision.
    out.raw("],\"resetGeneration\":").integer(snapshot.resetGeneration);
    out.raw(",\"schemaVersion\":").integer(snapshot.schemaVersion);
    out.raw(",\"syncRevision\":").integer(snapshot.syncRevision).raw("}");
    return out.take();
}

AchievementSyncSnapshot decode(std::string_view bytes) {
    const AchievementSyncPayloadWire::Document document = AchievementSyncPayloadWire::read(bytes);
    // The header values are taken as the wire reader returned them, with no version check here.
    AchievementSyncSnapshot snapshot{document.schemaVersion, document.resetGeneration, document.syncRevision, {}};
    for (const auto& record : document.records) {
        AchievementID id{record.id};
        // An empty or repeated id is corrupt, so a payload can never give two records for one
        // achievement.
        if (id.isEmpty() || snapshot.progress.contains(id)) corrupt();
        // The hint speeds insertion only when records arrive sorted by id; in any other order each
        // record is still placed correctly.
        snapshot.progress.emplace_hint(snapshot.progress.end(), std::move(id), progressOf(record));
    }
    return snapshot;
}

}  // namespace glimmets::AchievementSyncPayloadCodec
