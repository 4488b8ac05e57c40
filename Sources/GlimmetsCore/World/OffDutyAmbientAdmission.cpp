#include "World/OffDutyAmbientAdmission.h"

#include <memory>
#include <utility>

namespace glimmets {

OffDutyAmbientAdmission& OffDutyAmbientAdmission::shared() {
    // Lives for the whole process: models may give the token back during static teardown.
    static auto* admission = new OffDutyAmbientAdmission();
    return *admission;
}

bool OffDutyAmbientAdmission::acquire(std::string_view owner) {
    std::lock_guard guard(lock_);
    if (!owner_) owner_ = std::string(owner);
    return *owner_ == owner;
}

void OffDutyAmbientAdmission::release(std::string_view owner) {
    std::lock_guard guard(lock_);
    if (owner_ && *owner_ == owner) owner_.reset();
}

std::optional<std::string> OffDutyAmbientAdmission::owner() const {
    std::lock_guard guard(lock_);
    return owner_;
}

namespace {

// One model's claim on the token; gives a held token back when the model lets go of its closures.
class PropAdmissionHold {
public:
    PropAdmissionHold(OffDutyAmbientAdmission& admission, std::string owner)
        : admission_(admission), owner_(std::move(owner)) {}
    ~PropAdmissionHold() { admission_.release(owner_); }
    PropAdmissionHold(const PropAdmissionHold&) = delete;
    PropAdmissionHold& operator=(const PropAdmissionHold&) = delete;

    bool acquire() { return admission_.acquire(owner_); }
    void release() { admission_.release(owner_); }

private:
    OffDutyAmbientAdmission& admission_;
    const std::string owner_;
};

}  // namespace

OffDutyPropAdmission OffDutyPropAdmission::make(std::string_view speciesID, OffDutyAmbientAdmission& admission,
                                                const std::function<Uuid()>& newUuid) {
    OffDutyPropAdmission made;
    made.owner = std::string(speciesID) + "-" + newUuid().uuidString();
    auto hold = std::make_shared<PropAdmissionHold>(admission, made.owner);
    made.requestPropAdmission = [hold] { return hold->acquire(); };
    made.releasePropAdmission = [hold] { hold->release(); };
    return made;
}

}  // namespace glimmets
