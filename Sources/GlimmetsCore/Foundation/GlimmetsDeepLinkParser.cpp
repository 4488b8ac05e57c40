/*
 * Turns deep-link URLs into commands and builds the companion links. A link is first checked
 * against a length limit and has its scheme lower-cased. Companion schemes, current or legacy,
 * must be undecorated, and they go to host-based or hostless section rules. The desktop scheme
 * only accepts the sign-in callback. Each section rule checks its ids against a character set and
 * a length, and any failure returns no value instead of throwing. The builders put text together
 * from the same constants and parse it back, and the accepts helpers run the full parser.
 */
#include "GlimmetsDeepLinkParser.h"

#include "UnicodeText.h"
#include "Uuid.h"

#include <algorithm>
#include <span>
#include <vector>

namespace glimmets {

namespace {

using Command = GlimmetsDeepLinkCommand;
using Parts = std::span<const std::string>;

// Length limits are in bytes, which equals characters because the accepted ids are ASCII; the
// sign-in code is counted in decoded characters instead.
constexpr std::size_t maximumSpeciesIdLength = 64;
constexpr std::size_t maximumAchievementIdLength = 96;
constexpr std::size_t maximumSignInCodeLength = 2048;
constexpr std::string_view signInHost = "siwa";
constexpr std::string_view signInPath = "callback";

std::string lowered(std::string_view text) { return UnicodeText::asciiLowercased(text); }

bool isLowerOrDigitOrHyphen(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

bool isAchievementIdCharacter(char c) {
    return isLowerOrDigitOrHyphen(c) || (c >= 'A' && c <= 'Z') || c == '.';
}

// Every allowed character is ASCII, so the byte length is the character length once all bytes pass.
template <typename Allowed>
bool isSafeId(std::string_view id, std::size_t maximumLength, Allowed allowed) {
    return !id.empty() && id.size() <= maximumLength && std::all_of(id.begin(), id.end(), allowed);
}

// Path parts are compared without regard to ASCII case, so "Achievements" matches; ids are not
// lowered and must match the safe-id sets as given.
bool isWord(std::string_view part, std::string_view word) { return lowered(part) == word; }

// Parts are the path after the section. Empty gives browse, and [id] gives the species. [id,
// "achievements"] gives its achievements, so "moss-42/Achievements" opens the achievements of
// "moss-42". Anything longer is refused.
std::optional<Command> curiologRule(Parts parts) {
    if (parts.empty()) return Command::openCuriologBrowse();
    if (!GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(parts[0])) return std::nullopt;
    if (parts.size() == 1) return Command::openCuriologSpecies(parts[0]);
    if (parts.size() == 2 && isWord(parts[1], GlimmetsDeepLinkSchemes::achievementsPath)) {
        return Command::openCuriologSpeciesAchievements(parts[0]);
    }
    return std::nullopt;
}

// Only an empty path or one safe id is accepted; "a/b" is refused.
std::optional<Command> achievementRule(Parts parts) {
    if (parts.empty()) return Command::openAchievements();
    if (parts.size() == 1 && GlimmetsDeepLinkSchemes::isSafeAchievementId(parts[0])) {
        return Command::openAchievement(parts[0]);
    }
    return std::nullopt;
}

bool isOnlyPlayground(Parts parts) {
    return parts.size() == 1 && isWord(parts[0], GlimmetsDeepLinkSchemes::playgroundPath);
}

// Each section is accepted in two forms: as the host, or, with an empty host, as the first path
// part followed by the section's own parts. Host rules are tried before hostless ones, and an
// unknown host yields no value.
std::optional<Command> companionRules(std::string_view host, Parts parts) {
    using namespace GlimmetsDeepLinkSchemes;
    const bool hostless = host.empty() && !parts.empty();
    if (host == curiologPath) return curiologRule(parts);
    if (hostless && isWord(parts[0], curiologPath)) return curiologRule(parts.subspan(1));
    if (host == achievementsPath) return achievementRule(parts);
    if (hostless && isWord(parts[0], achievementsPath)) return achievementRule(parts.subspan(1));
    if (host == playgroundPath) {
        // Under the playground host, either no path or a repeated "playground" part is accepted;
        // any other path is refused.
        if (parts.empty() || isOnlyPlayground(parts)) return Command::openPlayground();
        return std::nullopt;
    }
    if (host.empty() && isOnlyPlayground(parts)) return Command::openPlayground();
    return std::nullopt;
}

// The sign-in callback needs its query, so it refuses only these parts; companion links also
// refuse a query through isDecorated.
bool hasCredentialsPortOrFragment(const Url& url) {
    return url.user() || url.password() || url.port() || url.fragment();
}

// Companion links carry nothing but scheme, host and path: not even an empty query.
bool isDecorated(const Url& url) { return hasCredentialsPortOrFragment(url) || url.query(); }

// Accepts only desktop-scheme host "siwa", path "callback", and exactly the query items "code" and
// "state", each once and each with a value.
std::optional<Command> signInCallback(const Url& url, const std::vector<std::string>& parts) {
    if (hasCredentialsPortOrFragment(url)) return std::nullopt;
    if (lowered(url.host()) != signInHost) return std::nullopt;
    if (parts.size() != 1 || !isWord(parts[0], signInPath)) return std::nullopt;

    const auto& items = url.queryItems();
    if (items.size() != 2) return std::nullopt;
    const Url::QueryItem* code = nullptr;
    const Url::QueryItem* state = nullptr;
    for (const auto& item : items) {
        // The slot points at the pointer for the item's name; an unknown name gives null, and a
        // slot already set means the name repeated.
        const Url::QueryItem** slot = item.name == "code" ? &code : item.name == "state" ? &state : nullptr;
        if (!slot || *slot) return std::nullopt;  // an unknown name, or a name seen twice
        *slot = &item;
    }
    if (!code || !code->value || !state || !state->value) return std::nullopt;

    // The code must be valid UTF-8 with 1 to 2048 characters, counted after decoding, not in
    // bytes.
    const auto codeScalars = UnicodeText::decodeUtf8(*code->value);
    if (!codeScalars) return std::nullopt;
    const std::size_t codeLength = UnicodeText::characterCount(*codeScalars);
    if (codeLength < 1 || codeLength > maximumSignInCodeLength) return std::nullopt;
    // The state must parse as a UUID, but the command keeps the original text so the receiver
    // compares exactly what was sent.
    if (!Uuid::parse(*state->value)) return std::nullopt;
    return Command::desktopAppleSignInCallback(*code->value, *state->value);
}

std::optional<Url> builtURL(std::string_view host, std::string_view tail) {
    std::string text(GlimmetsDeepLinkSchemes::tuckit);
    text.append("://").append(host);
    if (!tail.empty()) text.append("/").append(tail);
    return Url::parse(text);
}

}  // namespace

bool GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(std::string_view id) {
    return isSafeId(id, maximumSpeciesIdLength, isLowerOrDigitOrHyphen);
}

bool GlimmetsDeepLinkSchemes::isSafeAchievementId(std::string_view id) {
    return isSafeId(id, maximumAchievementIdLength, isAchievementIdCharacter);
}

std::optional<Url> GlimmetsDeepLinkSchemes::curiologURL(std::string_view speciesId) {
    return builtURL(curiologPath, speciesId);
}

std::optional<Url> GlimmetsDeepLinkSchemes::curiologAchievementsURL(std::string_view speciesId) {
    return builtURL(curiologPath, std::string(speciesId) + "/" + std::string(achievementsPath));
}

std::optional<Url> GlimmetsDeepLinkSchemes::achievementURL(std::string_view achievementId) {
    return builtURL(achievementsPath, achievementId);
}

// The optional is dereferenced unchecked, so these builders rely on the fixed host texts forming a
// URL.
Url GlimmetsDeepLinkSchemes::curiologBrowseURL() { return *builtURL(curiologPath, {}); }
Url GlimmetsDeepLinkSchemes::achievementsBrowseURL() { return *builtURL(achievementsPath, {}); }
Url GlimmetsDeepLinkSchemes::playgroundURL() { return *builtURL(playgroundPath, {}); }

// These helpers go through the full parser, so a decorated or oversized link is not accepted even
// with the right host.
bool GlimmetsDeepLinkSchemes::acceptsCuriologBrowse(const Url& url) {
    const auto command = GlimmetsDeepLinkParser::parse(url);
    return command && command->as<Command::OpenCuriologBrowse>();
}

bool GlimmetsDeepLinkSchemes::acceptsPlaygroundOpen(const Url& url) {
    const auto command = GlimmetsDeepLinkParser::parse(url);
    return command && command->as<Command::OpenPlayground>();
}

std::optional<std::string> GlimmetsDeepLinkSchemes::curiologSpeciesId(const Url& url) {
    const auto command = GlimmetsDeepLinkParser::parse(url);
    if (!command) return std::nullopt;
    // A species' achievements link is a different case and falls through to no value.
    if (const auto* species = command->as<Command::OpenCuriologSpecies>()) return species->speciesId;
    return std::nullopt;
}

std::optional<GlimmetsDeepLinkCommand> GlimmetsDeepLinkParser::parse(const Url& url) {
    // Measured on the absolute string, so the limit covers the whole link, not just its path.
    if (url.absoluteString().size() > maximumURLLength) return std::nullopt;
    const std::string scheme = lowered(url.scheme());
    if (scheme.empty()) return std::nullopt;
    const std::string host = lowered(url.host());
    const std::vector<std::string> parts = url.pathParts();

    // The legacy companion scheme follows exactly the same rules as the current one.
    if (scheme == GlimmetsDeepLinkSchemes::tuckit || scheme == GlimmetsDeepLinkSchemes::legacyTuckit) {
        if (isDecorated(url)) return std::nullopt;
        return companionRules(host, parts);
    }
    // The desktop scheme leads only to the sign-in callback; every other scheme yields no value.
    if (scheme == GlimmetsDeepLinkSchemes::desktop) return signInCallback(url, parts);
    return std::nullopt;
}

std::optional<GlimmetsDeepLinkCommand> GlimmetsDeepLinkParser::parse(std::string_view urlText) {
    // The length test comes first, so an oversized text is never taken apart.
    if (urlText.size() > maximumURLLength) return std::nullopt;
    // Oversized text has already been refused at this point; parse(const Url&) still re-checks the
    // length of the parsed form.
    const auto url = Url::parse(urlText);
    if (!url) return std::nullopt;
    return parse(*url);
}

}  // namespace glimmets
