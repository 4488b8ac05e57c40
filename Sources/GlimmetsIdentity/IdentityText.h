#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glimmets {

// The Unicode rules of the identity feature's opaque texts. Texts are UTF-8; malformed UTF-8 never passes.
namespace IdentityText {

// Most user-perceived characters (extended grapheme clusters) a session credential may have.
inline constexpr std::size_t credentialCharacterLimit = 1024;

// Non-empty, no white space or line break at either end (general category Z, U+000A to U+000D,
// U+0085), and no control or format character anywhere (general categories Cc and Cf). No length limit.
bool passesTokenTest(std::string_view text);
// The token test with at most `characterLimit` user-perceived characters.
bool passesTokenTest(std::string_view text, std::size_t characterLimit);
// The token test with at most credentialCharacterLimit user-perceived characters.
bool passesCredentialTest(std::string_view text);

// User-perceived characters (extended grapheme clusters); 0 for malformed UTF-8.
std::size_t characterCount(std::string_view text);

// Whether the texts are canonically equivalent (equal in their NFC forms).
bool canonicallyEqual(std::string_view a, std::string_view b);
// The canonically composed (NFC) form; malformed UTF-8 is returned unchanged, so it never meets a valid text.
std::string canonicalForm(std::string_view text);

// The full Unicode lower-case mapping; malformed sequences become U+FFFD.
std::string lowercased(std::string_view text);

// The bytes in the URL-safe Base64 alphabet ("-" and "_" for "+" and "/") without "=" padding.
std::string base64urlEncoded(std::string_view bytes);

}  // namespace IdentityText

}  // namespace glimmets
