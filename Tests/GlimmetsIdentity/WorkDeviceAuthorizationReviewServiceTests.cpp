/*
 * Tests that the review service looks up a work-device authorization by identifier alone and
 * reports its status at a given instant, together with the stored label, creation time and expiry.
 * A fake reader returns one set record or throws. An unknown identifier becomes
 * authorizationNotFound, while a reader exception passes through unchanged. A table of cases pins
 * the expiry boundary and shows that denied and exchanged outrank expiry. The last test runs
 * against the in-memory repository and checks that the record is unchanged after review.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceAuthorizationReviewService.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Status = WorkDeviceAuthorizationStatus;

// Requests open at 1000 and expire at 1600, which gives a 600-second window for the boundary cases
// below.
const Timestamp requestedAt{1000};
const Timestamp expiresAt{1600};

// Answers from a set record, or throws instead.
struct FakeReader : WorkDeviceAuthorizationReviewReading {
    std::optional<WorkDeviceAuthorizationRecord> record;
    bool failing = false;
    std::optional<WorkDeviceAuthorizationRecord> authorization(const WorkDeviceAuthorizationID& id) override {
        if (failing) throw std::runtime_error("reader down");
        // Returns the record only for a matching identifier, so an unset record or any other
        // identifier yields nullopt, which the service turns into authorizationNotFound.
        if (record && record->requestID == id) return record;
        return std::nullopt;
    }
};

// Builds a pending request with a fresh identifier and stores the label exactly as given, so the
// tests can check that review returns it untrimmed.
WorkDeviceAuthorizationRecord labelled(std::optional<std::string> label) {
    auto record = pendingWorkDeviceRequest(WorkDeviceAuthorizationID(), requestedAt, expiresAt);
    record.userLabel = std::move(label);
    return record;
}

}  // namespace

TEST(WorkDeviceAuthorizationReviewService, UnknownRequestsAndReaderFailures) {
    auto reader = std::make_shared<FakeReader>();
    const WorkDeviceAuthorizationReviewService service(reader);
    EXPECT_EQ(
        failureOf<WorkDeviceAuthorizationError>([&] { service.review(WorkDeviceAuthorizationID(), requestedAt); }),
        WorkDeviceAuthorizationError::authorizationNotFound);
    // From here on, every lookup throws, and the service must let that exception escape rather
    // than map it to a domain error.
    reader->failing = true;
    EXPECT_THROW(
        {
            try {
                service.review(WorkDeviceAuthorizationID(), requestedAt);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "reader down");
                // Rethrows so that EXPECT_THROW still sees the runtime_error, after the inner
                // check has confirmed that it is the reader's own message.
                throw;
            }
        },
        std::runtime_error);
}

TEST(WorkDeviceAuthorizationReviewService, ReportsTheEffectiveStatusAtTheInstant) {
    struct Case {
        std::string name;
        std::function<void(WorkDeviceAuthorizationRecord&)> arrange;
        Timestamp at;
        Status status;
    };
    // Expiry is exclusive: at 1599 the request is pending and at 1600 it is expired. Denied is
    // checked at 1600 and exchanged at 1700 to show that those states win over expiry. Approved is
    // checked at 1002, after its approval at 1001.
    const std::vector<Case> cases = {
        {"pending a second before expiry", [](auto&) {}, expiresAt.advanced(-1), Status::pending},
        {"expired at expiry", [](auto&) {}, expiresAt, Status::expired},
        {"expired after expiry", [](auto&) {}, expiresAt.advanced(100), Status::expired},
        {"denied", [](auto& r) { r.deniedAt = requestedAt.advanced(1); }, expiresAt, Status::denied},
        {"approved",
         [](auto& r) {
             r.approvedAccountID = AccountID();
             r.approvedAt = requestedAt.advanced(1);
             r.approvalGeneration = 0;
         },
         requestedAt.advanced(2), Status::approved},
        {"exchanged after expiry",
         [](auto& r) {
             r.approvedAccountID = AccountID();
             r.approvedAt = requestedAt.advanced(1);
             r.approvalGeneration = 0;
             r.exchangedAt = requestedAt.advanced(2);
         },
         expiresAt.advanced(100), Status::exchanged},
    };
    for (const auto& c : cases) {
        auto reader = std::make_shared<FakeReader>();
        // The padded label must come back untouched, so review does not normalize labels.
        reader->record = labelled("  Build box ");
        // Arrange edits the reader's own record before the service is built, and the requestID
        // stays the one the service is asked for.
        c.arrange(*reader->record);
        const WorkDeviceAuthorizationReviewService service(reader);
        const auto context = service.review(reader->record->requestID, c.at);
        EXPECT_EQ(context.status, c.status) << c.name;
        EXPECT_EQ(context.requestID, reader->record->requestID) << c.name;
        EXPECT_EQ(context.userLabel, "  Build box ") << c.name;
        EXPECT_EQ(context.requestedAt, requestedAt) << c.name;
        EXPECT_EQ(context.expiresAt, expiresAt) << c.name;
    }
}

TEST(WorkDeviceAuthorizationReviewService, ReadsTheInMemoryRepositoryByIdentifierAlone) {
    auto repository = std::make_shared<InMemoryWorkDeviceAuthorizationRepository>();
    const auto record = labelled(std::nullopt);
    repository->insert(record);
    const WorkDeviceAuthorizationReviewService service(repository);
    const auto context = service.review(record.requestID, requestedAt);
    EXPECT_EQ(context.userLabel, std::nullopt);
    EXPECT_EQ(context.status, Status::pending);
    // The repository still holds an equal record, so reviewing it changed nothing.
    EXPECT_EQ(*repository->authorization(record.requestID), record);
}
