#include "IdentityAuthenticationHTTPRemote.h"

#include "FakeHttpClient.h"
#include "IdentityFailure.h"
#include "IdentityHTTPTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Error = IdentityAuthenticationHTTPRemoteError;
using Kind = Error::Kind;
using Json = nlohmann::json;

constexpr const char* challengeUuid = "11111111-2222-4333-8444-555555555555";
constexpr const char* accountUuid = "BBBBBBBB-0000-4000-8000-000000000002";

Json beginBody() {
    return {{"challengeID", challengeUuid},
            {"provider", "apple"},
            {"audience", "com.example.other"},
            {"nonce", "nonce-123"},
            {"expiresAt", "2026-03-01T08:15:00Z"}};
}

Json completeBody() {
    return {{"sessionID", sessionUuid},
            {"accountID", accountUuid},
            {"credential", "session-credential-1"},
            {"expiresAt", "2026-03-02T08:15:00.500Z"}};
}

class IdentityAuthenticationHTTPRemoteTest : public ::testing::Test {
protected:
    LoopbackIdentityService service;

    IdentityAuthenticationHTTPRemote remote(const std::string& suffix = "") {
        return IdentityAuthenticationHTTPRemote(service.baseURL(suffix), service.http);
    }

    std::optional<AuthClientResult<IssuedIdentityVerificationChallenge>> begin(IdentityAuthenticationHTTPRemote target,
                                                                                const std::string& audience = "com.example.login") {
        return await<AuthClientResult<IssuedIdentityVerificationChallenge>>(
            [&](auto done) { target.beginAppleSignIn(audience, std::move(done)); });
    }
    std::optional<AuthClientResult<IssuedSession>> complete(IdentityAuthenticationHTTPRemote target) {
        return await<AuthClientResult<IssuedSession>>([&](auto done) {
            target.completeAppleSignIn(IdentityVerificationChallengeID(*Uuid::parse(challengeUuid)),
                                       *ProviderAuthorizationCode::make("apple-code"), "com.example.login",
                                       std::move(done));
        });
    }
    std::optional<AuthClientOutcome> revoke(IdentityAuthenticationHTTPRemote target) {
        return await<AuthClientOutcome>(
            [&](auto done) { target.revoke(credential("session-credential-1"), std::move(done)); });
    }
};

TEST_F(IdentityAuthenticationHTTPRemoteTest, BeginPostsTheAudienceBelowTheBaseWithoutItsTrailingSlashes) {
    service.server.enqueue(200, beginBody().dump());

    const auto result = begin(remote("/api///"));

    const auto& request = service.onlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/v1/identity/apple/begin");
    EXPECT_EQ(request.body, R"({"audience":"com.example.login"})");
    EXPECT_EQ(clientSetHeaders(request), (std::vector<std::pair<std::string, std::string>>{{"content-type", "application/json"}}));
    ASSERT_TRUE(result && std::holds_alternative<IssuedIdentityVerificationChallenge>(*result));
    const auto& challenge = std::get<IssuedIdentityVerificationChallenge>(*result);
    EXPECT_EQ(challenge.challengeID.rawValue(), *Uuid::parse(challengeUuid));
    EXPECT_EQ(challenge.provider, IdentityProvider::apple);
    EXPECT_EQ(challenge.audience, "com.example.other") << "the audience is returned as the service sent it";
    EXPECT_EQ(challenge.nonce.rawValue(), "nonce-123");
    EXPECT_EQ(challenge.expiresAt.secondsSince1970, 1772352900.0);
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, CompletePostsTheCodeAndReturnsAPersonalDeviceSession) {
    service.server.enqueue(201, completeBody().dump());

    const auto result = complete(remote());

    const auto& request = service.onlyRequest();
    EXPECT_EQ(request.path, "/v1/identity/apple/complete");
    EXPECT_EQ(request.body, std::string(R"({"challengeID":")") + challengeUuid +
                                R"(","authorizationCode":"apple-code","audience":"com.example.login"})");
    EXPECT_EQ(clientSetHeaders(request), (std::vector<std::pair<std::string, std::string>>{{"content-type", "application/json"}}));
    ASSERT_TRUE(result && std::holds_alternative<IssuedSession>(*result));
    const auto& session = std::get<IssuedSession>(*result);
    EXPECT_EQ(session.sessionID.rawValue(), *Uuid::parse(sessionUuid));
    EXPECT_EQ(session.accountID.rawValue(), *Uuid::parse(accountUuid));
    EXPECT_EQ(credentialText(session.credential), "session-credential-1");
    EXPECT_EQ(session.expiresAt.secondsSince1970, 1772439300.5);
    EXPECT_EQ(session.clientClass, SessionClientClass::personalDevice);
    EXPECT_EQ(session.userLabel, std::nullopt);
    EXPECT_EQ(session.sourceAuthorizationID, std::nullopt);
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, RevokePostsAnEmptyObjectWithTheBearerAndReadsNoBody) {
    service.server.enqueue(204, "");
    service.server.enqueue(200, "not json at all");
    service.server.enqueue(404, "");

    for (int answer = 0; answer < 2; ++answer) {
        const auto revoked = revoke(remote());
        ASSERT_TRUE(revoked);
        EXPECT_FALSE(*revoked) << "answer " << answer << " revokes";
    }
    const auto refused = revoke(remote());
    ASSERT_TRUE(refused && *refused);
    EXPECT_EQ((*refused)->as<Error>(), Error::httpStatus(404));

    const auto& request = service.server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/identity/session/revoke");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(clientSetHeaders(request), (std::vector<std::pair<std::string, std::string>>{
                                             {"authorization", "Bearer session-credential-1"},
                                             {"content-type", "application/json"}}));
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, StatusesOutsideSuccessFailWithTheirCodeWhateverTheBody) {
    struct Case {
        int status;
        std::string body;
        std::optional<Error> expected;
    };
    const Case cases[] = {
        {201, beginBody().dump(), std::nullopt},
        {204, "", Error::of(Kind::decodingFailed)},
        {300, beginBody().dump(), Error::httpStatus(300)},
        {401, beginBody().dump(), Error::httpStatus(401)},
        {500, std::string(200'000, 'x'), Error::httpStatus(500)},
    };
    for (const auto& testCase : cases) {
        service.server.enqueue(testCase.status, testCase.body);
        const auto result = begin(remote());
        ASSERT_TRUE(result) << testCase.status;
        EXPECT_EQ(errorOf<Error>(result), testCase.expected) << testCase.status;
        if (!testCase.expected) {
            EXPECT_TRUE(std::holds_alternative<IssuedIdentityVerificationChallenge>(*result));
        }
    }
}

// HTTP/1.1 carries a 1xx status only as an interim answer, and a non-HTTP answer cannot come from a loopback
// HTTP server: both come from the fake transport.
TEST_F(IdentityAuthenticationHTTPRemoteTest, AnswersNoServerCanSendAreSortedToo) {
    const auto fake = std::make_shared<FakeHttpClient>();
    fake->enqueue(HttpResponse{199, beginBody().dump()});
    fake->enqueue(HttpResponse{std::nullopt, beginBody().dump()});
    const IdentityAuthenticationHTTPRemote remote(*Url::parse("https://identity.example.com"), fake);

    EXPECT_EQ(errorOf<Error>(begin(remote)), Error::httpStatus(199));
    EXPECT_EQ(errorOf<Error>(begin(remote)), Error::of(Kind::invalidResponse));
    ASSERT_EQ(fake->requests().size(), 2u);
    EXPECT_EQ(fake->requests()[0].url, "https://identity.example.com/v1/identity/apple/begin");
    EXPECT_EQ(fake->requests()[0].timeout, std::chrono::seconds(60));
    EXPECT_EQ(fake->requests()[0].headers, (std::vector<HttpHeader>{{"Content-Type", "application/json"}}));
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, BeginAcceptsOnlyTheAppleProviderAndAWellFormedNonce) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::optional<Error> expected;
        double expiry = 1772352900.0;
    };
    const Case cases[] = {
        {"extra key", [](Json& body) { body["more"] = 1; }, std::nullopt},
        {"lower-case challenge id", [](Json& body) { body["challengeID"] = "11111111-2222-4333-8444-555555555555"; }, std::nullopt},
        {"fractional expiry", [](Json& body) { body["expiresAt"] = "2026-03-01T08:15:00.25Z"; }, std::nullopt, 1772352900.25},
        {"offset expiry", [](Json& body) { body["expiresAt"] = "2026-03-01T09:15:00+01:00"; }, std::nullopt},
        {"capital provider", [](Json& body) { body["provider"] = "Apple"; }, Error::of(Kind::invalidPayload)},
        {"empty nonce", [](Json& body) { body["nonce"] = ""; }, Error::of(Kind::invalidPayload)},
        {"padded nonce", [](Json& body) { body["nonce"] = " nonce "; }, Error::of(Kind::invalidPayload)},
        {"no nonce", [](Json& body) { body.erase("nonce"); }, Error::of(Kind::decodingFailed)},
        {"null audience", [](Json& body) { body["audience"] = nullptr; }, Error::of(Kind::decodingFailed)},
        {"bare date", [](Json& body) { body["expiresAt"] = "2026-03-01"; }, Error::of(Kind::decodingFailed)},
        {"number date", [](Json& body) { body["expiresAt"] = 12345; }, Error::of(Kind::decodingFailed)},
        {"bad uuid", [](Json& body) { body["challengeID"] = "not-a-uuid"; }, Error::of(Kind::decodingFailed)},
    };
    for (const auto& testCase : cases) {
        Json body = beginBody();
        testCase.change(body);
        service.server.enqueue(200, body.dump());
        const auto result = begin(remote());
        ASSERT_TRUE(result) << testCase.name;
        EXPECT_EQ(errorOf<Error>(result), testCase.expected) << testCase.name;
        if (!testCase.expected) {
            ASSERT_TRUE(std::holds_alternative<IssuedIdentityVerificationChallenge>(*result)) << testCase.name;
            EXPECT_EQ(std::get<IssuedIdentityVerificationChallenge>(*result).expiresAt.secondsSince1970, testCase.expiry)
                << testCase.name;
        }
    }
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, CompleteRefusesACredentialThatFailsTheCredentialTest) {
    for (const std::string& text : {std::string(""), std::string(" padded"), std::string(1025, 'c')}) {
        Json body = completeBody();
        body["credential"] = text;
        service.server.enqueue(200, body.dump());
        EXPECT_EQ(errorOf<Error>(complete(remote())), Error::of(Kind::invalidPayload)) << text.size();
    }
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, ATransportFailureStaysTheTransportsOwnError) {
    Url unreachable = service.baseURL();
    {
        LoopbackHttpServer gone;
        unreachable = *Url::parse(gone.baseURL());
    }
    const auto result = await<AuthClientResult<IssuedIdentityVerificationChallenge>>([&](auto done) {
        IdentityAuthenticationHTTPRemote(unreachable, service.http).beginAppleSignIn("aud", std::move(done));
    });

    ASSERT_TRUE(result && std::holds_alternative<AuthClientFailure>(*result));
    const auto& failure = std::get<AuthClientFailure>(*result);
    EXPECT_EQ(failure.as<Error>(), std::nullopt);
    ASSERT_TRUE(transportErrorOf(failure));
    EXPECT_EQ(transportErrorOf(failure)->kind(), HttpTransportError::Kind::connectionFailed);
}

TEST_F(IdentityAuthenticationHTTPRemoteTest, RefusesABaseURLThatWouldSendCredentialsInTheClear) {
    for (const char* text : {"http://identity.example.com", "ftp://127.0.0.1/", "https:////", "http://127.0.0.2"}) {
        try {
            IdentityAuthenticationHTTPRemote(*Url::parse(text), service.http);
            ADD_FAILURE() << text << " was accepted";
        } catch (const IdentityFailure<Error>& failure) {
            EXPECT_EQ(failure.error(), Error::of(Kind::invalidBaseURL)) << text;
        }
    }
    EXPECT_NO_THROW(IdentityAuthenticationHTTPRemote(*Url::parse("https://identity.example.com/"), service.http));
}

}  // namespace
}  // namespace glimmets
