#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// An absolute URL taken apart by the generic syntax (scheme ":" ["//" authority] path ["?" query]
// ["#" fragment]). Parsing is strict: only printable ASCII in the places the syntax allows it,
// well-formed percent escapes that decode to UTF-8, a numeric port up to 65535, and at most one "@".
// Anything else is not a URL. Every string yields a URL or none; nothing throws.
class Url {
public:
    struct QueryItem {
        std::string name;                  // percent-decoded
        std::optional<std::string> value;  // percent-decoded; none when the item has no "="

        bool operator==(const QueryItem&) const = default;
    };

    static std::optional<Url> parse(std::string_view text);

    // Decodes "%XX" escapes; none for a malformed escape or bytes that are not UTF-8.
    static std::optional<std::string> percentDecoded(std::string_view text);

    // The text the URL was parsed from.
    const std::string& absoluteString() const { return text_; }
    // As written (callers compare it case-insensitively).
    const std::string& scheme() const { return scheme_; }
    bool hasAuthority() const { return hasAuthority_; }
    // Decoded; present only when the authority carries them ("@" and ":" before it).
    const std::optional<std::string>& user() const { return user_; }
    const std::optional<std::string>& password() const { return password_; }
    // Decoded, as written in case; empty when the URL has no authority or an empty one.
    const std::string& host() const { return host_; }
    const std::optional<std::uint16_t>& port() const { return port_; }
    // Decoded path.
    const std::string& path() const { return path_; }
    // The query as written, without "?"; present (possibly empty) whenever the URL has a "?".
    const std::optional<std::string>& query() const { return query_; }
    // The query split at "&" and then at the first "="; empty when there is no query or it is empty.
    const std::vector<QueryItem>& queryItems() const { return queryItems_; }
    // Decoded; present (possibly empty) whenever the URL has a "#".
    const std::optional<std::string>& fragment() const { return fragment_; }

    // The decoded path split at "/", without empty pieces.
    std::vector<std::string> pathParts() const;

    bool operator==(const Url& other) const { return text_ == other.text_; }

private:
    std::string text_;
    std::string scheme_;
    bool hasAuthority_ = false;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
    std::string host_;
    std::optional<std::uint16_t> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::vector<QueryItem> queryItems_;
    std::optional<std::string> fragment_;
};

}  // namespace glimmets
