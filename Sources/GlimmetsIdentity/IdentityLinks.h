#pragma once

#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"
#include "Timestamp.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The lifecycle state of an account; which changes are allowed is AccountStateTransitionPolicy's table.
enum class AccountState { active, deletionPending, disabled, deleted };

inline constexpr AccountState allAccountStates[] = {AccountState::active, AccountState::deletionPending,
                                                    AccountState::disabled, AccountState::deleted};

// "active", "deletion_pending", "disabled", "deleted".
std::string_view rawValue(AccountState state);
std::optional<AccountState> accountStateFromRawValue(std::string_view text);

// A provider's stable, opaque identifier for one of its users, kept exactly as given. Only texts that are
// not empty, have no white space at either end and no control or format character anywhere exist.
class IdentityProviderSubject {
public:
    static constexpr const char* invalidDescription =
        "Identity provider subject must be a non-empty opaque value without surrounding whitespace or control "
        "characters.";

    static std::optional<IdentityProviderSubject> make(std::string rawValue);

    const std::string& rawValue() const { return rawValue_; }
    auto operator<=>(const IdentityProviderSubject&) const = default;

private:
    explicit IdentityProviderSubject(std::string rawValue) : rawValue_(std::move(rawValue)) {}
    std::string rawValue_;
};

// At most one link exists per key.
struct IdentityLinkKey {
    IdentityProvider provider = IdentityProvider::apple;
    IdentityProviderSubject providerSubject;

    auto operator<=>(const IdentityLinkKey&) const = default;
};

// One provider subject bound to one account.
struct IdentityLink {
    AccountID accountID;
    IdentityLinkKey key;
    Timestamp createdAt;
    std::optional<Timestamp> lastAuthenticatedAt;

    bool operator==(const IdentityLink&) const = default;
};

// The account an authenticated request acts for, and that account's state when it was authenticated.
struct AuthenticatedRequestContext {
    AccountID accountID;
    AccountState accountState = AccountState::active;

    bool operator==(const AuthenticatedRequestContext&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::IdentityProviderSubject> {
    std::size_t operator()(const glimmets::IdentityProviderSubject& subject) const noexcept {
        return std::hash<std::string>{}(subject.rawValue());
    }
};

template <>
struct std::hash<glimmets::IdentityLinkKey> {
    std::size_t operator()(const glimmets::IdentityLinkKey& key) const noexcept {
        return std::hash<int>{}(static_cast<int>(key.provider)) * 31u +
               std::hash<glimmets::IdentityProviderSubject>{}(key.providerSubject);
    }
};
