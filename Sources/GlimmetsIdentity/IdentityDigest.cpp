/*
 * Decides the stored form of a digest text. It rejects empty or non-UTF-8 input, text over the
 * character limit, and any scalar that is not a letter, mark or digit, then lower-cases what is
 * left.
 */
#include "IdentityDigest.h"

#include "IdentityText.h"

#include "Foundation/UnicodeText.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace glimmets {

namespace {

bool isLetterMarkOrDigit(char32_t scalar) {
    switch (QChar::category(scalar)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other: return true;
        default: return false;
    }
}

}  // namespace

std::optional<std::string> IdentityDigestText::storedForm(std::string_view rawValue) {
    if (rawValue.empty()) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(rawValue);
    if (!scalars) return std::nullopt;
    // The scalar count is a cheap bound: characters never outnumber scalars, so only text with
    // more than characterLimit scalars needs the costlier character count. For example, 300
    // scalars forming 200 characters pass.
    if (scalars->size() > characterLimit && IdentityText::characterCount(rawValue) > characterLimit) return std::nullopt;
    // Letters, marks and digits only, which also rules out white space at either end.
    if (!std::all_of(scalars->begin(), scalars->end(), isLetterMarkOrDigit)) return std::nullopt;
    return IdentityText::lowercased(rawValue);
}

}  // namespace glimmets
