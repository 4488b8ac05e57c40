/*
 * Exercises WorkDeviceAuthorizationHTTPRemote against a loopback identity server that replays
 * queued answers and records each request. For create, status, exchange and cancel, the tests
 * check the method, path, body and client-set headers sent, and how each answer field is
 * validated. The fixture builds a fresh remote per call from the server's base URL plus an
 * optional path suffix. It wraps each callback-style call in await, so a test reads the result as
 * a return value. The tests expect answers to be served in the order they were enqueued, so each
 * one enqueues one answer per call in call order and reads requests by index. The last test swaps
 * in FakeHttpClient to produce answers and errors that an HTTP server cannot.
 */
#include "WorkDeviceAuthorizationHTTPRemote.h"

#include "FakeHttpClient.h"
#include "IdentityFailure.h"
#include "IdentityHTTPTestSupport.h"
#include "WorkDeviceAuthorizationTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Error = WorkDeviceAuthorizationClientError;
using Kind = Error::Kind;
using Json = nlohmann::json;
using Headers = std::vector<std::pair<std::string, std::string>>;

// The request ID as it appears in paths, in lowercase, although workDeviceRequestUuid is written
// in uppercase. Status, exchange and cancel paths must all start with it.
constexpr const char* requestPath = "/v1/device-authorizations/abcdef01-2345-4678-89ab-cdef01234567";

// A create answer that passes every check. The lowercase user code lets the tests see it
// normalized to uppercase, and its whole-second expiry parses to the same timestamp the fixture's
// authorization uses.
Json createBody() {
    return {{"requestID", workDeviceRequestUuid},
            {"deviceSecret", "device-secret-1"},
            {"userCode", "abcd-efgh"},
            {"approvalURL", "https://identity.example.com/approve/ABCDEFGH"},
            {"expiresAt", "2026-03-01T08:15:00Z"},
            {"pollAfterSeconds", 7}};
}

// The status result holds only the enum value, yet a missing pollAfterSeconds still fails
// decoding, so the extra fields must stay present.
Json statusBody(const std::string& status) {
    return {{"status", status}, {"expiresAt", "2026-03-01T08:15:00.250Z"}, {"pollAfterSeconds", 9}};
}

// clientClass must be exactly work_device, and the half-second expiry checks that fractions
// survive parsing.
Json exchangeBody() {
    return {{"sessionID", sessionUuid},
            {"credential", "work-credential-1"},
            {"expiresAt", "2026-04-01T08:15:00.5Z"},
            {"clientClass", "work_device"}};
}

class WorkDeviceAuthorizationHTTPRemoteTest : public ::testing::Test {
protected:
    LoopbackIdentityService service;
    // Every status, exchange and cancel call sends this authorization, so their requests carry its
    // ID in the path and its secret in the authorization header.
    ClientWorkDeviceAuthorization authorization = workDeviceAuthorization(Timestamp{1772352900.0});

    // The suffix is appended to the server's base URL, so a slash-padded suffix shows that
    // trailing slashes are dropped before endpoint paths are joined.
    WorkDeviceAuthorizationHTTPRemote remote(const std::string& suffix = "") {
        return WorkDeviceAuthorizationHTTPRemote(service.baseURL(suffix), service.http);
    }

    // Each helper takes the remote by value and turns its completion callback into a returned
    // optional; tests assert it is engaged before reading it.
    std::optional<AuthClientResult<ClientWorkDeviceAuthorization>> create(WorkDeviceAuthorizationHTTPRemote target,
                                                                         std::optional<std::string> label = std::nullopt) {
        return await<AuthClientResult<ClientWorkDeviceAuthorization>>(
            [&](auto done) { target.create(label, std::move(done)); });
    }
    std::optional<AuthClientResult<WorkDeviceAuthorizationStatus>> status(WorkDeviceAuthorizationHTTPRemote target) {
        return await<AuthClientResult<WorkDeviceAuthorizationStatus>>(
            [&](auto done) { target.status(authorization, std::move(done)); });
    }
    std::optional<AuthClientResult<ClientWorkDeviceSession>> exchange(WorkDeviceAuthorizationHTTPRemote target) {
        return await<AuthClientResult<ClientWorkDeviceSession>>(
            [&](auto done) { target.exchange(authorization, std::move(done)); });
    }
    std::optional<AuthClientOutcome> cancel(WorkDeviceAuthorizationHTTPRemote target) {
        return await<AuthClientOutcome>([&](auto done) { target.cancel(authorization, std::move(done)); });
    }
};

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, RefusesABaseThatCouldCarryTheSecretInTheClear) {
    // Without a scheme it is no URL at all, so it never reaches the remote.
    EXPECT_FALSE(Url::parse("identity.example.com"));
    // Plain http is refused even for a private address with a port, and a non-http scheme is
    // refused too; each must make the constructor throw IdentityFailure carrying invalidBaseURL.
    for (const char* base : {"http://identity.example.com", "ftp://identity.example.com", "http://192.168.1.10:8080"}) {
        const auto url = Url::parse(base);
        ASSERT_TRUE(url) << base;
        try {
            WorkDeviceAuthorizationHTTPRemote(*url, service.http);
            ADD_FAILURE() << base << " was accepted";
        } catch (const IdentityFailure<Error>& failure) {
            EXPECT_EQ(failure.error(), Error::of(Kind::invalidBaseURL)) << base;
        }
    }
    // An accepted https base keeps its path but loses its trailing slashes.
    EXPECT_EQ(WorkDeviceAuthorizationHTTPRemote(*Url::parse("https://identity.example.com/api//"), service.http)
                  .baseURL()
                  .absoluteString(),
              "https://identity.example.com/api");
    // Construction alone sends nothing, whether the base is accepted or refused.
    EXPECT_TRUE(service.server.requests().empty());
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, CreatePostsTheLabelOrAnEmptyObjectAndKeepsTheNormalizedCode) {
    service.server.enqueue(200, createBody().dump());
    service.server.enqueue(200, createBody().dump());

    // With suffix "/api///" the request path comes out as "/api/v1/device-authorizations", with
    // exactly one slash at the join.
    const auto unlabelled = create(remote("/api///"));
    const auto labelled = create(remote(), "Work computer");

    ASSERT_EQ(service.server.requests().size(), 2u);
    const auto& first = service.server.requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/api/v1/device-authorizations");
    // With no label the body is an empty JSON object, not an empty body or a null label.
    EXPECT_EQ(first.body, "{}");
    EXPECT_EQ(clientSetHeaders(first), (Headers{{"content-type", "application/json"}})) << "no secret exists yet";
    EXPECT_EQ(service.server.requests()[1].body, R"({"label":"Work computer"})");
    ASSERT_TRUE(unlabelled && std::holds_alternative<ClientWorkDeviceAuthorization>(*unlabelled));
    ASSERT_TRUE(labelled && std::holds_alternative<ClientWorkDeviceAuthorization>(*labelled));
    const auto& created = std::get<ClientWorkDeviceAuthorization>(*unlabelled);
    EXPECT_EQ(created.requestID.description(), "abcdef01-2345-4678-89ab-cdef01234567");
    // The user code was sent in lowercase and is kept in its uppercase display form.
    EXPECT_EQ(created.userCode.displayValue(), "ABCD-EFGH");
    EXPECT_EQ(created.secret.withValue([](std::string_view text) { return std::string(text); }), "device-secret-1");
    EXPECT_EQ(created.approvalURL.absoluteString(), "https://identity.example.com/approve/ABCDEFGH");
    EXPECT_EQ(created.expiresAt.secondsSince1970, 1772352900.0);
    EXPECT_EQ(created.pollAfterSeconds, 7);
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, CreateChecksEveryFieldOfTheAnswer) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::optional<Error> expected;
    };
    // Type errors, missing fields and unparseable values fail decoding. A well-typed value that
    // breaks a rule is an invalid payload: an interval below 5, a look-alike letter in the user
    // code, leading whitespace in the secret, or an approval link that does not parse. Only the
    // first two cases are accepted.
    const Case cases[] = {
        {"interval 5", [](Json& body) { body["pollAfterSeconds"] = 5; }, std::nullopt},
        {"fractional expiry", [](Json& body) { body["expiresAt"] = "2026-03-01T08:15:00.125Z"; }, std::nullopt},
        {"interval 4", [](Json& body) { body["pollAfterSeconds"] = 4; }, Error::of(Kind::invalidPayload)},
        {"code with a look-alike", [](Json& body) { body["userCode"] = "ABCD-EFGO"; }, Error::of(Kind::invalidPayload)},
        {"padded secret", [](Json& body) { body["deviceSecret"] = " secret"; }, Error::of(Kind::invalidPayload)},
        {"not a link", [](Json& body) { body["approvalURL"] = "::"; }, Error::of(Kind::invalidPayload)},
        {"interval as text", [](Json& body) { body["pollAfterSeconds"] = "7"; }, Error::of(Kind::decodingFailed)},
        {"no interval", [](Json& body) { body.erase("pollAfterSeconds"); }, Error::of(Kind::decodingFailed)},
        {"bad date", [](Json& body) { body["expiresAt"] = "tomorrow"; }, Error::of(Kind::decodingFailed)},
        {"bad request id", [](Json& body) { body["requestID"] = "abc"; }, Error::of(Kind::decodingFailed)},
    };
    for (const auto& testCase : cases) {
        // Each case starts from a fresh valid body, so only one field differs from a passing
        // answer.
        Json body = createBody();
        testCase.change(body);
        service.server.enqueue(200, body.dump());
        const auto result = create(remote());
        ASSERT_TRUE(result) << testCase.name;
        EXPECT_EQ(errorOf<Error>(result), testCase.expected) << testCase.name;
        if (!testCase.expected) {
            EXPECT_TRUE(std::holds_alternative<ClientWorkDeviceAuthorization>(*result)) << testCase.name;
        }
    }
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, StatusSendsTheSecretOnlyInItsHeaderAndReadsTheExactStatus) {
    service.server.enqueue(200, statusBody("approved").dump());
    // The status text is matched case-sensitively, so "Pending" is an invalid payload rather than
    // the pending state.
    service.server.enqueue(200, statusBody("Pending").dump());
    // A valid status without pollAfterSeconds still fails decoding.
    Json noInterval = statusBody("pending");
    noInterval.erase("pollAfterSeconds");
    service.server.enqueue(200, noInterval.dump());

    const auto approved = status(remote());
    EXPECT_EQ(errorOf<Error>(status(remote())), Error::of(Kind::invalidPayload));
    EXPECT_EQ(errorOf<Error>(status(remote())), Error::of(Kind::decodingFailed));

    ASSERT_TRUE(approved && std::holds_alternative<WorkDeviceAuthorizationStatus>(*approved));
    EXPECT_EQ(std::get<WorkDeviceAuthorizationStatus>(*approved), WorkDeviceAuthorizationStatus::approved);
    const auto& request = service.server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, requestPath);
    EXPECT_EQ(request.body, "");
    // A GET sets no content-type; the secret travels only as the DeviceAuthorization credential,
    // never in the path or body.
    EXPECT_EQ(clientSetHeaders(request), (Headers{{"authorization", "DeviceAuthorization device-secret-1"}}));
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, ARateLimitedStatusAdvisesAtLeastFiveSeconds) {
    struct Case {
        std::optional<std::string> retryAfter;
        std::int64_t seconds;
    };
    // Traced: "30" gives 30 and "+40" gives 40. "2" parses but is raised to the floor of 5. A
    // negative, empty, spaced, double-signed, date-form or overflowing value, or no header at all,
    // falls back to 5.
    const Case cases[] = {{std::nullopt, 5}, {"2", 5},  {"30", 30},  {"+40", 40},   {"-3", 5},
                          {"", 5},           {"1 0", 5}, {"+-7", 5}, {"Wed, 21 Oct 2026 07:28:00 GMT", 5},
                          {"99999999999999999999", 5}};
    for (const auto& testCase : cases) {
        LoopbackHttpServer::Answer answer;
        answer.status = 429;
        if (testCase.retryAfter) answer.headers.emplace_back("retry-after", *testCase.retryAfter);
        service.server.enqueue(answer);
        EXPECT_EQ(errorOf<Error>(status(remote())), Error::rateLimited(testCase.seconds))
            << testCase.retryAfter.value_or("(none)");
    }
    // The same 429 on exchange is only an HTTP status error.
    service.server.enqueue(429, "");
    EXPECT_EQ(errorOf<Error>(exchange(remote())), Error::httpStatus(429)) << "only the status call is rate-limited";
    // A 503 is a plain status error rather than a rate limit, even with a valid status body.
    service.server.enqueue(503, statusBody("pending").dump());
    EXPECT_EQ(errorOf<Error>(status(remote())), Error::httpStatus(503));
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, ExchangeTakesOnlyAWorkDeviceSessionWithAnAcceptableCredential) {
    service.server.enqueue(200, exchangeBody().dump());
    Json hyphen = exchangeBody();
    // A hyphen instead of the underscore is refused, so the client class match is exact.
    hyphen["clientClass"] = "work-device";
    service.server.enqueue(200, hyphen.dump());
    Json blank = exchangeBody();
    // An empty credential is present and a string, so it is an invalid payload rather than a
    // decoding failure.
    blank["credential"] = "";
    service.server.enqueue(200, blank.dump());

    const auto exchanged = exchange(remote());
    EXPECT_EQ(errorOf<Error>(exchange(remote())), Error::of(Kind::invalidPayload));
    EXPECT_EQ(errorOf<Error>(exchange(remote())), Error::of(Kind::invalidPayload));

    ASSERT_TRUE(exchanged && std::holds_alternative<ClientWorkDeviceSession>(*exchanged));
    const auto& session = std::get<ClientWorkDeviceSession>(*exchanged);
    EXPECT_EQ(session.sessionID.rawValue(), *Uuid::parse(sessionUuid));
    EXPECT_EQ(credentialText(session.credential), "work-credential-1");
    // The half second from the answer's expiry is kept.
    EXPECT_EQ(session.expiresAt.secondsSince1970, 1775031300.5);
    const auto& request = service.server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, std::string(requestPath) + "/exchange");
    EXPECT_EQ(request.body, "{}");
    // Unlike status, exchange posts "{}", so it also sets content-type, after the authorization
    // header.
    EXPECT_EQ(clientSetHeaders(request), (Headers{{"authorization", "DeviceAuthorization device-secret-1"},
                                                  {"content-type", "application/json"}}));
}

TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, CancelIgnoresItsBodyButNotItsStatus) {
    service.server.enqueue(204, "");
    // A 2xx answer counts as success whatever its body, here text that is not JSON.
    service.server.enqueue(200, "not json");
    service.server.enqueue(404, "");

    const auto noContent = cancel(remote());
    const auto anyBody = cancel(remote());
    const auto notFound = cancel(remote());

    ASSERT_TRUE(noContent && anyBody && notFound);
    // An outcome holding no failure means the cancel succeeded.
    EXPECT_FALSE(*noContent);
    EXPECT_FALSE(*anyBody);
    ASSERT_TRUE(*notFound);
    // A non-2xx status fails with its code even though the body is empty.
    EXPECT_EQ((*notFound)->as<Error>(), Error::httpStatus(404));
    const auto& request = service.server.requests().front();
    EXPECT_EQ(request.path, std::string(requestPath) + "/cancel");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(clientSetHeaders(request), (Headers{{"authorization", "DeviceAuthorization device-secret-1"},
                                                  {"content-type", "application/json"}}));
}

// A non-HTTP answer cannot come from a loopback HTTP server: it comes from the fake transport, which also
// shows the time-out.
TEST_F(WorkDeviceAuthorizationHTTPRemoteTest, EveryRequestWaitsSixtySecondsAndANonHTTPAnswerIsInvalid) {
    const auto fake = std::make_shared<FakeHttpClient>();
    // A response with no status code is invalidResponse even though its body is a valid status.
    fake->enqueue(HttpResponse{std::nullopt, statusBody("pending").dump()});
    fake->enqueue(HttpTransportError(HttpTransportError::Kind::timedOut, "timed out"));
    const WorkDeviceAuthorizationHTTPRemote target(*Url::parse("https://identity.example.com"), fake);

    EXPECT_EQ(errorOf<Error>(status(target)), Error::of(Kind::invalidResponse));
    const auto timedOut = status(target);
    ASSERT_TRUE(timedOut && std::holds_alternative<AuthClientFailure>(*timedOut));
    // transportErrorOf finds the HttpTransportError inside the failure, so the timeout is not
    // turned into a client error kind.
    const auto transport = transportErrorOf(std::get<AuthClientFailure>(*timedOut));
    ASSERT_TRUE(transport) << "the transport's own error passes through";
    EXPECT_EQ(transport->kind(), HttpTransportError::Kind::timedOut);
    ASSERT_EQ(fake->requests().size(), 2u);
    // The remote itself sets a sixty-second timeout on the request.
    EXPECT_EQ(fake->requests()[0].timeout, std::chrono::seconds(60));
    // With a base that has no path, the full URL is the base followed directly by the request
    // path.
    EXPECT_EQ(fake->requests()[0].url, std::string("https://identity.example.com") + requestPath);
}

}  // namespace
}  // namespace glimmets
