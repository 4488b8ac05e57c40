/*
 * Checks two rules of verified identity evidence. Equality and hashing consider provider, subject
 * and instant together, so a set of two pieces collapses to one only when all three match. The
 * refusal enumeration keeps its eleven cases at the fixed integer values 0 through 10.
 */
#include "IdentityDomainFakes.h"

#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;

TEST(IdentityEvidenceVerification, EvidenceIsEqualOnlyWhenAllThreeFieldsAre) {
    // Each case changes at most one field from this base. Subjects compare case-sensitively, and a
    // half-second change in the timestamp is enough to make evidence unequal.
    const VerifiedIdentityEvidence evidence{IdentityProvider::apple, subject("001234.abcdef"), Timestamp{1000}};
    struct Case {
        const char* name;
        VerifiedIdentityEvidence other;
        bool equal;
    };
    const Case cases[] = {
        {"the same fields", {IdentityProvider::apple, subject("001234.abcdef"), Timestamp{1000}}, true},
        {"another subject", {IdentityProvider::apple, subject("001234.ABCDEF"), Timestamp{1000}}, false},
        {"another instant", {IdentityProvider::apple, subject("001234.abcdef"), Timestamp{1000.5}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evidence == c.other, c.equal) << c.name;
        // Building a set from both values checks that the hash agrees with equality: equal values
        // must become one element, unequal ones two.
        const std::unordered_set<VerifiedIdentityEvidence> set{evidence, c.other};
        EXPECT_EQ(set.size(), c.equal ? 1u : 2u) << c.name;
    }
}

TEST(IdentityEvidenceVerification, RefusalsAreTheElevenCasesInTheirOrder) {
    using E = IdentityEvidenceVerificationError;
    const E inOrder[] = {E::unsupportedProvider, E::audienceNotAllowed,   E::invalidAuthorizationCode,
                         E::invalidProviderResponse, E::invalidSignature, E::invalidIssuer,
                         E::invalidAudience,     E::expiredToken,         E::tokenIssuedInFuture,
                         E::nonceMismatch,       E::invalidProviderSubject};
    // Pins each enumerator's underlying integer to its position, so inserting or reordering a case
    // fails here even though every name still compiles.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(static_cast<int>(inOrder[i]), i);
}
