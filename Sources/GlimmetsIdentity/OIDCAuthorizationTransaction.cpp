/*
 * Maps each transaction denial to its text and back through one table, so both directions stay in
 * step.
 */
#include "OIDCAuthorizationTransaction.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

// One row per enumerator, eleven in all; each text is the case name spelled exactly.
constexpr RawValueTable<OIDCTransactionDenial, 11> denials{{
    {OIDCTransactionDenial::stateMismatch, "stateMismatch"},
    {OIDCTransactionDenial::expired, "expired"},
    {OIDCTransactionDenial::replayedState, "replayedState"},
    {OIDCTransactionDenial::replayedCode, "replayedCode"},
    {OIDCTransactionDenial::redirectMismatch, "redirectMismatch"},
    {OIDCTransactionDenial::missingCode, "missingCode"},
    {OIDCTransactionDenial::providerError, "providerError"},
    {OIDCTransactionDenial::connectionNotOIDC, "connectionNotOIDC"},
    {OIDCTransactionDenial::issuerMismatch, "issuerMismatch"},
    {OIDCTransactionDenial::inactiveConnection, "inactiveConnection"},
    {OIDCTransactionDenial::invalidChallengeMaterial, "invalidChallengeMaterial"},
}};

}  // namespace

std::string_view rawValue(OIDCTransactionDenial denial) { return rawValueOf(denials, denial); }

// Matches against the table's texts with letter case significant; any other text, such as
// "Expired", gives none.
std::optional<OIDCTransactionDenial> oidcTransactionDenialFromRawValue(std::string_view text) {
    return caseForRawValue(denials, text);
}

}  // namespace glimmets
