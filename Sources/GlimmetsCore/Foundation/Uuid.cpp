/*
 * Makes, parses and prints 16-byte identifiers. Both random overloads share one path: the system
 * one draws bytes from a per-thread 64-bit Mersenne Twister and hands them to the byte-source
 * overload, which stamps the version and variant bits. parse and the two printers use the same
 * 8-4-4-4-12 layout, so parsing either printed form gives back the same bytes.
 */
#include "Uuid.h"

#include <cctype>
#include <random>

namespace glimmets {

Uuid Uuid::random() {
    // thread_local gives each thread its own engine, seeded once by combining two device draws
    // into 64 bits, so threads never share generator state.
    static thread_local std::random_device device;
    static thread_local std::mt19937_64 engine{(static_cast<std::uint64_t>(device()) << 32) ^ device()};
    std::uniform_int_distribution<int> dist(0, 255);
    return random([&] { return static_cast<std::uint8_t>(dist(engine)); });
}

Uuid Uuid::random(const std::function<std::uint8_t()>& nextByte) {
    Bytes b{};
    for (auto& byte : b) byte = nextByte();
    // The high nibble of byte 6 becomes 4, and the top two bits of byte 8 become 10. Starting from
    // 0xFF, the two bytes become 0x4F and 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return Uuid(b);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes b{};
    std::size_t byteIndex = 0;
    int pending = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Hyphens must stand at 8, 13, 18 and 23. The other 32 characters must be hex digits,
        // paired high nibble first, so exactly 16 bytes are written.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return std::nullopt;
            continue;
        }
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return std::nullopt;
        if (pending < 0) {
            pending = v;
        } else {
            b[byteIndex++] = static_cast<std::uint8_t>((pending << 4) | v);
            pending = -1;
        }
    }
    return Uuid(b);
}

namespace {
std::string format(const Uuid::Bytes& b, const char* digits) {
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // A hyphen goes before bytes 4, 6, 8 and 10, which gives the 8-4-4-4-12 groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[b[i] >> 4]);
        out.push_back(digits[b[i] & 0x0F]);
    }
    return out;
}
}  // namespace

std::string Uuid::uuidString() const { return format(bytes_, "0123456789ABCDEF"); }
std::string Uuid::lowercaseString() const { return format(bytes_, "0123456789abcdef"); }

bool Uuid::isNil() const {
    for (auto byte : bytes_) {
        if (byte != 0) return false;
    }
    return true;
}

}  // namespace glimmets

std::size_t std::hash<glimmets::Uuid>::operator()(const glimmets::Uuid& u) const noexcept {
    // Each byte is xored in and the value is then multiplied, so every byte and its position
    // change the hash.
    std::size_t h = 1469598103934665603ull;
    for (auto byte : u.bytes()) h = (h ^ byte) * 1099511628211ull;
    return h;
}
