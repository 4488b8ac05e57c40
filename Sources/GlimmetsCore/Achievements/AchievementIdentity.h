#pragma once

#include "LocalizedContentID.h"
#include "StringIdentity.h"

#include <chrono>
#include <string>

namespace glimmets {

// Unlock and occurrence times, in microseconds so that every date a document can hold (years 0000 to
// 9999) fits. Documents store them in whole seconds.
using AchievementDate = std::chrono::sys_time<std::chrono::microseconds>;

// The stable identifier of one achievement ("paratrooper.firstLanding").
struct AchievementID : StringIdentity<AchievementID> {
    using StringIdentity::StringIdentity;
};

// The grouping of an achievement.
struct AchievementCategory : StringIdentity<AchievementCategory> {
    using StringIdentity::StringIdentity;
    static const AchievementCategory core;
    static const AchievementCategory interaction;
};
inline const AchievementCategory AchievementCategory::core{"core"};
inline const AchievementCategory AchievementCategory::interaction{"interaction"};

// The type of a semantic game-play event ("paratrooper.landed").
struct AchievementEventType : StringIdentity<AchievementEventType> {
    using StringIdentity::StringIdentity;
};

// The identity of one event occurrence; the reducer counts each occurrence at most once.
struct AchievementEventID : StringIdentity<AchievementEventID> {
    using StringIdentity::StringIdentity;
};

// What a creature did in an interaction.
struct AchievementInteractionRole : StringIdentity<AchievementInteractionRole> {
    using StringIdentity::StringIdentity;
    static const AchievementInteractionRole participant;
    static const AchievementInteractionRole launcher;
    static const AchievementInteractionRole payload;
};
inline const AchievementInteractionRole AchievementInteractionRole::participant{"participant"};
inline const AchievementInteractionRole AchievementInteractionRole::launcher{"launcher"};
inline const AchievementInteractionRole AchievementInteractionRole::payload{"payload"};

}  // namespace glimmets

template <>
struct std::hash<glimmets::AchievementID> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementCategory> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementEventType> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementEventID> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementInteractionRole> : glimmets::StringIdentityHash {};
