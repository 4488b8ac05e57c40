#include "Sha256.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>

namespace glimmets::Sha256 {

Digest digest(std::string_view bytes) {
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    Digest out{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(hash.constData()), out.size(), out.begin());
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
