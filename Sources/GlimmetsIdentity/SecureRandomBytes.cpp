#include "SecureRandomBytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include <sys/random.h>

namespace glimmets {

namespace {

void fillFromUrandom(std::span<std::uint8_t> bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("/dev/urandom", "rbe"), &std::fclose);
    if (!file) throw std::system_error(errno, std::generic_category(), "/dev/urandom");
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        throw std::system_error(EIO, std::generic_category(), "/dev/urandom");
    }
}

}  // namespace

void SystemSecureRandomBytes::fill(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSYS) return fillFromUrandom(bytes.subspan(done));
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace glimmets
