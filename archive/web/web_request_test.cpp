// The reading of request targets: which page, which name, which query.
#include "archive/web/web_request.h"

#include <gtest/gtest.h>

#include "archive/archive_options.h"

namespace zorlog {
namespace {

// Splitting at slashes has to come before decoding: "a%2F..%2F" after "/star/" is one part and
// becomes a name, while the plain slashes of "/star/../../etc/passwd" make more parts than a page
// has. A cut or non-hex escape refuses the whole target.
TEST(WebRequest, EachPathPartIsDecodedOnItsOwnAndOnlyKnownPathsArePages) {
  struct Case {
    const char* target;
    WebPage page;
    const char* name;
  };
  const Case cases[] = {
      {"/", WebPage::STARS, ""},
      {"/?name=cyg", WebPage::STARS, ""},
      {"/star/SS%20Cyg", WebPage::STAR, "SS Cyg"},
      {"/star/ss+cyg", WebPage::STAR, "ss+cyg"},  // "+" is a blank only in a query
      {"/star/SS%20Cyg/lines", WebPage::STAR_LINES, "SS Cyg"},
      {"/star/SS%20Cyg/lines.csv", WebPage::STAR_CSV, "SS Cyg"},
      {"/star/SS%20Cyg/aavso?observer=ABC", WebPage::STAR_AAVSO, "SS Cyg"},
      {"/observers", WebPage::OBSERVERS, ""},
      {"/observer/-", WebPage::OBSERVER, "-"},
      {"/api/stars", WebPage::API_STARS, ""},
      {"/api/star/%3Ci%3EQ%20Her", WebPage::API_STAR, "<i>Q Her"},
      {"/style.css", WebPage::STYLE, ""},
      {"/script.js", WebPage::SCRIPT, ""},
      // An encoded slash stays inside the name; ".." is a name like any other.
      {"/star/a%2F..%2F..%2Fetc%2Fpasswd", WebPage::STAR, "a/../../etc/passwd"},
      {"/star/..", WebPage::STAR, ".."},
      {"/star/../../etc/passwd", WebPage::NOT_FOUND, ""},
      {"/star/SS%20Cyg/", WebPage::NOT_FOUND, ""},
      {"/star/", WebPage::NOT_FOUND, ""},
      {"/star/%", WebPage::NOT_FOUND, ""},
      {"/star/%4", WebPage::NOT_FOUND, ""},
      {"/star/%zz", WebPage::NOT_FOUND, ""},
      {"/star/x/lines/more", WebPage::NOT_FOUND, ""},
      {"/etc/passwd", WebPage::NOT_FOUND, ""},
      {"star/SS%20Cyg", WebPage::NOT_FOUND, ""},
      {"", WebPage::NOT_FOUND, ""},
      {"/index.html", WebPage::NOT_FOUND, ""},
  };
  for (const Case& c : cases) {
    const WebRoute route = routeOf(c.target);
    EXPECT_EQ(route.page, c.page) << c.target;
    // The name is compared for refused targets too: "/star/SS%20Cyg/" must leave it empty although
    // its second part decodes well.
    EXPECT_EQ(route.name, c.name) << c.target;
  }
}

// A bad field costs only itself: "%g1" drops "bad", and the fields around it still count.
TEST(WebRequest, QueryFieldsAreDecodedAndTheLastOneCounts) {
  const WebRoute route = routeOf("/star/X?from=2021-03-15&to=2459300%2E5&observer=a+b&from=2459000&bad=%g1&=x&empty");
  EXPECT_EQ(route.query.at("from"), "2459000");
  EXPECT_EQ(route.query.at("to"), "2459300.5");
  EXPECT_EQ(route.query.at("observer"), "a b");
  EXPECT_EQ(route.query.at("empty"), "");
  EXPECT_FALSE(route.query.contains("bad"));
  // Seven fields come in and four stay: the second "from" replaces the first, "bad" and the
  // nameless "=x" are dropped, and "empty" is kept without a value.
  EXPECT_EQ(route.query.size(), 4u);
}

TEST(WebRequest, EncodingAndDecodingGoBothWays) {
  const std::string all = [] {
    std::string s;
    // The counter is an int because a char could not reach 256; the zero byte is among the values.
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
  }();
  // An empty optional never equals a string, so a refused decoding fails here as well.
  EXPECT_EQ(percentDecoded(percentEncoded(all), false), all);
  EXPECT_EQ(percentEncoded("SS Cyg/<x>"), "SS%20Cyg%2F%3Cx%3E");
}

TEST(WebRequest, ListenAddressesAndWhetherOnlyThisMachineReachesThem) {
  struct Case {
    const char* text;
    const char* shown;  // nullptr: refused
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1:8080", "127.0.0.1:8080", true}, {"127.1.2.3:0", "127.1.2.3:0", true},
      {"localhost:80", "localhost:80", true},     {"[::1]:8080", "[::1]:8080", true},
      {"0.0.0.0:8080", "0.0.0.0:8080", false},    {"192.168.1.5:80", "192.168.1.5:80", false},
      {"[::]:8080", "[::]:8080", false},          {"256.0.0.1:80", nullptr, false},
      {"127.0.0.1", nullptr, false},              {"127.0.0.1:", nullptr, false},
      {"1.2.3:80", nullptr, false},               {"[fe80::1%eth0]:80", nullptr, false},
      {"host.example:80", nullptr, false},        {":8080", nullptr, false},
  };
  for (const Case& c : cases) {
    const std::optional<ListenAddress> a = listenAddressOf(c.text);
    // An ASSERT, since an address wrongly accepted would go on to compare its text with a null
    // pointer.
    ASSERT_EQ(a.has_value(), c.shown != nullptr) << c.text;
    if (!a) continue;
    EXPECT_EQ(a->text(), c.shown);
    EXPECT_EQ(a->loopback(), c.loopback) << c.text;
  }
}

}  // namespace
}  // namespace zorlog
