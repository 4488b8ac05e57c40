#include "Foundation/Url.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(Url, TakesEveryComponentApart) {
    const auto url = Url::parse("HTTPS://us%65r:p%3Ass@Example.com:8443/a%20b//c/?x=1&y&z=%41=B#frag%21");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "HTTPS");
    EXPECT_TRUE(url->hasAuthority());
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "p:ss");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/a b//c/");
    EXPECT_EQ(url->pathParts(), (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(url->query(), "x=1&y&z=%41=B");
    EXPECT_EQ(url->queryItems(), (std::vector<Url::QueryItem>{{"x", "1"}, {"y", std::nullopt}, {"z", "A=B"}}));
    EXPECT_EQ(url->fragment(), "frag!");
}

TEST(Url, PresenceOfEmptyPartsIsKept) {
    const auto url = Url::parse("scheme://@host?#");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->user(), "");
    EXPECT_FALSE(url->password());
    EXPECT_EQ(url->query(), "");
    EXPECT_TRUE(url->queryItems().empty());
    EXPECT_EQ(url->fragment(), "");

    const auto plain = Url::parse("scheme:first/second");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hasAuthority());
    EXPECT_EQ(plain->host(), "");
    EXPECT_FALSE(plain->query());
    EXPECT_FALSE(plain->fragment());
    EXPECT_EQ(plain->pathParts(), (std::vector<std::string>{"first", "second"}));
}

TEST(Url, IpLiteralHostsAndPortsParse) {
    const auto url = Url::parse("https://[::1]:443/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), "[::1]");
    EXPECT_EQ(url->port(), 443);
}

TEST(Url, RejectsWhatTheSyntaxDoesNotAllow) {
    for (const char* bad : {
             "",                         // no scheme
             "no-scheme-here",           //
             "1abc://host",              // scheme must start with a letter
             "://host",                  // empty scheme
             "a b://host",               // space
             "s://host/a b",             // space in the path
             "s://host/\x01",            // control character
             "s://host/\xC3\xA9",        // beyond ASCII
             "s://host/%zz",             // malformed escape
             "s://host/%4",              // truncated escape
             "s://host/%FF",             // escape that is not UTF-8
             "s://a@b@host",             // two "@"
             "s://host:",                // empty port
             "s://host:65536",           // port out of range
             "s://host:12a",             // non-numeric port
             "s://host:1:2",             // two colons
             "s://[::1",                 // unclosed literal
             "s://[zz]/",                // literal with other characters
             "s://host/a#b#c",           // "#" inside the fragment
             "s://host/<script>",        // characters outside the syntax
             "s://host/a\\b",            //
             "s://ho{st",                //
         }) {
        EXPECT_FALSE(Url::parse(bad)) << bad;
    }
}

TEST(Url, PercentDecodingIsStrict) {
    EXPECT_EQ(Url::percentDecoded("a%2Fb%c3%a9"), "a/b\xC3\xA9");
    EXPECT_FALSE(Url::percentDecoded("%"));
    EXPECT_FALSE(Url::percentDecoded("%G0"));
    EXPECT_FALSE(Url::percentDecoded("%C3"));  // a lone lead byte
}
