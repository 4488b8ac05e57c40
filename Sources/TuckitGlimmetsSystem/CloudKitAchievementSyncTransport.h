#pragma once

#include "CloudSyncDefaultEnvironment.h"
#include "Sync/AchievementSyncTransport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The achievement snapshot as the one record "snapshot" of type "AchievementSync" in the private cloud
// database: the payload codec's JSON text in the string field "payload", guarded by the record's change
// tag. Any other field a record carries survives a save. Holds nothing but the database and decides
// nothing about merging. The database reports "no such record" (read as absent) and "changed since read"
// (read as a conflict); every other database error is passed on as it is. Never produces `cancelled`.
class CloudKitAchievementSyncTransport final : public AchievementSyncTransport {
public:
    static constexpr std::string_view recordType = "AchievementSync";
    static constexpr std::string_view recordName = "snapshot";
    static constexpr std::string_view payloadKey = "payload";
    static constexpr std::string_view enableCloudKitKey = CloudSyncDefaultEnvironment::enableCloudKitKey;
    using DefaultEnvironment = CloudSyncDefaultEnvironment;

    // This transport over the private database only when, tested in this order, the information entry is
    // the Boolean true, the bundle identifier is not empty, the program is packaged, and a database is
    // offered; otherwise the null transport, and the database is never opened.
    static std::unique_ptr<AchievementSyncTransport> makeDefault(
        const DefaultEnvironment& environment = DefaultEnvironment::current());

    explicit CloudKitAchievementSyncTransport(std::shared_ptr<CloudRecordDatabase> database);

    std::optional<AchievementSyncRemotePayload> fetch() override;
    AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                      const std::optional<std::string>& expectedChangeTag) override;

private:
    // The stored record to change in place, or a new one; fails when the stored tag is not the expected one.
    CloudRecord recordForSave(const std::string& name, const std::optional<std::string>& expectedChangeTag) const;
    // Every way a record fails to read is `malformed`.
    static AchievementSyncRemotePayload payload(const CloudRecord& record);

    std::shared_ptr<CloudRecordDatabase> database_;
};

}  // namespace glimmets
