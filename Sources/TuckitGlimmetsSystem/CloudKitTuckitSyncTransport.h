#pragma once

#include "CloudSyncDefaultEnvironment.h"
#include "Sync/TuckitSyncTransport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

// The companion record as the one record "current" in the private cloud database, where the companion
// app reads and writes it too. Each field of the record is a field of its own. A stored record that
// lacks a required number, or that the validator refuses, reads as no record (the next save overwrites
// it). The database's "no such record" reads as absent; every other database error, "changed since
// read" included, is passed on as it is: there is no retry here. Keeps no cache.
class CloudKitTuckitSyncTransport final : public TuckitSyncTransport {
public:
    static constexpr std::string_view enableInfoKey = CloudSyncDefaultEnvironment::enableCloudKitKey;
    using DefaultEnvironment = CloudSyncDefaultEnvironment;

    // This transport over the private database when cloud sync is on (the same tests as the achievement
    // transport's), otherwise the null transport.
    static std::unique_ptr<TuckitSyncTransport> makeDefault(
        const DefaultEnvironment& environment = DefaultEnvironment::current());

    // `now` (seconds since 1970) is what fetched records are validated against; the system time by default.
    explicit CloudKitTuckitSyncTransport(std::shared_ptr<CloudRecordDatabase> database,
                                         std::function<double()> now = {});

    std::optional<TuckitSyncRecord> fetch() override;
    // Fetches the stored record and writes every field into it (a new record when there is none), then
    // saves it on the condition that nobody changed it since.
    void save(const TuckitSyncRecord& record) override;

private:
    std::optional<TuckitSyncRecord> decode(const CloudRecord& record) const;
    static void encode(const TuckitSyncRecord& record, CloudRecord& into);

    std::shared_ptr<CloudRecordDatabase> database_;
    std::function<double()> now_;
};

}  // namespace glimmets
