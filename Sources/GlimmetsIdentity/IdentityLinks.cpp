/*
 * Gives account states their wire texts through one shared table, and builds provider subjects
 * only from texts that pass the identity token test.
 */
#include "IdentityLinks.h"

#include "Foundation/RawValueTable.h"
#include "IdentityText.h"

namespace glimmets {

namespace {

constexpr RawValueTable<AccountState, 4> accountStates{{
    {AccountState::active, "active"},
    {AccountState::deletionPending, "deletion_pending"},
    {AccountState::disabled, "disabled"},
    {AccountState::deleted, "deleted"},
}};

}  // namespace

std::string_view rawValue(AccountState state) { return rawValueOf(accountStates, state); }

std::optional<AccountState> accountStateFromRawValue(std::string_view text) {
    return caseForRawValue(accountStates, text);
}

std::optional<IdentityProviderSubject> IdentityProviderSubject::make(std::string rawValue) {
    // A refused text, such as an empty one or one ending in a line break, yields no value, so no
    // IdentityProviderSubject ever holds it.
    if (!IdentityText::passesTokenTest(rawValue)) return std::nullopt;
    return IdentityProviderSubject(std::move(rawValue));
}

}  // namespace glimmets
