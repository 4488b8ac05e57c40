#pragma once

#include "IdentityFailure.h"

#include <exception>
#include <optional>
#include <utility>
#include <variant>

namespace glimmets {

// A failure of an account operation, passed on unchanged from the layer where it happened: that layer's
// error value thrown as IdentityFailure<Error> (the store's, a remote's, the challenge rules'), or a
// transport's own exception. Callers look for the layers they handle and treat the rest as one failure.
class AuthClientFailure {
public:
    explicit AuthClientFailure(std::exception_ptr exception) : exception_(std::move(exception)) {}

    template <class Error>
    static AuthClientFailure of(Error error) {
        return AuthClientFailure(std::make_exception_ptr(IdentityFailure<Error>(std::move(error))));
    }

    // The error value when the failure came from that layer; none otherwise.
    template <class Error>
    std::optional<Error> as() const {
        if (!exception_) return std::nullopt;
        try {
            std::rethrow_exception(exception_);
        } catch (const IdentityFailure<Error>& failure) {
            return failure.error();
        } catch (...) {
            return std::nullopt;
        }
    }

    const std::exception_ptr& exception() const { return exception_; }

private:
    std::exception_ptr exception_;
};

// The value of an asynchronous account operation, or its failure.
template <class Value>
using AuthClientResult = std::variant<Value, AuthClientFailure>;

// None on success.
using AuthClientOutcome = std::optional<AuthClientFailure>;

}  // namespace glimmets
