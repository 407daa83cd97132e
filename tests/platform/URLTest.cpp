#include "platform/URL.h"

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

}  // namespace
}  // namespace tavelle::tests
