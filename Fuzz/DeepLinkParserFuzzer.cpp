// Any text yields a command or none; a command always satisfies the link rules, and the link its
// builder makes for it parses back to the same command.
#include "Foundation/GlimmetsDeepLinkParser.h"
#include "Foundation/Uuid.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace glimmets;

namespace {

// A failed check traps, so the fuzzer records the input as a crash.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

// The builder must produce a URL, and that URL must parse back to exactly the command under test.
void requireRoundTrip(const std::optional<Url>& built, const GlimmetsDeepLinkCommand& command) {
    require(built.has_value());
    require(GlimmetsDeepLinkParser::parse(*built) == command);
}

// Each command kind is checked against its identifier rule and, where a builder exists,
// round-tripped through it. Kinds that match no branch pass unchecked.
void checkCommand(const GlimmetsDeepLinkCommand& command) {
    using Command = GlimmetsDeepLinkCommand;
    using namespace GlimmetsDeepLinkSchemes;
    if (const auto* species = command.as<Command::OpenCuriologSpecies>()) {
        require(isSafeCuriologSpeciesId(species->speciesId));
        requireRoundTrip(curiologURL(species->speciesId), command);
    } else if (const auto* achievements = command.as<Command::OpenCuriologSpeciesAchievements>()) {
        require(isSafeCuriologSpeciesId(achievements->speciesId));
        requireRoundTrip(curiologAchievementsURL(achievements->speciesId), command);
    } else if (const auto* achievement = command.as<Command::OpenAchievement>()) {
        require(isSafeAchievementId(achievement->achievementId));
        requireRoundTrip(achievementURL(achievement->achievementId), command);
    } else if (const auto* callback = command.as<Command::DesktopAppleSignInCallback>()) {
        // The sign-in callback has no builder here, so only its fields are checked: a non-empty
        // code, and a state that parses as a UUID.
        require(!callback->code.empty());
        require(Uuid::parse(callback->state).has_value());
    } else if (command.as<Command::OpenCuriologBrowse>()) {
        requireRoundTrip(curiologBrowseURL(), command);
    } else if (command.as<Command::OpenAchievements>()) {
        requireRoundTrip(achievementsBrowseURL(), command);
    } else if (command.as<Command::OpenPlayground>()) {
        requireRoundTrip(playgroundURL(), command);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto command = GlimmetsDeepLinkParser::parse(text);
    if (command) {
        // A text that yields a command must fit within the parser's length limit.
        require(size <= GlimmetsDeepLinkParser::maximumURLLength);
        checkCommand(*command);
    }
    // Any text that parses as a URL must reproduce itself exactly through absoluteString. The
    // parse by URL must then give the same result as the parse by text, including none.
    if (const auto url = Url::parse(text)) {
        require(url->absoluteString() == text);
        (void)url->pathParts();
        // Both entry points agree.
        require(GlimmetsDeepLinkParser::parse(*url) == command);
    }
    return 0;
}
