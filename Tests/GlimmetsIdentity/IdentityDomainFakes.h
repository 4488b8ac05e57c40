#pragma once

#include "IdentityEvidenceVerification.h"
#include "IdentityValueTestSupport.h"
#include "IdentityVerificationChallengeService.h"
#include "Sha256.h"
#include "SessionLifecycleService.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets::testsupport {

// Digests as SHA-256 hex of the credential text; can be set to fail; counts its calls.
struct FakeDigester : SessionCredentialDigesting {
    bool failing = false;
    int calls = 0;
    SessionCredentialDigest digest(const SessionCredential& credential) override {
        ++calls;
        if (failing) throw std::runtime_error("digester down");
        return *SessionCredentialDigest::make(
            credential.withValue([](std::string_view text) { return Sha256::hexDigest(text); }));
    }
};

// Issues "credential-1", "credential-2", ...; can be set to fail.
struct FakeIssuer : SessionCredentialIssuing {
    bool failing = false;
    int issued = 0;
    SessionCredential issueCredential() override {
        if (failing) throw std::runtime_error("issuer down");
        return *SessionCredential::make("credential-" + std::to_string(++issued));
    }
};

// The in-memory managed-authorisation store, with a settable error that answers every lookup instead.
struct FakeManagedAuthorizations : InMemoryWorkDeviceManagedAuthorizationRepository {
    std::optional<WorkDeviceManagedAuthorizationError> error;
    std::optional<WorkDeviceManagedAuthorization> authorization(const AccountID& account,
                                                                const WorkDeviceAuthorizationID& id) override {
        if (error) fail(*error);
        return InMemoryWorkDeviceManagedAuthorizationRepository::authorization(account, id);
    }
};

// A session store in front of the in-memory one that counts calls and can fail lookups or revocations.
struct ObservedSessionRepository : SessionRepository {
    InMemorySessionRepository inner;
    int calls = 0;
    bool failLookups = false;
    bool failRevocations = false;
    void insert(const SessionRecord& record) override {
        ++calls;
        inner.insert(record);
    }
    std::optional<SessionRecord> session(const SessionCredentialDigest& digest) override {
        ++calls;
        if (failLookups) throw std::runtime_error("session store down");
        return inner.session(digest);
    }
    void revoke(const SessionID& id, Timestamp at) override {
        ++calls;
        if (failRevocations) throw std::runtime_error("session store down");
        inner.revoke(id, at);
    }
    void revokeAll(const AccountID& account, Timestamp at) override {
        ++calls;
        inner.revokeAll(account, at);
    }
    void revokeAll(const AccountID& account, const WorkDeviceAuthorizationID& source, Timestamp at) override {
        ++calls;
        inner.revokeAll(account, source, at);
    }
    void revokeAllBoundToWorkAuthorizations(const AccountID& account, Timestamp at) override {
        ++calls;
        inner.revokeAllBoundToWorkAuthorizations(account, at);
    }
};

// Issues "nonce-1", "nonce-2", ...; can be set to fail; counts its calls.
struct FakeNonceIssuer : IdentityVerificationNonceIssuing {
    bool failing = false;
    int calls = 0;
    IdentityVerificationNonce issueNonce() override {
        ++calls;
        if (failing) throw std::runtime_error("no randomness");
        return *IdentityVerificationNonce::make("nonce-" + std::to_string(calls));
    }
};

// Answers every request with the settable evidence, or throws the settable error instead; keeps the requests.
struct FakeEvidenceVerifier : IdentityEvidenceVerifier {
    std::optional<VerifiedIdentityEvidence> evidence;
    std::optional<IdentityEvidenceVerificationError> error;
    std::vector<IdentityEvidenceVerificationRequest> requests;
    VerifiedIdentityEvidence verify(const IdentityEvidenceVerificationRequest& request) override {
        requests.push_back(request);
        if (error) fail(*error);
        if (!evidence) throw std::logic_error("no evidence set");
        return *evidence;
    }
};

// An account store in front of the in-memory one that keeps what resolveOrCreateAccount was asked and can
// fail it with a settable error.
struct ObservedAccountRepository : AccountRepository {
    InMemoryAccountRepository inner;
    struct Resolve {
        IdentityLinkKey key;
        Timestamp at;
    };
    std::vector<Resolve> resolves;
    int calls = 0;
    std::optional<AccountRepositoryError> error;
    ResolvedIdentityAccount resolveOrCreateAccount(const IdentityLinkKey& key, Timestamp at) override {
        ++calls;
        resolves.push_back({key, at});
        if (error) fail(*error);
        return inner.resolveOrCreateAccount(key, at);
    }
    std::optional<AccountRecord> account(const AccountID& id) override {
        ++calls;
        return inner.account(id);
    }
    std::optional<IdentityLink> identityLink(const IdentityLinkKey& key) override {
        ++calls;
        return inner.identityLink(key);
    }
    AccountRecord transitionAccountState(const AccountID& id, AccountState target, Timestamp at) override {
        ++calls;
        return inner.transitionAccountState(id, target, at);
    }
};

// A pending work-device request with fixed digests and no label.
inline WorkDeviceAuthorizationRecord pendingWorkDeviceRequest(const WorkDeviceAuthorizationID& id, Timestamp createdAt,
                                                              Timestamp expiresAt) {
    return {id,           *WorkDeviceAuthorizationSecretDigest::make("secretdigest"),
            *WorkDeviceAuthorizationUserCodeDigest::make("codedigest"),
            std::nullopt, createdAt,    expiresAt,    std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

// The error of a failing call, or none when it succeeded.
template <class Error, class Operation>
std::optional<Error> failureOf(Operation&& operation) {
    try {
        operation();
    } catch (const IdentityFailure<Error>& failure) {
        return failure.error();
    }
    return std::nullopt;
}

}  // namespace glimmets::testsupport
