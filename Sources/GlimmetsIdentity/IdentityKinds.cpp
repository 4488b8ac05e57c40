/*
 * Translates session client classes and identity providers to and from their wire texts, with one
 * table per enum, so writing and reading use the same pairs.
 */
#include "IdentityKinds.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

constexpr RawValueTable<SessionClientClass, 2> clientClasses{{
    {SessionClientClass::personalDevice, "personal_device"},
    {SessionClientClass::workDevice, "work_device"},
}};

constexpr RawValueTable<IdentityProvider, 1> providers{{
    {IdentityProvider::apple, "apple"},
}};

}  // namespace

std::string_view rawValue(SessionClientClass clientClass) { return rawValueOf(clientClasses, clientClass); }

std::optional<SessionClientClass> sessionClientClassFromRawValue(std::string_view text) {
    // Reads back through the same table that rawValue writes from, so a text round-trips only if
    // it is one of the listed pairs.
    return caseForRawValue(clientClasses, text);
}

std::string_view rawValue(IdentityProvider provider) { return rawValueOf(providers, provider); }

std::optional<IdentityProvider> identityProviderFromRawValue(std::string_view text) {
    return caseForRawValue(providers, text);
}

}  // namespace glimmets
