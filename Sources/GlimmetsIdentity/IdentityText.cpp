/*
 * Implements the identity text rules with Qt's Unicode support. The token tests decode through
 * tokenScalars, which turns empty or malformed UTF-8 into no value, then apply passesTokenRules to
 * the scalars; the limited form counts grapheme clusters only when the scalar count already
 * exceeds the limit.
 */
#include "IdentityText.h"

#include "Foundation/UnicodeText.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <string>

namespace glimmets {

namespace {

bool isTrimmedWhitespace(char32_t scalar) {
    // U+000A to U+000D and U+0085 are control characters, not separators, so they are listed ahead
    // of the Z-category test.
    if (scalar >= 0x000A && scalar <= 0x000D) return true;
    if (scalar == 0x0085) return true;
    switch (QChar::category(scalar)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return true;
        default: return false;
    }
}

bool isControlOrFormat(char32_t scalar) {
    const auto category = QChar::category(scalar);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

std::optional<std::u32string> tokenScalars(std::string_view text) {
    // Refusing empty text here is what lets passesTokenRules read front() and back() without
    // checking.
    if (text.empty()) return std::nullopt;
    auto scalars = UnicodeText::decodeUtf8(text);
    if (!scalars) return std::nullopt;
    return scalars;
}

bool passesTokenRules(const std::u32string& scalars) {
    if (isTrimmedWhitespace(scalars.front()) || isTrimmedWhitespace(scalars.back())) return false;
    return std::none_of(scalars.begin(), scalars.end(), isControlOrFormat);
}

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

bool IdentityText::passesTokenTest(std::string_view text) {
    const auto scalars = tokenScalars(text);
    return scalars && passesTokenRules(*scalars);
}

bool IdentityText::passesTokenTest(std::string_view text, std::size_t characterLimit) {
    const auto scalars = tokenScalars(text);
    if (!scalars) return false;
    // A text of no more scalars than the limit has no more characters either: only longer ones are counted.
    if (scalars->size() > characterLimit && characterCount(text) > characterLimit) return false;
    return passesTokenRules(*scalars);
}

bool IdentityText::passesCredentialTest(std::string_view text) {
    return passesTokenTest(text, credentialCharacterLimit);
}

std::size_t IdentityText::characterCount(std::string_view text) {
    // Malformed input returns 0 before reaching QString::fromUtf8, which would substitute
    // replacement characters and count them.
    if (!UnicodeText::decodeUtf8(text)) return 0;
    const QString string = toQString(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    // Each boundary after the start closes one cluster: e followed by a combining acute accent
    // yields one boundary past position 0, so a count of 1.
    std::size_t count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool IdentityText::canonicallyEqual(std::string_view a, std::string_view b) {
    // Identical bytes skip normalization; malformed inputs come back unchanged from canonicalForm,
    // so they compare by their raw bytes.
    return a == b || canonicalForm(a) == canonicalForm(b);
}

std::string IdentityText::canonicalForm(std::string_view text) {
    if (!UnicodeText::decodeUtf8(text)) return std::string(text);
    return toQString(text).normalized(QString::NormalizationForm_C).toStdString();
}

std::string IdentityText::lowercased(std::string_view text) { return toQString(text).toLower().toStdString(); }

std::string IdentityText::base64urlEncoded(std::string_view bytes) {
    const auto encoded = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))
                             .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return encoded.toStdString();
}

}  // namespace glimmets
