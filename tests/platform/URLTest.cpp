#include "platform/URL.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tavelle::tests {
namespace {

TEST(URL, readsWhatTheGrammarAllows) {
  for (const char* text :
       {"https://api.openai.com/v1/chat/completions", "http://127.0.0.1:11434/v1", "http://[::1]:8080/v1//chat",
        "HTTPS://user:secret@host/", "/chat/completions", "chat/completions", "//host/path", "http://host?key=a&b=c#d",
        "https://host/v1beta/models/m:generateContent?key=A%20B", "mailto:someone@host", "http://host:/", "?", "#",
        "tavelle://auth?token=x", "http:///path"}) {
    const auto url = URL::parse(text);
    ASSERT_TRUE(url) << text;
    EXPECT_EQ(url->absoluteString(), text);
  }
}

TEST(URL, refusesWhatTheGrammarDoesNotKnow) {
  for (const char* text : {"", "http://host/a b", " http://host", "http://host ", "http://[::1", "http://ho st/",
                           "http://host:80a/", "http://host/%", "http://host/%4", "http://host/%zz", "http://host/\n",
                           "http://h\xC3\xB6st/", "http://host/\"", "http://host/<v1>", "http://host?a=[1]",
                           "http://host#a#b", "1http://host", "http://host/{model}", "http://host\\path"}) {
    EXPECT_FALSE(URL::parse(text)) << text;
  }
}

TEST(URL, refusesANulByte) {
  EXPECT_FALSE(URL::parse(std::string{"http://host/\0", 13}));
}

TEST(URL, givesTheSchemeInLowerCase) {
  EXPECT_EQ(URL::parse("HTTP://host")->scheme(), "http");
  EXPECT_EQ(URL::parse("/chat/completions")->scheme(), "");
  EXPECT_EQ(URL::parse("v1/models/m:generateContent")->scheme(), "");
}

TEST(URL, givesTheHostWithoutWhatStandsAroundIt) {
  EXPECT_EQ(URL::parse("tavelle://auth?token=x")->host(), "auth");
  EXPECT_EQ(URL::parse("http://user:secret@Host:80/path")->host(), "Host");
  EXPECT_EQ(URL::parse("http://[::1]:8080/")->host(), "::1");
  EXPECT_EQ(URL::parse("tavelle://%61uth/")->host(), "auth");
  EXPECT_EQ(URL::parse("http:///path")->host(), "");
}

TEST(URL, givesNoHostWhereThereIsNone) {
  for (const char* text : {"tavelle:auth?token=x", "/path", "mailto:someone@host", "tavelle://%FF/"})
    EXPECT_EQ(URL::parse(text)->host(), std::nullopt) << text;
}

TEST(URL, givesTheItemsOfTheQueryInOrderAndDecoded) {
  EXPECT_THAT(URL::parse("http://host/?a=1&b=&c&%64=%26%3d%C3%A9&e=x+y=z&a=2#f=3")->queryItems(),
              testing::ElementsAre(URLQueryItem{"a", "1"}, URLQueryItem{"b", ""}, URLQueryItem{"c", std::nullopt},
                                   URLQueryItem{"d", "&=é"}, URLQueryItem{"e", "x+y=z"}, URLQueryItem{"a", "2"}));
  EXPECT_THAT(URL::parse("?&=x")->queryItems(),
              testing::ElementsAre(URLQueryItem{"", std::nullopt}, URLQueryItem{"", "x"}));
}

TEST(URL, givesNoItemsWithoutAQuery) {
  for (const char* text : {"http://host/", "http://host/?", "http://host/#a=b"})
    EXPECT_THAT(URL::parse(text)->queryItems(), testing::IsEmpty()) << text;
}

TEST(URL, givesNoNameAndNoValueThatIsNotUTF8) {
  EXPECT_THAT(URL::parse("?a=%FF&%FF=b")->queryItems(),
              testing::ElementsAre(URLQueryItem{"a", std::nullopt}, URLQueryItem{"", "b"}));
}

}  // namespace
}  // namespace tavelle::tests
