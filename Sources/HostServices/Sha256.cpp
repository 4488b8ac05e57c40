#include "Sha256.h"

#include <openssl/evp.h>

namespace glimmets::Sha256 {

Digest digest(std::string_view bytes) {
    Digest out{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr);
    return out;
}

std::string toHex(const Digest& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (auto byte : d) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0F]);
    }
    return out;
}

std::string hexDigest(std::string_view bytes) { return toHex(digest(bytes)); }

}  // namespace glimmets::Sha256
