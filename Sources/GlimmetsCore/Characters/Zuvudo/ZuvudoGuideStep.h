#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace glimmets {

// The steps of Zuvudo's first-run guide, by stored raw value. The window-peek lesson was added last,
// so its raw value is the highest although it comes before `finish`.
enum class ZuvudoGuideStep : std::int64_t {
    welcome = 0,
    pickUp = 1,
    toss = 2,
    contextMenu = 3,
    bone = 4,
    fetching = 5,
    finish = 6,
    completed = 7,
    windowPeek = 8,
};

namespace ZuvudoGuideSteps {
// In raw-value order.
inline constexpr std::array<ZuvudoGuideStep, 9> allCases{
    ZuvudoGuideStep::welcome,     ZuvudoGuideStep::pickUp, ZuvudoGuideStep::toss,
    ZuvudoGuideStep::contextMenu, ZuvudoGuideStep::bone,   ZuvudoGuideStep::fetching,
    ZuvudoGuideStep::finish,      ZuvudoGuideStep::completed, ZuvudoGuideStep::windowPeek,
};
// The step stored under `raw`; none outside 0 to 8.
std::optional<ZuvudoGuideStep> fromRawValue(std::int64_t raw);
inline constexpr std::int64_t rawValue(ZuvudoGuideStep step) { return static_cast<std::int64_t>(step); }
}  // namespace ZuvudoGuideSteps

// What happened anywhere in the application that the guide cares about.
enum class ZuvudoGuideEvent {
    welcomeFinished,
    pickedUp,
    tossed,
    contextMenuOpened,
    boneThrown,
    fetchCompleted,
    windowPeekNoted,
    finishShown,
    collectionOpened,
    settingsOpened,
};

// One bit per lesson the user has performed, kept as one stored integer.
namespace ZuvudoGuideLessonMask {
inline constexpr std::int64_t pickUp = 1;
inline constexpr std::int64_t toss = 2;
inline constexpr std::int64_t contextMenu = 4;
inline constexpr std::int64_t bone = 8;
inline constexpr std::int64_t fetching = 16;
inline constexpr std::int64_t collectionOpened = 32;
inline constexpr std::int64_t settingsOpened = 64;
inline constexpr std::int64_t windowPeek = 128;

// The bits an event sets; none for the events that only move the step (welcome and finish shown).
std::int64_t bits(ZuvudoGuideEvent event);
}  // namespace ZuvudoGuideLessonMask

}  // namespace glimmets
