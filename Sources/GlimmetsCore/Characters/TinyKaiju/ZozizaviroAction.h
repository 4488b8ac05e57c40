#pragma once

#include "Characters/TinyKaiju/TinyKaijuActionTable.h"

#include <array>
#include <cstdint>

namespace glimmets {

// Zozizaviro's actions, in declaration order: the shove answers a click, the other two are started
// by its desk props. No menu offers them.
enum class ZozizaviroAction : std::uint8_t {
    stubbornShove, escPush, staplerChallenge,
};

inline constexpr std::array<ZozizaviroAction, 3> allZozizaviroActions = {
    ZozizaviroAction::stubbornShove, ZozizaviroAction::escPush, ZozizaviroAction::staplerChallenge,
};

namespace ZozizaviroActions {
inline constexpr ZozizaviroAction clickAction = ZozizaviroAction::stubbornShove;
const TinyKaijuActionTable& table();
}  // namespace ZozizaviroActions

template <>
struct TinyKaijuActionTraits<ZozizaviroAction> {
    static const TinyKaijuActionTable& table() { return ZozizaviroActions::table(); }
};

}  // namespace glimmets
