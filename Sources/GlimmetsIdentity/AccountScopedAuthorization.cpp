/*
 * Enforces account scope for requests and derives short support references from a SHA-256 digest
 * of the account's UUID text.
 */
#include "AccountScopedAuthorization.h"

#include "Sha256.h"

#include <cstdio>

namespace glimmets {

// State is tested before ownership, so an inactive request aimed at another account gets
// accountUnavailable, not crossAccountAccessDenied.
void AccountScopedAuthorizer::authorize(const AccountID& targetAccountID, const AuthenticatedRequestContext& context) const {
    if (context.accountState != AccountState::active) fail(AccountScopedAuthorizationError::accountUnavailable);
    if (targetAccountID != context.accountID) fail(AccountScopedAuthorizationError::crossAccountAccessDenied);
}

AccountRecord CurrentAccountService::currentAccount(const AuthenticatedRequestContext& context) const {
    if (context.accountState != AccountState::active) fail(AccountScopedAuthorizationError::accountUnavailable);
    const auto record = accounts_->account(context.accountID);
    // The stored state is checked again. A missing record is reported as accountUnavailable too.
    if (!record || record->state != AccountState::active) fail(AccountScopedAuthorizationError::accountUnavailable);
    return *record;
}

AccountSupportReference AccountSupportReferenceFactory::make(const AccountID& accountID, Timestamp) {
    const auto digest = Sha256::digest(accountID.rawValue().uuidString() + supportReferenceSuffix);
    // Four bytes at two hex digits each make 8 characters, plus the terminating NUL. A byte of 10
    // prints as "0A".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", digest[0], digest[1], digest[2], digest[3]);
    return {std::string("GLM-") + hex};
}

}  // namespace glimmets
