#pragma once

#include <exception>
#include <utility>

namespace glimmets {

// How the identity domain's operations fail: the error value of the failing layer, thrown. Callers
// catch the layers they handle (IdentityFailure<SessionLifecycleError>, ...) and let the others pass on
// unchanged, which is what most operations are asked to do with their collaborators' errors.
template <class Error>
class IdentityFailure : public std::exception {
public:
    explicit IdentityFailure(Error error) : error_(std::move(error)) {}
    const Error& error() const noexcept { return error_; }
    const char* what() const noexcept override { return "identity domain failure"; }

private:
    Error error_;
};

template <class Error>
[[noreturn]] void fail(Error error) {
    throw IdentityFailure<Error>(std::move(error));
}

}  // namespace glimmets
