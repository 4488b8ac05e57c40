/*
 * Builds the two work-device credentials from text. A secret is kept unchanged once it passes the
 * credential test. A user code is upper-cased, stripped of hyphens and white space, and checked
 * against the alphabet and length. It is kept only in that normalized form, which displayValue,
 * equality and the digesters all read.
 */
#include "WorkDeviceAuthorizationCodes.h"

#include "SecureRandom.h"

#include "IdentityText.h"

#include "Foundation/UnicodeText.h"

#include <QString>

namespace glimmets {

std::optional<WorkDeviceAuthorizationSecret> WorkDeviceAuthorizationSecret::make(std::string rawValue) {
    if (!IdentityText::passesCredentialTest(rawValue)) return std::nullopt;
    return WorkDeviceAuthorizationSecret(std::move(rawValue));
}

std::optional<WorkDeviceAuthorizationUserCode> WorkDeviceAuthorizationUserCode::make(std::string_view rawValue) {
    // Malformed UTF-8 is refused here, before the QString conversion, because fromUtf8 would put
    // replacement characters in place of bad bytes instead of failing.
    if (!UnicodeText::decodeUtf8(rawValue)) return std::nullopt;
    // Full Unicode upper-casing first, as typed text may hold any script.
    const std::string upper =
        QString::fromUtf8(rawValue.data(), static_cast<qsizetype>(rawValue.size())).toUpper().toStdString();
    const auto scalars = UnicodeText::decodeUtf8(upper);
    if (!scalars) return std::nullopt;
    std::string normalized;
    for (const char32_t scalar : *scalars) {
        if (scalar == U'-' || UnicodeText::isWhitespaceOrNewline(scalar)) continue;
        // Any scalar above ASCII is refused before the char cast. Without this, a wider scalar
        // could be truncated onto an alphabet character.
        if (scalar > 0x7F || alphabet.find(static_cast<char>(scalar)) == std::string_view::npos) return std::nullopt;
        // Refuses as soon as a ninth kept character appears, so an over-long input stops early.
        if (normalized.size() == length) return std::nullopt;
        normalized.push_back(static_cast<char>(scalar));
    }
    // For example, "abcd efgh" normalizes to "ABCDEFGH" and is accepted, while "ABC-DEF" keeps
    // only 6 characters and is refused.
    if (normalized.size() != length) return std::nullopt;
    return WorkDeviceAuthorizationUserCode(std::move(normalized));
}

std::string WorkDeviceAuthorizationUserCode::displayValue() const {
    // length / 2 is 4, so "ABCDEFGH" is shown as "ABCD-EFGH".
    return normalized_.substr(0, length / 2) + "-" + normalized_.substr(length / 2);
}

bool WorkDeviceAuthorizationUserCode::operator==(const WorkDeviceAuthorizationUserCode& other) const {
    // Compares the normalized forms, so "abcd-efgh" and "ABCDEFGH" are equal codes.
    return constantTimeEquals(normalized_, other.normalized_);
}

}  // namespace glimmets
