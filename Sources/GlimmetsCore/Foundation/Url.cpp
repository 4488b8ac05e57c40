/*
 * Takes an absolute URL apart strictly and fills a Url's fields. parse is the entry point, and it
 * uses the character-class helpers, isWellFormed, parsePort and percentDecoded. It peels the text
 * from the outside in: the scheme up to the first ':', then the fragment after '#', then the query
 * after '?', then an optional '//' authority, and whatever is left is the path. Every failed check
 * returns no URL at once, so a Url value exists only when each part has passed. pathParts works
 * afterwards on the already decoded path.
 */
#include "Url.h"

#include "UnicodeText.h"

#include <algorithm>

namespace glimmets {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or part of a "%XX" escape.
bool isWellFormed(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // An escape needs two hex digits inside the text: "a%2Fb" passes, while "a%2" and
            // "a%zz" fail.
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelimiter(c) && extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// The first character must be a letter, and the rest may be letters, digits, '+', '-' or '.'. An
// empty scheme and "1http" are both rejected.
bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme.front())) return false;
    for (char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Only the brackets and the characters between them are checked (hex digits, ':' and '.'), so
// "[::1]" passes.
bool isValidIpLiteral(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2)) {
        if (!isHexDigit(c) && c != ':' && c != '.') return false;
    }
    return true;
}

// At most five digits, so the accumulator cannot overflow. "65536" fails the range test, "080"
// gives 80, and an empty text gives no port.
std::optional<std::uint16_t> parsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Callers test isHexDigit first; any other character falls through to the upper-case branch.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

// Each escape becomes one byte and other characters are copied. "%C3%A9" gives two bytes that form
// one UTF-8 character and is accepted, while a lone "%FF" is not UTF-8 and gives no value.
std::optional<std::string> Url::percentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return std::nullopt;
        bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        i += 2;
    }
    // The whole result is checked at once, so one multi-byte character may be spread over several
    // escapes.
    if (!UnicodeText::decodeUtf8(bytes)) return std::nullopt;
    return bytes;
}

std::optional<Url> Url::parse(std::string_view text) {
    // Anything outside printable ASCII is rejected before any splitting, so the later checks only
    // ever see the bytes 0x21 to 0x7E.
    for (char c : text) {
        if (c <= 0x20 || c >= 0x7F) return std::nullopt;  // controls, space and anything beyond ASCII
    }
    Url url;
    url.text_ = std::string(text);

    // The scheme ends at the first colon: "a:b:c" has the scheme "a".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!isValidScheme(scheme)) return std::nullopt;
    url.scheme_ = std::string(scheme);
    std::string_view rest = text.substr(colon + 1);

    // The fragment is cut off first because '#' ends the URL and its text may hold '?'. In
    // "x:p#a?b" the fragment is "a?b" and there is no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        const std::string_view fragment = rest.substr(hash + 1);
        if (!isWellFormed(fragment, ":@/?")) return std::nullopt;
        url.fragment_ = percentDecoded(fragment);
        if (!url.fragment_) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        const std::string_view query = rest.substr(question + 1);
        if (!isWellFormed(query, ":@/?")) return std::nullopt;
        url.query_ = std::string(query);
        // In "x=1&y" the items are {"x", "1"} and {"y", none}. An empty query gives no items, and
        // start moves one past each '&' until it passes the end.
        std::size_t start = 0;
        while (!query.empty() && start <= query.size()) {
            // min turns npos into size, so the last item runs to the end of the query.
            const std::size_t amp = std::min(query.find('&', start), query.size());
            const std::string_view item = query.substr(start, amp - start);
            const std::size_t equals = item.find('=');
            QueryItem decoded;
            auto name = percentDecoded(item.substr(0, equals));
            if (!name) return std::nullopt;
            decoded.name = std::move(*name);
            if (equals != std::string_view::npos) {
                decoded.value = percentDecoded(item.substr(equals + 1));
                if (!decoded.value) return std::nullopt;
            }
            url.queryItems_.push_back(std::move(decoded));
            start = amp + 1;
        }
        rest = rest.substr(0, question);
    }

    std::string_view path = rest;
    if (rest.starts_with("//")) {
        url.hasAuthority_ = true;
        const std::size_t slash = rest.find('/', 2);
        std::string_view authority = rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
        path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);

        // The user info ends at the first '@', and a second '@' rejects the URL. The user is the
        // part before the first ':' and the password the part after it: "u@h" has no password, and
        // "u:@h" has an empty one.
        if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
            const std::string_view userInfo = authority.substr(0, at);
            authority = authority.substr(at + 1);
            if (authority.find('@') != std::string_view::npos || !isWellFormed(userInfo, ":")) return std::nullopt;
            const std::size_t separator = userInfo.find(':');
            url.user_ = percentDecoded(userInfo.substr(0, separator));
            if (!url.user_) return std::nullopt;
            if (separator != std::string_view::npos) {
                url.password_ = percentDecoded(userInfo.substr(separator + 1));
                if (!url.password_) return std::nullopt;
            }
        }

        std::string_view host = authority;
        std::optional<std::string_view> portText;
        // A bracketed literal is kept as written, brackets included, and is not decoded. A port
        // may follow only directly after "]:".
        if (authority.starts_with('[')) {
            const std::size_t close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(0, close + 1);
            const std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return std::nullopt;
                portText = after.substr(1);
            }
            if (!isValidIpLiteral(host)) return std::nullopt;
            url.host_ = std::string(host);
        } else {
            // Otherwise the first ':' splits host from port. "h:" gives an empty port text, which
            // parsePort rejects.
            if (const std::size_t portColon = authority.find(':'); portColon != std::string_view::npos) {
                host = authority.substr(0, portColon);
                portText = authority.substr(portColon + 1);
            }
            if (!isWellFormed(host, "")) return std::nullopt;
            auto decodedHost = percentDecoded(host);
            if (!decodedHost) return std::nullopt;
            url.host_ = std::move(*decodedHost);
        }
        if (portText) {
            url.port_ = parsePort(*portText);
            if (!url.port_) return std::nullopt;
        }
    }

    // Besides unreserved characters, sub-delimiters and escapes, the path allows ':', '@' and '/'.
    // For example, "/a%20b" decodes to "/a b".
    if (!isWellFormed(path, ":@/")) return std::nullopt;
    auto decodedPath = percentDecoded(path);
    if (!decodedPath) return std::nullopt;
    url.path_ = std::move(*decodedPath);
    return url;
}

// Empty pieces are skipped: "/a//b/" gives {"a", "b"}, and an empty path gives none.
std::vector<std::string> Url::pathParts() const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path_.size()) {
        const std::size_t slash = std::min(path_.find('/', start), path_.size());
        if (slash > start) parts.push_back(path_.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace glimmets
