#include "IdentityHTTPWire.h"

#include "Foundation/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

TEST(IdentityHTTPWire, DecoderReadsInternetDateTimesWithOrWithoutFractions) {
    const auto decoder = IdentityHTTPWire::makeDecoder();
    const std::pair<const char*, double> readable[] = {
        {"2026-03-01T08:15:00Z", 1772352900.0},
        {"2026-03-01T08:15:00.125Z", 1772352900.125},
        {"2026-03-01T09:15:00+01:00", 1772352900.0},
        {"2026-03-01T07:15:00.5-01:00", 1772352900.5},
    };
    for (const auto& [text, seconds] : readable) EXPECT_EQ(decoder.date(text).secondsSince1970, seconds) << text;

    for (const char* text : {"2026-03-01", "2026-03-01T08:15:00", "2026-03-01T08:15:00.Z", "2026-02-30T08:15:00Z",
                             "2026-03-01t08:15:00z", " 2026-03-01T08:15:00Z"}) {
        try {
            decoder.date(text);
            ADD_FAILURE() << text << " was read";
        } catch (const IdentityHTTPWire::DecodingError& error) {
            EXPECT_EQ(error.description(), "Invalid ISO-8601 date") << text;
        }
    }
}

TEST(IdentityHTTPWire, ADateThatIsNotTextIsNotADate) {
    try {
        IdentityHTTPWire::makeDecoder().decode<IdentityHTTPWire::MeResponse>(
            R"({"sessionID":"AAAAAAAA-0000-4000-8000-000000000001","clientClass":"work_device","expiresAt":1772352900})");
        ADD_FAILURE() << "a number was read as a date";
    } catch (const IdentityHTTPWire::DecodingError& error) {
        EXPECT_EQ(error.description(), "Invalid ISO-8601 date");
    }
}

TEST(IdentityHTTPWire, EveryDecoderSharesTheTwoDateFormats) {
    const auto first = IdentityHTTPWire::makeDecoder();
    const auto second = IdentityHTTPWire::makeDecoder();
    EXPECT_EQ(&first.primaryFormat(), &IdentityHTTPWire::iso8601());
    EXPECT_EQ(&second.primaryFormat(), &IdentityHTTPWire::iso8601());
    EXPECT_EQ(&first.fallbackFormat(), &IdentityHTTPWire::iso8601Fallback());
    EXPECT_EQ(&second.fallbackFormat(), &IdentityHTTPWire::iso8601Fallback());
}

TEST(IdentityHTTPWire, BaseURLsMayCarryCredentialsOnlyOverTLSOrToThisComputer) {
    std::vector<std::string> logged;
    setLogSink([&](std::string_view component, std::string_view message) {
        logged.push_back(std::string(component) + ": " + std::string(message));
    });
    const std::pair<const char*, const char*> cases[] = {
        {"https://identity.example.com///", "https://identity.example.com"},
        {"HTTPS://identity.example.com/api/", "HTTPS://identity.example.com/api"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://[::1]:9000/base", "http://[::1]:9000/base"},
        {"http://identity.example.com/", nullptr},
        {"http://127.0.0.1.example.com", nullptr},
        {"ftp://127.0.0.1", nullptr},
        {"https:///path", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        logged.clear();
        const auto normalized = IdentityHTTPWire::normalizedBaseURL(*Url::parse(text));
        if (expected) {
            ASSERT_TRUE(normalized) << text;
            EXPECT_EQ(normalized->absoluteString(), expected);
            EXPECT_TRUE(logged.empty()) << text;
        } else {
            EXPECT_FALSE(normalized) << text;
            EXPECT_EQ(logged.size(), 1u) << text;
        }
    }
    logged.clear();
    IdentityHTTPWire::normalizedBaseURL(*Url::parse("http://user:secret@identity.example.com/?token=t1"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("identity.example.com"), std::string::npos) << "the line names the refused host";
    EXPECT_EQ(logged[0].find("secret"), std::string::npos);
    EXPECT_EQ(logged[0].find("t1"), std::string::npos);
    setLogSink(nullptr);
}

TEST(IdentityHTTPWire, PathsJoinWithOneSlashBeforeAnyQuery) {
    EXPECT_EQ(IdentityHTTPWire::endpoint(*Url::parse("https://h.example/api"), "me"), "https://h.example/api/me");
    EXPECT_EQ(IdentityHTTPWire::endpoint(*Url::parse("https://h.example"), "v1/identity/apple/begin"),
              "https://h.example/v1/identity/apple/begin");
    EXPECT_EQ(IdentityHTTPWire::endpoint(*Url::parse("https://h.example/api?tenant=a"), "me"),
              "https://h.example/api/me?tenant=a");
}

TEST(IdentityHTTPWire, RequestsAreCompactJsonWithUpperCaseIdentifiers) {
    EXPECT_EQ(IdentityHTTPWire::encode(IdentityHTTPWire::BeginRequest{"a b"}), R"({"audience":"a b"})");
    const IdentityHTTPWire::CompleteRequest complete{*Uuid::parse("abcdef00-0000-4000-8000-000000000001"), "code", "aud"};
    EXPECT_EQ(IdentityHTTPWire::encode(complete),
              R"({"challengeID":"ABCDEF00-0000-4000-8000-000000000001","authorizationCode":"code","audience":"aud"})");
}

}  // namespace
}  // namespace glimmets
