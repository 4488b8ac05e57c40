#pragma once

#include <optional>
#include <string>

namespace glimmets {

// The registration of the application as something that starts when the user logs in.
class LoginItemService {
public:
    enum class Status { notRegistered, enabled };

    struct Error {
        std::string domain;
        long code = 0;
        std::string message;
    };

    virtual ~LoginItemService() = default;

    // Whether this process can be registered at all (it knows the program to start).
    virtual bool isAvailable() const = 0;
    virtual Status status() const = 0;
    // None on success.
    virtual std::optional<Error> registerApplication() = 0;
    virtual std::optional<Error> unregisterApplication() = 0;
};

// Held in memory; a failure can be armed for the next call (tests).
class InMemoryLoginItemService final : public LoginItemService {
public:
    explicit InMemoryLoginItemService(bool available = true) : available_(available) {}

    bool isAvailable() const override { return available_; }
    Status status() const override { return status_; }
    std::optional<Error> registerApplication() override { return change(Status::enabled); }
    std::optional<Error> unregisterApplication() override { return change(Status::notRegistered); }

    void failNextChange(Error error) { nextError_ = std::move(error); }
    int changeCount() const { return changeCount_; }

private:
    std::optional<Error> change(Status to) {
        ++changeCount_;
        if (nextError_) {
            std::optional<Error> error = std::move(nextError_);
            nextError_.reset();
            return error;
        }
        status_ = to;
        return std::nullopt;
    }

    bool available_;
    Status status_ = Status::notRegistered;
    std::optional<Error> nextError_;
    int changeCount_ = 0;
};

}  // namespace glimmets
