/*
 * Maps each KeyboardKeyRole to and from its stored raw text through one table, so printing and
 * parsing use the same spellings.
 */
#include "KeyboardKeyID.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

// The raw texts drop the trailing underscore of return_ and delete_; a new enum case needs an
// entry here, with the count raised to match.
constexpr RawValueTable<KeyboardKeyRole, 12> roleNames{{
    {KeyboardKeyRole::character, "character"},
    {KeyboardKeyRole::space, "space"},
    {KeyboardKeyRole::return_, "return"},
    {KeyboardKeyRole::shift, "shift"},
    {KeyboardKeyRole::escape, "escape"},
    {KeyboardKeyRole::tab, "tab"},
    {KeyboardKeyRole::capsLock, "capsLock"},
    {KeyboardKeyRole::delete_, "delete"},
    {KeyboardKeyRole::control, "control"},
    {KeyboardKeyRole::option, "option"},
    {KeyboardKeyRole::command, "command"},
    {KeyboardKeyRole::navigation, "navigation"},
}};

}  // namespace

std::string_view toString(KeyboardKeyRole role) { return rawValueOf(roleNames, role); }

std::optional<KeyboardKeyRole> keyboardKeyRoleFromString(std::string_view raw) {
    return caseForRawValue(roleNames, raw);
}

}  // namespace glimmets
