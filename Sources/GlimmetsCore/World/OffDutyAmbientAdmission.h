#pragma once

#include "Foundation/Uuid.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Lets only one off-duty lounger at a time bring out an ambient prop. Any thread: the owner is
// guarded by the token's own lock, held only for the compare and the store.
class OffDutyAmbientAdmission {
public:
    static OffDutyAmbientAdmission& shared();

    OffDutyAmbientAdmission() = default;
    OffDutyAmbientAdmission(const OffDutyAmbientAdmission&) = delete;
    OffDutyAmbientAdmission& operator=(const OffDutyAmbientAdmission&) = delete;

    // Takes a free token; true also for the holder asking again, false while another owner holds it.
    bool acquire(std::string_view owner);
    // Frees the token when the given owner holds it; anyone else's release changes nothing.
    void release(std::string_view owner);
    std::optional<std::string> owner() const;

private:
    mutable std::mutex lock_;
    std::optional<std::string> owner_;
};

// What the factory hands one lounger's model: an owner of its own ("<species id>-<new UUID>") and
// the closures through which the model asks for and gives back the token. The closures share one
// hold; when the last of them is destroyed with its model, a token it still holds is given back, so
// a lounger put away in mid-prop does not keep it for the rest of the process.
struct OffDutyPropAdmission {
    std::string owner;
    std::function<bool()> requestPropAdmission;
    std::function<void()> releasePropAdmission;

    static OffDutyPropAdmission make(std::string_view speciesID,
                                     OffDutyAmbientAdmission& admission = OffDutyAmbientAdmission::shared(),
                                     const std::function<Uuid()>& newUuid = [] { return Uuid::random(); });
};

}  // namespace glimmets
