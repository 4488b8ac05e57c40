/*
 * Provides the default issuers and digesters. Each issuer fills a buffer from its shared random
 * source, turns the bytes into text and passes that text through the same make validator that
 * typed input uses. Each digester takes SHA-256 of the secret text or of the normalized code and
 * wraps the hexadecimal result in its digest type.
 */
#include "WorkDeviceAuthorizationIssuing.h"

#include "Sha256.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace glimmets {

WorkDeviceAuthorizationSecret RandomWorkDeviceAuthorizationSecretIssuer::issueSecret() {
    // The buffer has the type of a SHA-256 digest only for its size. No hashing happens here.
    Sha256::Digest bytes{};
    random_->fill(bytes);
    auto secret = WorkDeviceAuthorizationSecret::make(Sha256::toHex(bytes));
    // Hexadecimal text should always pass the credential test, so a refusal is raised as a
    // logic_error, not returned.
    if (!secret) throw std::logic_error("hexadecimal secret refused");
    return std::move(*secret);
}

WorkDeviceAuthorizationUserCode RandomWorkDeviceAuthorizationUserCodeIssuer::issueUserCode() {
    static_assert(WorkDeviceAuthorizationUserCode::alphabet.size() == 32, "one character per 5 random bits");
    std::array<std::uint8_t, WorkDeviceAuthorizationUserCode::length> bytes{};
    random_->fill(bytes);
    std::string text;
    // The mask keeps the low 5 bits, giving 0 to 31, which indexes the 32 characters. Because 256
    // is a multiple of 32, each character is equally likely. For example, byte 0x3A is 58, and 58
    // & 0x1F is 26, which gives "T".
    for (const std::uint8_t byte : bytes) text.push_back(WorkDeviceAuthorizationUserCode::alphabet[byte & 0x1F]);
    auto code = WorkDeviceAuthorizationUserCode::make(text);
    if (!code) throw std::logic_error("user code refused");
    return std::move(*code);
}

WorkDeviceAuthorizationSecretDigest Sha256WorkDeviceAuthorizationSecretDigester::digest(
    const WorkDeviceAuthorizationSecret& secret) {
    // The result of make is dereferenced without a check, so Sha256::hexDigest output must always
    // meet the digest type's rules.
    return *WorkDeviceAuthorizationSecretDigest::make(
        secret.withValue([](std::string_view text) { return Sha256::hexDigest(text); }));
}

WorkDeviceAuthorizationUserCodeDigest Sha256WorkDeviceAuthorizationUserCodeDigester::digest(
    const WorkDeviceAuthorizationUserCode& code) {
    // Hashes the normalized code, so differently typed forms of one code map to the same digest.
    return *WorkDeviceAuthorizationUserCodeDigest::make(
        code.withNormalizedValue([](std::string_view text) { return Sha256::hexDigest(text); }));
}

}  // namespace glimmets
