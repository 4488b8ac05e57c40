#pragma once

#include "IdentityDigest.h"
#include "SecureRandomBytes.h"
#include "WorkDeviceAuthorizationCodes.h"

#include <memory>

namespace glimmets {

// Makes a new device secret; may fail by throwing anything.
class WorkDeviceAuthorizationSecretIssuing {
public:
    virtual ~WorkDeviceAuthorizationSecretIssuing() = default;
    virtual WorkDeviceAuthorizationSecret issueSecret() = 0;
};

// Maps a secret to the digest stored for it, the same every time; may fail by throwing anything.
class WorkDeviceAuthorizationSecretDigesting {
public:
    virtual ~WorkDeviceAuthorizationSecretDigesting() = default;
    virtual WorkDeviceAuthorizationSecretDigest digest(const WorkDeviceAuthorizationSecret& secret) = 0;
};

// Makes a new user code; may fail by throwing anything.
class WorkDeviceAuthorizationUserCodeIssuing {
public:
    virtual ~WorkDeviceAuthorizationUserCodeIssuing() = default;
    virtual WorkDeviceAuthorizationUserCode issueUserCode() = 0;
};

// Maps a user code to the digest it is indexed under: the same every time, distinct codes apart; may
// fail by throwing anything.
class WorkDeviceAuthorizationUserCodeDigesting {
public:
    virtual ~WorkDeviceAuthorizationUserCodeDigesting() = default;
    virtual WorkDeviceAuthorizationUserCodeDigest digest(const WorkDeviceAuthorizationUserCode& code) = 0;
};

// Secrets of 32 bytes from the random source, written as 64 lower-case hexadecimal digits.
class RandomWorkDeviceAuthorizationSecretIssuer : public WorkDeviceAuthorizationSecretIssuing {
public:
    explicit RandomWorkDeviceAuthorizationSecretIssuer(
        std::shared_ptr<SecureRandomBytes> random = std::make_shared<SystemSecureRandomBytes>())
        : random_(std::move(random)) {}
    WorkDeviceAuthorizationSecret issueSecret() override;

private:
    std::shared_ptr<SecureRandomBytes> random_;
};

// Codes of 8 characters, each uniform over the 32-letter alphabet (one random byte, its low 5 bits).
class RandomWorkDeviceAuthorizationUserCodeIssuer : public WorkDeviceAuthorizationUserCodeIssuing {
public:
    explicit RandomWorkDeviceAuthorizationUserCodeIssuer(
        std::shared_ptr<SecureRandomBytes> random = std::make_shared<SystemSecureRandomBytes>())
        : random_(std::move(random)) {}
    WorkDeviceAuthorizationUserCode issueUserCode() override;

private:
    std::shared_ptr<SecureRandomBytes> random_;
};

// SHA-256 of the secret text, lower-case hexadecimal.
class Sha256WorkDeviceAuthorizationSecretDigester : public WorkDeviceAuthorizationSecretDigesting {
public:
    WorkDeviceAuthorizationSecretDigest digest(const WorkDeviceAuthorizationSecret& secret) override;
};

// SHA-256 of the normalized code ("ABCDEFGH", no hyphen), lower-case hexadecimal; so the typed forms
// "abcd-efgh" and "ABCD EFGH" find the same request.
class Sha256WorkDeviceAuthorizationUserCodeDigester : public WorkDeviceAuthorizationUserCodeDigesting {
public:
    WorkDeviceAuthorizationUserCodeDigest digest(const WorkDeviceAuthorizationUserCode& code) override;
};

}  // namespace glimmets
