#include "IdentityContentPackHTTPClient.h"

#include "FakeHttpClient.h"
#include "IdentityHTTPTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Json = nlohmann::json;
using TicketResult = IdentityContentPackResult<IdentityContentPackTicket>;
using BytesResult = IdentityContentPackResult<std::string>;

const std::string upperDigest(64, 'A');

Json ticketBody(const std::string& downloadURL = "https://cdn.example.test/packs/duve.zip") {
    return {{"contentPackId", "content.species.duve"}, {"version", "3"},          {"sha256", upperDigest},
            {"byteSize", 1234},                        {"downloadURL", downloadURL}, {"expiresAt", "2026-05-01T10:00:00Z"},
            {"unlisted", true}};
}

IdentityContentPackHTTPClient::BearerProvider bearerOf(std::optional<std::string> text) {
    return [text] { return text ? SessionCredential::make(*text) : std::nullopt; };
}

template <class Value>
std::optional<IdentityContentPackHTTPClientError> errorOf(
    const std::optional<IdentityContentPackResult<Value>>& result) {
    if (!result) return std::nullopt;
    const auto* error = std::get_if<IdentityContentPackHTTPClientError>(&*result);
    return error ? std::optional(*error) : std::nullopt;
}

class IdentityContentPackHTTPClientTest : public ::testing::Test {
protected:
    using Error = IdentityContentPackHTTPClientError;

    LoopbackIdentityService service;

    IdentityContentPackHTTPClient client(const std::string& suffix = "", std::optional<std::string> bearer = "user-credential") {
        return IdentityContentPackHTTPClient(service.baseURL(suffix), bearerOf(std::move(bearer)), service.http);
    }
    std::optional<TicketResult> requestTicket(const IdentityContentPackHTTPClient& client) {
        return await<TicketResult>([&](auto done) { client.requestTicket("content.species.duve", std::move(done)); });
    }
    std::optional<TicketResult> requestTicket() { return requestTicket(client()); }
    std::optional<BytesResult> download(const IdentityContentPackHTTPClient& client, const Url& url) {
        return await<BytesResult>([&](auto done) { client.downloadBytes(url, std::move(done)); });
    }
};

TEST_F(IdentityContentPackHTTPClientTest, PostsTheTicketRequestWithTheBearerAndContentTypeOnly) {
    for (const std::string suffix : {"/api", "/api/", "/api///"}) {
        service.server.enqueue(200, ticketBody().dump());
        const auto result = requestTicket(client(suffix));

        const auto& request = service.server.requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/api/v1/content-packs/tickets") << suffix;
        EXPECT_EQ(Json::parse(request.body), (Json{{"contentPackId", "content.species.duve"}}));
        EXPECT_EQ(request.body, R"({"contentPackId":"content.species.duve"})");
        EXPECT_EQ(clientSetHeaders(request), (std::vector<std::pair<std::string, std::string>>{
                                                 {"authorization", "Bearer user-credential"},
                                                 {"content-type", "application/json"}}));
        ASSERT_TRUE(result && std::holds_alternative<IdentityContentPackTicket>(*result));
        EXPECT_EQ(std::get<IdentityContentPackTicket>(*result),
                  (IdentityContentPackTicket{"content.species.duve", "3", std::string(64, 'a'), 1234,
                                             *Url::parse("https://cdn.example.test/packs/duve.zip"), {1777629600.0}}));
    }
}

TEST_F(IdentityContentPackHTTPClientTest, SendsNothingWithoutABearerOrToABaseThatMayNotCarryIt) {
    const auto fake = std::make_shared<FakeHttpClient>();
    struct Case {
        const char* base;
        std::optional<std::string> bearer;
        Error expected;
    };
    const Case cases[] = {
        {"https://identity.example.test", std::nullopt, Error::missingBearer},
        {"https://identity.example.test", "", Error::missingBearer},
        {"http://identity.example.test", "user-credential", Error::unavailable},
        {"ftp://identity.example.test", "user-credential", Error::unavailable},
        {"http://127.0.0.1.example.test", "user-credential", Error::unavailable},
    };
    for (const Case& testCase : cases) {
        const IdentityContentPackHTTPClient refused(*Url::parse(testCase.base), bearerOf(testCase.bearer), fake);
        EXPECT_EQ(errorOf(requestTicket(refused)), testCase.expected) << testCase.base;
    }
    EXPECT_TRUE(fake->requests().empty());
    const IdentityContentPackHTTPClient secure(*Url::parse("https://identity.example.test/"), bearerOf("c"), fake);
    EXPECT_EQ(secure.baseURL()->absoluteString(), "https://identity.example.test");
}

TEST_F(IdentityContentPackHTTPClientTest, MapsTheTicketStatus) {
    const std::pair<int, Error> cases[] = {{401, Error::signedOut}, {403, Error::signedOut},  {404, Error::notFound},
                                           {201, Error::unavailable}, {204, Error::unavailable}, {500, Error::unavailable},
                                           {302, Error::unavailable}, {429, Error::unavailable}};
    for (const auto& [status, expected] : cases) {
        service.server.enqueue(status, ticketBody().dump());
        EXPECT_EQ(errorOf(requestTicket()), expected) << status;
    }
}

TEST_F(IdentityContentPackHTTPClientTest, ChecksEveryTicketField) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool accepted;
    };
    const Case cases[] = {
        {"63 characters", [](Json& body) { body["sha256"] = std::string(63, 'a'); }, false},
        {"65 characters", [](Json& body) { body["sha256"] = std::string(65, 'a'); }, false},
        {"64 non-hex characters", [](Json& body) { body["sha256"] = std::string(64, 'z'); }, true},
        {"negative size", [](Json& body) { body["byteSize"] = -1; }, false},
        {"zero size", [](Json& body) { body["byteSize"] = 0; }, true},
        {"fractional size", [](Json& body) { body["byteSize"] = 1.5; }, false},
        {"size as text", [](Json& body) { body["byteSize"] = "12"; }, false},
        {"empty id", [](Json& body) { body["contentPackId"] = ""; }, false},
        {"empty version", [](Json& body) { body["version"] = ""; }, false},
        {"no version", [](Json& body) { body.erase("version"); }, false},
        {"fractional seconds", [](Json& body) { body["expiresAt"] = "2026-05-01T10:00:00.250Z"; }, true},
        {"offset", [](Json& body) { body["expiresAt"] = "2026-05-01T10:00:00+02:00"; }, true},
        {"past expiry", [](Json& body) { body["expiresAt"] = "2001-01-01T00:00:00Z"; }, true},
        {"date only", [](Json& body) { body["expiresAt"] = "2026-05-01"; }, false},
        {"date as number", [](Json& body) { body["expiresAt"] = 1777629600; }, false},
        {"not a URL", [](Json& body) { body["downloadURL"] = "not a url"; }, false},
        {"file address", [](Json& body) { body["downloadURL"] = "file:///etc/passwd"; }, false},
        {"plain http download", [](Json& body) { body["downloadURL"] = "http://cdn.example.test/a.zip"; }, true},
        {"array body", [](Json& body) { body = Json::array(); }, false},
    };
    for (const Case& testCase : cases) {
        Json body = ticketBody();
        testCase.change(body);
        service.server.enqueue(200, body.dump());
        const auto result = requestTicket();
        ASSERT_TRUE(result) << testCase.name;
        EXPECT_EQ(std::holds_alternative<IdentityContentPackTicket>(*result), testCase.accepted) << testCase.name;
        if (!testCase.accepted) {
            EXPECT_EQ(errorOf(result), Error::invalidPayload) << testCase.name;
        }
    }
    service.server.enqueue(200, "not json");
    EXPECT_EQ(errorOf(requestTicket()), Error::invalidPayload);
}

TEST_F(IdentityContentPackHTTPClientTest, AsksTheBearerAfreshForEveryTicket) {
    auto calls = std::make_shared<int>(0);
    const IdentityContentPackHTTPClient counting(service.baseURL(), [calls] {
        ++*calls;
        return SessionCredential::make("credential-" + std::to_string(*calls));
    }, service.http);
    service.server.enqueue(200, ticketBody().dump());
    service.server.enqueue(200, ticketBody().dump());
    requestTicket(counting);
    requestTicket(counting);
    ASSERT_EQ(service.server.requests().size(), 2u);
    EXPECT_EQ(service.server.requests()[1].header("Authorization"), "Bearer credential-2");
}

TEST_F(IdentityContentPackHTTPClientTest, DownloadsTheBytesFromTheTicketAddressWithoutCredentials) {
    const std::string archive("PK\x03\x04\0\xff binary", 14);
    LoopbackHttpServer::Answer answer;
    answer.body = archive;
    answer.headers = {{"Content-Type", "application/zip"}};
    service.server.enqueue(answer);

    const auto result = download(client("/api"), service.baseURL("/files/duve.zip?sig=abc"));

    const auto& request = service.onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/files/duve.zip?sig=abc");
    EXPECT_TRUE(clientSetHeaders(request).empty());
    ASSERT_TRUE(result && std::holds_alternative<std::string>(*result));
    EXPECT_EQ(std::get<std::string>(*result), archive);
}

TEST_F(IdentityContentPackHTTPClientTest, MapsTheDownloadStatusWithoutEverSigningOut) {
    const std::pair<int, std::optional<Error>> cases[] = {
        {200, std::nullopt}, {404, Error::notFound}, {401, Error::unavailable}, {403, Error::unavailable},
        {206, Error::unavailable}, {500, Error::unavailable}};
    for (const auto& [status, expected] : cases) {
        service.server.enqueue(status, "");
        const auto result = download(client(), service.baseURL("/a.zip"));
        ASSERT_TRUE(result) << status;
        EXPECT_EQ(errorOf(result), expected) << status;
        if (!expected) {
            EXPECT_EQ(std::get<std::string>(*result), "");
        }
    }
}

TEST_F(IdentityContentPackHTTPClientTest, CapsTheArchiveAndRefusesAddressesThatAreNotWeb) {
    const auto fake = std::make_shared<FakeHttpClient>();
    const IdentityContentPackHTTPClient capped(*Url::parse("https://identity.example.test"), bearerOf("c"), fake);
    fake->enqueue(HttpTransportError(HttpTransportError::Kind::responseTooLarge, "too large"));
    EXPECT_EQ(errorOf(download(capped, *Url::parse("https://cdn.example.test/a.zip"))), Error::unavailable);
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(fake->requests()[0].maxResponseBytes, 256u * 1024u * 1024u);
    EXPECT_EQ(fake->requests()[0].timeout, std::chrono::seconds(60));
    EXPECT_TRUE(fake->requests()[0].headers.empty());

    EXPECT_EQ(errorOf(download(capped, *Url::parse("file:///tmp/a.zip"))), Error::unavailable);
    fake->enqueue(HttpTransportError(HttpTransportError::Kind::connectionFailed, "refused"));
    EXPECT_EQ(errorOf(requestTicket(capped)), Error::unavailable);
    EXPECT_EQ(fake->requests().size(), 2u);
    EXPECT_EQ(fake->requests()[1].timeout, std::chrono::seconds(60));
}

}  // namespace
}  // namespace glimmets
