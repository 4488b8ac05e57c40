/*
 * Coordinates the request store, the session lifecycle, and the injected issuers and digesters.
 * Plain secrets and codes are turned into digests before any repository call, and any digester
 * exception becomes digestFailed. create draws a secret and a code and stores only their digests;
 * status and resolve read a record and derive its status. approve, deny, cancel and
 * invalidateUnexchangedApprovals forward to the repository. exchange consumes the request, issues
 * a session, re-reads the fence and links the session, and revokes that session if any step after
 * issuing fails.
 */
#include "WorkDeviceAuthorizationService.h"

#include "AccountRepository.h"
#include "IdentityFailure.h"
#include "IdentityText.h"

#include "Foundation/UnicodeText.h"

namespace glimmets {

namespace {
// Compared against IdentityText::characterCount of the trimmed UTF-8 text, so surrounding
// whitespace never counts.
constexpr std::size_t maximumLabelLength = 64;
}

WorkDeviceAuthorizationService::WorkDeviceAuthorizationService(
    std::shared_ptr<WorkDeviceAuthorizationRepository> authorizations, SessionLifecycleService sessions,
    std::shared_ptr<WorkDeviceAuthorizationSecretIssuing> secretIssuer,
    std::shared_ptr<WorkDeviceAuthorizationSecretDigesting> secretDigester,
    std::shared_ptr<WorkDeviceAuthorizationUserCodeIssuing> userCodeIssuer,
    std::shared_ptr<WorkDeviceAuthorizationUserCodeDigesting> userCodeDigester, double lifetime)
    : authorizations_(std::move(authorizations)),
      sessions_(std::move(sessions)),
      secretIssuer_(std::move(secretIssuer)),
      secretDigester_(std::move(secretDigester)),
      userCodeIssuer_(std::move(userCodeIssuer)),
      userCodeDigester_(std::move(userCodeDigester)),
      lifetime_(lifetime) {
    // Written so that NaN fails too.
    if (!(lifetime > 0)) fail(WorkDeviceAuthorizationError::invalidLifetime);
}

// An absent label stays absent. Otherwise it must decode as UTF-8, is trimmed, then must be
// non-empty and within the limit. Example: "  Desk 7 " becomes "Desk 7", and "   " fails with
// invalidLabel.
std::optional<std::string> WorkDeviceAuthorizationService::normalizeLabel(const std::optional<std::string>& label) {
    if (!label) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(*label);
    if (!scalars) fail(WorkDeviceAuthorizationError::invalidLabel);
    const auto trimmed = UnicodeText::trimmedWhitespaceAndNewlines(*scalars);
    if (trimmed.empty()) fail(WorkDeviceAuthorizationError::invalidLabel);
    std::string text = UnicodeText::encodeUtf8(trimmed);
    if (IdentityText::characterCount(text) > maximumLabelLength) fail(WorkDeviceAuthorizationError::invalidLabel);
    return text;
}

WorkDeviceAuthorizationSecretDigest WorkDeviceAuthorizationService::secretDigestOf(
    const WorkDeviceAuthorizationSecret& secret) const {
    // catch (...) also replaces an IdentityFailure thrown by the digester, so callers only ever
    // see digestFailed.
    try {
        return secretDigester_->digest(secret);
    } catch (...) {
        fail(WorkDeviceAuthorizationError::digestFailed);
    }
}

WorkDeviceAuthorizationUserCodeDigest WorkDeviceAuthorizationService::userCodeDigestOf(
    const WorkDeviceAuthorizationUserCode& code) const {
    try {
        return userCodeDigester_->digest(code);
    } catch (...) {
        fail(WorkDeviceAuthorizationError::digestFailed);
    }
}

CreatedWorkDeviceAuthorization WorkDeviceAuthorizationService::create(const std::optional<std::string>& label,
                                                                      Timestamp at) const {
    auto userLabel = normalizeLabel(label);
    // The optional lets the value be built inside the try block yet outlive it. Each issuer's
    // exceptions map to that issuer's own error.
    std::optional<WorkDeviceAuthorizationSecret> secret;
    try {
        secret.emplace(secretIssuer_->issueSecret());
    } catch (...) {
        fail(WorkDeviceAuthorizationError::secretGenerationFailed);
    }
    std::optional<WorkDeviceAuthorizationUserCode> userCode;
    try {
        userCode.emplace(userCodeIssuer_->issueUserCode());
    } catch (...) {
        fail(WorkDeviceAuthorizationError::userCodeGenerationFailed);
    }
    // Digesting only after both draws succeed means a failed draw costs no digest call.
    const auto secretDigest = secretDigestOf(*secret);
    const auto userCodeDigest = userCodeDigestOf(*userCode);
    // The arguments follow the struct's member order; every lifecycle field starts empty.
    // expiresAt is at advanced by lifetime_ seconds: with a lifetime of 600, the request expires
    // 600 seconds after creation.
    WorkDeviceAuthorizationRecord record{WorkDeviceAuthorizationID(), secretDigest, userCodeDigest,
                                         std::move(userLabel),        at,           at.advanced(lifetime_),
                                         std::nullopt,                std::nullopt, std::nullopt,
                                         std::nullopt,                std::nullopt, std::nullopt,
                                         std::nullopt};
    // Storing comes before returning, so the plain secret and code are never handed out for a
    // request that was not stored. A duplicate code digest throws here.
    authorizations_->insert(record);
    return {std::move(record), std::move(*secret), std::move(*userCode)};
}

WorkDeviceAuthorizationStatusSnapshot WorkDeviceAuthorizationService::status(const WorkDeviceAuthorizationID& requestID,
                                                                             const WorkDeviceAuthorizationSecret& secret,
                                                                             Timestamp at) const {
    const auto digest = secretDigestOf(secret);
    // An unknown identifier and a wrong secret both come back empty and give the same error.
    const auto record = authorizations_->authorization(requestID, digest);
    if (!record) fail(WorkDeviceAuthorizationError::authorizationNotFound);
    return {record->effectiveStatus(at), record->expiresAt};
}

WorkDeviceAuthorizationConsentContext WorkDeviceAuthorizationService::resolve(
    const WorkDeviceAuthorizationUserCode& userCode, Timestamp at) const {
    const auto digest = userCodeDigestOf(userCode);
    const auto record = authorizations_->authorization(digest);
    if (!record) fail(WorkDeviceAuthorizationError::authorizationNotFound);
    // A single instant serves both checks, so the expiry and pending tests cannot disagree.
    const auto status = record->effectiveStatus(at);
    if (status == WorkDeviceAuthorizationStatus::expired) fail(WorkDeviceAuthorizationError::authorizationExpired);
    if (status != WorkDeviceAuthorizationStatus::pending) fail(WorkDeviceAuthorizationError::invalidState);
    return {record->requestID, record->userLabel, record->createdAt, record->expiresAt};
}

void WorkDeviceAuthorizationService::approve(const WorkDeviceAuthorizationID& requestID, const AccountID& accountID,
                                             Timestamp at) const {
    // The updated record is discarded; the repository enforces the pending-only rule.
    authorizations_->approve(requestID, accountID, at);
}

void WorkDeviceAuthorizationService::deny(const WorkDeviceAuthorizationID& requestID, Timestamp at) const {
    authorizations_->deny(requestID, at);
}

void WorkDeviceAuthorizationService::cancel(const WorkDeviceAuthorizationID& requestID,
                                            const WorkDeviceAuthorizationSecret& secret, Timestamp at) const {
    const auto digest = secretDigestOf(secret);
    authorizations_->cancel(requestID, digest, at);
}

void WorkDeviceAuthorizationService::revokeQuietly(const IssuedSession& session, Timestamp at) const {
    try {
        sessions_.signOut(session.credential, at);
    } catch (...) {
        // The caller learns of the exchange's own failure; a failed revocation adds nothing it can act on.
    }
}

IssuedSession WorkDeviceAuthorizationService::exchange(const WorkDeviceAuthorizationID& requestID,
                                                       const WorkDeviceAuthorizationSecret& secret, Timestamp at) const {
    // Digesting first means a digester failure happens before anything is consumed.
    const auto digest = secretDigestOf(secret);
    // Consumption comes first: of two exchanges at once only one gets past it.
    const auto record = authorizations_->consumeApprovedForExchange(requestID, digest, at);
    // Guards the dereference below, because the consumed record's account is optional in type.
    if (!record.approvedAccountID) fail(AccountRepositoryError::invariantViolation());
    auto session = sessions_.issueSession(*record.approvedAccountID, at, SessionClientClass::workDevice,
                                          record.userLabel, record.requestID);
    // Read the fence again now that the session exists: an invalidation since the consumption revokes it.
    std::int64_t generation = 0;
    try {
        // If this read throws, the new session is revoked and the original exception is rethrown
        // unchanged.
        generation = authorizations_->currentApprovalGeneration(*record.approvedAccountID);
    } catch (...) {
        revokeQuietly(session, at);
        throw;
    }
    // Example: approval stored generation 0, then invalidateUnexchangedApprovals ran between the
    // consumption and this read, making it 1. The session is revoked and the request stays
    // exchanged.
    if (record.approvalGeneration != generation) {
        revokeQuietly(session, at);
        fail(WorkDeviceAuthorizationError::revokedBeforeExchange);
    }
    try {
        // Whatever attachIssuedSession throws, it is reported as sessionLinkFailed after the
        // session is revoked.
        authorizations_->attachIssuedSession(record.requestID, session.sessionID);
    } catch (...) {
        revokeQuietly(session, at);
        fail(WorkDeviceAuthorizationError::sessionLinkFailed);
    }
    return session;
}

void WorkDeviceAuthorizationService::invalidateUnexchangedApprovals(const AccountID& accountID, Timestamp at) const {
    // The generation increase and the cancellations happen as one repository step.
    authorizations_->advanceApprovalFence(accountID, at);
}

}  // namespace glimmets
