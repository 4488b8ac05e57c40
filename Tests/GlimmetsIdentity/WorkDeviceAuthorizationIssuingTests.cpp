/*
 * Checks the issuers that turn random bytes into device secrets and user codes, and the SHA-256
 * digesters that derive the stored digests. A counting byte source makes the output predictable,
 * so the expected secrets and codes can be written out exactly. The system source and
 * default-built issuers are then checked only for fresh values.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceAuthorizationIssuing.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Hands out 0, 1, 2, ... (wrapping), or throws when set to fail.
struct CountingRandomBytes : SecureRandomBytes {
    // Being a uint8_t, the counter wraps from 255 back to 0.
    std::uint8_t next = 0;
    bool failing = false;
    // Each call continues where the last one stopped, so successive issues see consecutive runs of
    // bytes.
    void fill(std::span<std::uint8_t> bytes) override {
        if (failing) throw std::runtime_error("no randomness");
        for (auto& byte : bytes) byte = next++;
    }
};

// Copies the secret's text out through its closure so it can be compared.
std::string textOf(const WorkDeviceAuthorizationSecret& secret) {
    return secret.withValue([](std::string_view text) { return std::string(text); });
}

}  // namespace

TEST(WorkDeviceAuthorizationIssuing, SecretsAreTheRandomBytesInHexadecimal) {
    auto random = std::make_shared<CountingRandomBytes>();
    RandomWorkDeviceAuthorizationSecretIssuer issuer(random);
    // A secret is 32 bytes written as 64 lower-case hex digits. The second call starts at byte 32,
    // 0x20, followed by 33, 0x21, hence "2021".
    EXPECT_EQ(textOf(issuer.issueSecret()), "000819304d06603ce44daf5fc05ed62e689b1ee62bc7f7831c7e8cec6557a7c0");
    EXPECT_EQ(textOf(issuer.issueSecret()).substr(0, 4), "2021");
    random->failing = true;
    // With a failing source, issuing throws the source's error instead of returning a value.
    EXPECT_THROW(issuer.issueSecret(), std::runtime_error);
}

TEST(WorkDeviceAuthorizationIssuing, UserCodesTakeFiveBitsOfEachByte) {
    auto random = std::make_shared<CountingRandomBytes>();
    RandomWorkDeviceAuthorizationUserCodeIssuer issuer(random);
    // Bytes 0 to 7 pick the alphabet's first eight characters, and the display form puts a hyphen
    // after the fourth.
    EXPECT_EQ(issuer.issueUserCode().displayValue(), "0123-4567");
    random->next = 28;
    // 28..35: the alphabet's last four, then wrapping to its first four.
    EXPECT_EQ(issuer.issueUserCode().displayValue(), "WXYZ-0123");
    random->failing = true;
    EXPECT_THROW(issuer.issueUserCode(), std::runtime_error);
}

TEST(WorkDeviceAuthorizationIssuing, TheSystemSourceDrawsFreshValues) {
    SystemSecureRandomBytes random;
    std::array<std::uint8_t, 64> a{};
    std::array<std::uint8_t, 64> b{};
    random.fill(a);
    random.fill(b);
    // Two 64-byte draws from the system source are expected to differ.
    EXPECT_NE(a, b);
    // Filling an empty span is expected to return without throwing.
    random.fill(std::span<std::uint8_t>());

    RandomWorkDeviceAuthorizationSecretIssuer secrets;
    RandomWorkDeviceAuthorizationUserCodeIssuer codes;
    std::set<std::string> seenSecrets;
    std::set<std::string> seenCodes;
    for (int i = 0; i < 32; ++i) {
        seenSecrets.insert(textOf(secrets.issueSecret()));
        seenCodes.insert(codes.issueUserCode().displayValue());
    }
    EXPECT_EQ(seenSecrets.size(), 32u);
    // A code carries 40 bits, eight characters of five bits each, so one chance repeat among 32
    // codes is tolerated, while all 32 secrets must differ.
    EXPECT_GE(seenCodes.size(), 31u);
}

TEST(WorkDeviceAuthorizationIssuing, DigestsAreStableAndFollowTheNormalizedCode) {
    Sha256WorkDeviceAuthorizationSecretDigester secretDigester;
    const auto secret = *WorkDeviceAuthorizationSecret::make("device-secret");
    // The secret digest is the hex SHA-256 of the exact text, so changing the case of one letter
    // changes the digest.
    EXPECT_EQ(secretDigester.digest(secret).rawValue(), Sha256::hexDigest("device-secret"));
    EXPECT_NE(secretDigester.digest(*WorkDeviceAuthorizationSecret::make("device-secreT")), secretDigester.digest(secret));

    Sha256WorkDeviceAuthorizationUserCodeDigester codeDigester;
    // The code digester hashes the normalized form, so "abcd efgh" and "ABCD-EFGH" give the same
    // digest, the one of ABCDEFGH.
    const auto typed = codeDigester.digest(*WorkDeviceAuthorizationUserCode::make("abcd efgh"));
    EXPECT_EQ(typed, codeDigester.digest(*WorkDeviceAuthorizationUserCode::make("ABCD-EFGH")));
    EXPECT_EQ(typed.rawValue(), Sha256::hexDigest("ABCDEFGH"));
    EXPECT_NE(typed, codeDigester.digest(*WorkDeviceAuthorizationUserCode::make("ABCD-EFGJ")));
}
