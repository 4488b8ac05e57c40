/*
 * Turns payload bytes into the plain wire records in one streaming pass. `read` hands the text to
 * the JSON library's SAX parser with a Reader as the handler. The Reader's callbacks drive a small
 * position machine: a record or contribution is appended when its object opens, and its required
 * keys are checked when it closes. Scalars are routed by the current position and the last key,
 * and containers under unknown keys are skipped by counting depth. Numbers the library reports as
 * floating point go through `exactInteger`, and the first false return ends the parse with its
 * fault text.
 */
#include "AchievementSyncPayloadWire.h"

#include "Achievements/AchievementDocumentJson.h"
#include "AchievementSyncPayloadCodec.h"

#include <algorithm>
#include <limits>

namespace glimmets::AchievementSyncPayloadWire {

namespace {

using AchievementDocumentJson::Json;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Collects every mantissa digit into one string and tracks a decimal exponent, then drops leading
// and trailing zeros before deciding. For "1.50e1" the digits are "150"; the fraction gives
// exponent -2 and "e1" adds 1, so the exponent is -1. The trailing zero then makes it "15" with
// exponent 0, so the result is 15. For "1.5" the exponent stays -1, so there is no value.
std::optional<std::int64_t> exactInteger(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    std::string digits;
    std::int64_t exponent = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) digits += text[at];
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            digits += text[at];
            --exponent;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        std::int64_t written = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Far beyond any digit count: past it the answer no longer changes.
            written = std::min<std::int64_t>(written * 10 + (text[at] - '0'), 1'000'000'000);
        }
        exponent += negativeExponent ? -written : written;
    }
    // Any character the grammar above did not take, such as a second sign or a letter, leaves text
    // unread and gives no value.
    if (at != text.size()) return std::nullopt;

    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    // Zero in any spelling, such as "-0.0e7", keeps no significant digit and reads as 0 whatever
    // its exponent.
    if (digits.empty()) return 0;
    // Trailing zeros move into the exponent, so "1.0" becomes "1" with exponent 0 and "10" becomes
    // "1" with exponent 1.
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0) return std::nullopt;  // a fraction remains
    // 19 digits always fit 64 unsigned bits; 20 never fit 63.
    if (static_cast<std::int64_t>(digits.size()) + exponent > 19) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // The size check bounds digits plus exponent to 19 with at least one digit, so this loop runs
    // at most 18 times and stays below 10^19.
    for (std::int64_t i = 0; i < exponent; ++i) magnitude *= 10;
    // A negative value may reach one past INT64_MAX, which is the magnitude of INT64_MIN.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // INT64_MIN has no positive counterpart in int64_t, so it is returned directly instead of
    // negated.
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}


namespace {

// Reads the document event by event into the wire records, so that no JSON tree is built. The first
// structural fault stops the parse with its description.
class Reader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Filled as events arrive; `read` moves it out only after a parse that succeeds.
    Document document;
    // Every false return goes through `fail`, so a stopped parse always has a description here.
    std::string fault;

    bool null() { return scalar(Kind::null); }
    bool boolean(bool value) { return scalar(Kind::boolean, value); }
    bool number_integer(number_integer_t value) { return scalar(Kind::integer, false, value); }
    // Values above INT64_MAX can be no signed 64-bit integer, so they count as a wrong type
    // wherever an integer is required.
    bool number_unsigned(number_unsigned_t value) {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return scalar(Kind::other);
        return scalar(Kind::integer, false, static_cast<std::int64_t>(value));
    }
    // The floating value is ignored; the decision is made from the number's text, so "1.0" and
    // "5e2" still count as integers.
    bool number_float(number_float_t, const string_t& text) {
        const auto integer = exactInteger(text);
        return integer ? scalar(Kind::integer, false, *integer) : scalar(Kind::other);
    }
    bool string(string_t& value) { return scalar(Kind::string, false, 0, &value); }
    bool binary(binary_t&) { return scalar(Kind::other); }

    bool key(string_t& name) {
        // Only keys at the tracked level are kept; nothing reads `key_` while a container is being
        // skipped.
        if (skipping_ == 0) key_ = std::move(name);
        return true;
    }

    bool start_object(std::size_t) {
        if (skipping_ > 0) return ++skipping_, true;
        switch (at_) {
            case At::start: at_ = At::document; return true;
            case At::records:
                // Each object in the records list starts a new record, whose "id" and "kind" must
                // then be seen again before it closes.
                document.records.emplace_back();
                seen_.id = seen_.kind = false;
                at_ = At::record;
                return true;
            case At::contributions:
                document.records.back().contributions.emplace_back();
                seen_.actor = seen_.count = false;
                at_ = At::contribution;
                return true;
            case At::members: return fail("a member is not text");
            // An object directly inside the document, a record or a contribution is the value of
            // `key_`.
            default: return skipUnlessKnown();
        }
    }

    bool end_object() {
        if (skipping_ > 0) return --skipping_, true;
        switch (at_) {
            case At::document:
                // The document flags are never reset, since only one document object is read.
                if (!seen_.schemaVersion || !seen_.resetGeneration || !seen_.syncRevision || !seen_.records) {
                    return fail("a required key of the document is missing");
                }
                at_ = At::done;
                return true;
            case At::record:
                if (!seen_.id || !seen_.kind) return fail("a record lacks \"id\" or \"kind\"");
                at_ = At::records;
                return true;
            case At::contribution:
                if (!seen_.actor || !seen_.count) return fail("a contribution lacks \"actor\" or \"count\"");
                at_ = At::contributions;
                return true;
            default: return fail("unexpected end of an object");
        }
    }

    bool start_array(std::size_t) {
        if (skipping_ > 0) return ++skipping_, true;
        if (at_ == At::document && key_ == "records") {
            seen_.records = true;
            at_ = At::records;
            return true;
        }
        if (at_ == At::record && key_ == "contributions") {
            // Clearing means a repeated "contributions" key keeps only its last list; "members"
            // below works the same way.
            document.records.back().contributions.clear();
            at_ = At::contributions;
            return true;
        }
        if (at_ == At::record && key_ == "members") {
            document.records.back().members.clear();
            at_ = At::members;
            return true;
        }
        switch (at_) {
            case At::start: return fail("the document is not an object");
            case At::records: return fail("a record is not an object");
            case At::contributions: return fail("a contribution is not an object");
            case At::members: return fail("a member is not text");
            default: return skipUnlessKnown();
        }
    }

    bool end_array() {
        if (skipping_ > 0) return --skipping_, true;
        // Closing a list returns to the object that holds it; closing a skipped list only lowers
        // the depth.
        if (at_ == At::records) at_ = At::document;
        if (at_ == At::contributions || at_ == At::members) at_ = At::record;
        return true;
    }

    // Malformed JSON arrives here, and the library's message becomes the fault.
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) { return fail(error.what()); }

private:
    enum class At { start, document, records, record, contributions, contribution, members, done };
    enum class Kind { null, boolean, integer, string, other };

    // One set of flags serves every level because only one record and one contribution are open at
    // a time. The record flags and the contribution flags are reset when their object opens.
    struct Seen {
        bool schemaVersion = false, resetGeneration = false, syncRevision = false, records = false;
        bool id = false, kind = false, actor = false, count = false;
    };

    bool fail(std::string description) {
        fault = std::move(description);
        return false;
    }

    // Decides whether `key_` is defined at the current level. A wrongly typed container there then
    // fails instead of being skipped.
    bool isKnownKey() const {
        static constexpr std::string_view document[] = {"schemaVersion", "resetGeneration", "syncRevision", "records"};
        static constexpr std::string_view record[] = {"id", "kind", "onceSatisfied", "unlockedAt", "contributions", "members"};
        static constexpr std::string_view contribution[] = {"actor", "count"};
        const auto known = [&](const auto& keys) { return std::find(std::begin(keys), std::end(keys), key_) != std::end(keys); };
        return (at_ == At::document && known(document)) || (at_ == At::record && known(record)) ||
               (at_ == At::contribution && known(contribution));
    }

    // A container under an unknown key is skipped whole; under a known key it is of the wrong type.
    bool skipUnlessKnown() {
        if (isKnownKey()) return fail("\"" + key_ + "\" has the wrong type");
        // Depth 1 is the skipped container itself, and its matching end event brings the depth
        // back to 0.
        skipping_ = 1;
        return true;
    }

    // Lists of records or contributions hold only objects, and members hold only text. Inside an
    // object, `key_` decides where the value goes.
    bool scalar(Kind kind, bool flag = false, std::int64_t integer = 0, string_t* text = nullptr) {
        if (skipping_ > 0) return true;
        switch (at_) {
            case At::start: return fail("the document is not an object");
            case At::records: return fail("a record is not an object");
            case At::contributions: return fail("a contribution is not an object");
            case At::members:
                if (kind != Kind::string) return fail("a member is not text");
                document.records.back().members.push_back(std::move(*text));
                return true;
            case At::document: return documentValue(kind, integer);
            case At::record: return recordValue(kind, flag, text);
            case At::contribution: return contributionValue(kind, integer, text);
            case At::done: return fail("content after the document");
        }
        return true;
    }

    bool documentValue(Kind kind, std::int64_t integer) {
        // Each counter key is paired with its field and its seen flag, so the three keys share one
        // integer check.
        const std::pair<const char*, std::pair<std::int64_t*, bool*>> counters[] = {
            {"schemaVersion", {&document.schemaVersion, &seen_.schemaVersion}},
            {"resetGeneration", {&document.resetGeneration, &seen_.resetGeneration}},
            {"syncRevision", {&document.syncRevision, &seen_.syncRevision}},
        };
        for (const auto& [name, target] : counters) {
            if (key_ != name) continue;
            if (kind != Kind::integer) return fail("\"" + key_ + "\" is not a 64-bit integer");
            *target.first = integer;
            *target.second = true;
            return true;
        }
        // The only other known document key is "records", which must be a list even when it is
        // null.
        return isKnownKey() ? fail("\"records\" is not a list") : true;
    }

    bool recordValue(Kind kind, bool flag, string_t* text) {
        Record& record = document.records.back();
        if (key_ == "id" || key_ == "kind") {
            if (kind != Kind::string) return fail("\"" + key_ + "\" is not text");
            (key_ == "id" ? record.id : record.kind) = std::move(*text);
            (key_ == "id" ? seen_.id : seen_.kind) = true;
            return true;
        }
        if (key_ == "onceSatisfied") {
            if (kind != Kind::null && kind != Kind::boolean) return fail("\"onceSatisfied\" is not a truth value");
            // Null clears any earlier value and reads as an absent key.
            record.onceSatisfied = kind == Kind::boolean ? std::optional(flag) : std::nullopt;
            return true;
        }
        if (key_ == "unlockedAt") {
            // Cleared first so that a repeated key never keeps an earlier date. A value that is
            // not text then leaves it empty and fails.
            record.unlockedAt.reset();
            if (kind == Kind::null) return true;
            if (kind == Kind::string) record.unlockedAt = AchievementDocumentJson::parseRfc3339(*text);
            return record.unlockedAt ? true : fail("\"unlockedAt\" is not an RFC 3339 date in whole seconds");
        }
        if (key_ == "contributions" || key_ == "members") {
            // As scalars these keys may only be null, which reads like the key being absent.
            if (kind != Kind::null) return fail("\"" + key_ + "\" is not a list");
            if (key_ == "members") record.members.clear();
            else record.contributions.clear();
        }
        // Scalars under unknown record keys are ignored.
        return true;
    }

    bool contributionValue(Kind kind, std::int64_t integer, string_t* text) {
        Contribution& contribution = document.records.back().contributions.back();
        if (key_ == "actor") {
            if (kind != Kind::string) return fail("\"actor\" is not text");
            contribution.actor = std::move(*text);
            seen_.actor = true;
        } else if (key_ == "count") {
            if (kind != Kind::integer) return fail("\"count\" is not a 64-bit integer");
            contribution.count = integer;
            seen_.count = true;
        }
        // Keys other than "actor" and "count" are ignored here.
        return true;
    }

    At at_ = At::start;
    std::string key_;
    Seen seen_;
    int skipping_ = 0;  // depth inside a skipped container
};

}  // namespace

Document read(std::string_view bytes) {
    Reader reader;
    // A false return from any callback stops `sax_parse` at once, and the partly filled document
    // goes away with the reader.
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &reader)) {
        throw AchievementSyncPayloadDecodingError("the achievement sync payload is malformed: " + reader.fault);
    }
    return std::move(reader.document);
}

}  // namespace glimmets::AchievementSyncPayloadWire
