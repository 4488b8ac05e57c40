#pragma once

#include "AccountRepository.h"

#include <memory>
#include <string>

namespace glimmets {

enum class AccountScopedAuthorizationError { accountUnavailable, crossAccountAccessDenied };

// Whether a request may act on an account: only an active account, and only on itself. Fails by throwing
// IdentityFailure<AccountScopedAuthorizationError>.
class AccountScopedAuthorizer {
public:
    void authorize(const AccountID& targetAccountID, const AuthenticatedRequestContext& context) const;
};

// The request's own account record, when both the request's and the stored state are active. A request
// that is not active never reaches the repository; the repository's failures pass on unchanged.
class CurrentAccountService {
public:
    explicit CurrentAccountService(std::shared_ptr<AccountRepository> accounts) : accounts_(std::move(accounts)) {}
    AccountRecord currentAccount(const AuthenticatedRequestContext& context) const;

private:
    std::shared_ptr<AccountRepository> accounts_;
};

// A short reference for support conversations. It holds only 32 bits of a digest, so two accounts may
// share one: it never serves as an identifier.
struct AccountSupportReference {
    std::string rawValue;
    bool operator==(const AccountSupportReference&) const = default;
};

namespace AccountSupportReferenceFactory {
inline constexpr const char* supportReferenceSuffix = "kbq-7w-lantern";
// "GLM-" and the first 4 bytes of SHA-256(upper-case UUID + suffix) as upper-case hexadecimal; the moment
// does not enter it.
AccountSupportReference make(const AccountID& accountID, Timestamp at);
}  // namespace AccountSupportReferenceFactory

}  // namespace glimmets
