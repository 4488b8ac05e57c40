/*
 * Drives IdentitySessionHTTPRemote's me call against a loopback HTTP service and checks both the
 * request it sends and how each reply becomes a result. Each test enqueues canned replies on the
 * fixture's server. The fixture helper then builds a remote over the service's base URL and waits
 * for its single completion. The tests cover the exact path and headers, how statuses split into
 * refused-credential and plain status errors, and how strictly the body is decoded. They also
 * check that the constructor throws invalidBaseURL for a plain http, non-web or hostless base.
 */
#include "IdentitySessionHTTPRemote.h"

#include "IdentityFailure.h"
#include "IdentityHTTPTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Json = nlohmann::json;

// A reply body with every field the decoder reads; tests mutate a copy of it to build each bad
// case.
Json meBody() {
    return {{"sessionID", sessionUuid}, {"clientClass", "work_device"}, {"expiresAt", "2026-03-01T08:15:00Z"}};
}

class IdentitySessionHTTPRemoteTest : public ::testing::Test {
protected:
    using Error = IdentitySessionHTTPRemoteError;
    using Kind = Error::Kind;

    LoopbackIdentityService service;

    // Builds a new remote on every call, so each request can use a different base suffix; an empty
    // optional means no completion arrived within the wait.
    std::optional<AuthClientResult<ClientSessionIdentity>> me(const std::string& suffix = "") {
        const IdentitySessionHTTPRemote remote(service.baseURL(suffix), service.http);
        return await<AuthClientResult<ClientSessionIdentity>>(
            [&](auto done) { remote.me(credential("work-credential"), std::move(done)); });
    }
};

TEST_F(IdentitySessionHTTPRemoteTest, AsksMeDirectlyBelowTheBaseWithTheBearerOnly) {
    service.server.enqueue(200, meBody().dump());

    // The base ends in two slashes, yet the expected path is /root/me, so trailing slashes
    // collapse rather than producing an empty segment before me.
    const auto result = me("/root//");

    const auto& request = service.onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/root/me");
    EXPECT_EQ(request.body, "");
    // Exactly one header pair is expected: the authorization bearer built from the credential
    // text, with nothing else set by the client.
    EXPECT_EQ(clientSetHeaders(request),
              (std::vector<std::pair<std::string, std::string>>{{"authorization", "Bearer work-credential"}}));
    ASSERT_TRUE(result && std::holds_alternative<ClientSessionIdentity>(*result));
    // The expiry text becomes seconds since 1970 in the Timestamp, and the wire class work_device
    // becomes SessionClientClass::workDevice.
    EXPECT_EQ(std::get<ClientSessionIdentity>(*result),
              (ClientSessionIdentity{SessionID(*Uuid::parse(sessionUuid)), SessionClientClass::workDevice, {1772352900.0}}));
}

TEST_F(IdentitySessionHTTPRemoteTest, TellsARefusedCredentialFromOtherFailures) {
    // 401 and 403 both count as a refused credential; every other status, including 300, becomes
    // an httpStatus error carrying its code, even though the body is a valid identity.
    const std::pair<int, Error> cases[] = {
        {401, Error::of(Kind::unauthorized)}, {403, Error::of(Kind::unauthorized)}, {404, Error::httpStatus(404)},
        {429, Error::httpStatus(429)},        {500, Error::httpStatus(500)},        {300, Error::httpStatus(300)},
    };
    for (const auto& [status, expected] : cases) {
        service.server.enqueue(status, meBody().dump());
        // Streaming the status names the row that failed.
        EXPECT_EQ(errorOf<Error>(me()), expected) << status;
    }
}

TEST_F(IdentitySessionHTTPRemoteTest, ReadsTheClientClassByItsExactWireValue) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::optional<Error> expected;
    };
    // Each row changes one thing in a valid body. A misspelled or wrongly cased class is an
    // invalidPayload, a missing field or a non-object body fails earlier as decodingFailed, and a
    // lower-case session id is accepted.
    const Case cases[] = {
        {"personal", [](Json& body) { body["clientClass"] = "personal_device"; }, std::nullopt},
        {"lower-case id", [](Json& body) { body["sessionID"] = "aaaaaaaa-0000-4000-8000-000000000001"; }, std::nullopt},
        {"case name", [](Json& body) { body["clientClass"] = "workDevice"; }, Error::of(Kind::invalidPayload)},
        {"capitals", [](Json& body) { body["clientClass"] = "WORK_DEVICE"; }, Error::of(Kind::invalidPayload)},
        {"no expiry", [](Json& body) { body.erase("expiresAt"); }, Error::of(Kind::decodingFailed)},
        {"not an object", [](Json& body) { body = Json::array(); }, Error::of(Kind::decodingFailed)},
    };
    for (const auto& testCase : cases) {
        Json body = meBody();
        testCase.change(body);
        service.server.enqueue(200, body.dump());
        const auto result = me();
        // An empty result would mean no completion; asserting first keeps the error comparison
        // meaningful.
        ASSERT_TRUE(result) << testCase.name;
        EXPECT_EQ(errorOf<Error>(result), testCase.expected) << testCase.name;
    }
    // Enqueued after the loop, so this reply is the next one the following me call consumes.
    service.server.enqueue(200, [] {
        Json body = meBody();
        body["expiresAt"] = "2001-01-01T00:00:00Z";
        return body.dump();
    }());
    const auto past = me();
    ASSERT_TRUE(past && std::holds_alternative<ClientSessionIdentity>(*past));
    EXPECT_EQ(std::get<ClientSessionIdentity>(*past).expiresAt.secondsSince1970, 978307200.0)
        << "an expired session is reported as the service says, not judged";
}

TEST_F(IdentitySessionHTTPRemoteTest, RefusesABaseURLThatWouldSendTheBearerInTheClear) {
    // Three refusals: plain http, a non-web scheme, and https with no host.
    for (const char* text : {"http://identity.example.com/path", "mailto:someone@example.com", "https:///"}) {
        try {
            // The constructor itself validates the base URL and throws IdentityFailure; reaching
            // the next line means it accepted the text.
            IdentitySessionHTTPRemote(*Url::parse(text), service.http);
            ADD_FAILURE() << text << " was accepted";
        } catch (const IdentityFailure<Error>& failure) {
            EXPECT_EQ(failure.error(), Error::of(Kind::invalidBaseURL)) << text;
        }
    }
}

}  // namespace
}  // namespace glimmets
