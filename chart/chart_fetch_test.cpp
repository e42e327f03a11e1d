#include "chart/chart_fetch.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/local_http_server.h"

namespace zorlog {
namespace {

TEST(ChartRequest, EveryValueIsPercentEncoded) {
  EXPECT_EQ(percentEncoded("SS Cyg"), "SS%20Cyg");
  EXPECT_EQ(percentEncoded("a&b=c/d?e#f+g%"), "a%26b%3Dc%2Fd%3Fe%23f%2Bg%25");
  EXPECT_EQ(percentEncoded("\xC3\xA9-._~"), "%C3%A9-._~");
  EXPECT_EQ(chartRequestUrl("https://app.aavso.org/vsp/api/", "SS Cyg", "60", "14.5"),
            "https://app.aavso.org/vsp/api/chart/?star=SS%20Cyg&fov=60&maglimit=14.5&format=json");
  // A URL without its closing slash gets one; a star cannot add parameters of its own.
  EXPECT_EQ(chartRequestUrl("https://example.org/api", "X&format=xml", "60", "14.5"),
            "https://example.org/api/chart/?star=X%26format%3Dxml&fov=60&maglimit=14.5&format=json");
}

TEST(ChartRequest, OnlyHttpsOrPlainHttpOnThisMachine) {
  struct Case {
    const char* url;
    bool taken;
  };
  const Case cases[] = {
      {"https://app.aavso.org/vsp/api/", true},
      {"HTTPS://app.aavso.org/vsp/api/", true},
      {"http://127.0.0.1:8080/", true},
      {"http://localhost:8080/vsp/", true},
      {"http://[::1]:8080/", true},
      {"http://app.aavso.org/vsp/api/", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://localhost.example.org/", false},
      {"http://127.0.0.1@example.org/", false},   // the host is example.org
      {"https://user:secret@app.aavso.org/", false},
      {"ftp://app.aavso.org/", false},
      {"file:///etc/passwd", false},
      {"https:///nohost", false},
      {"app.aavso.org/vsp/api/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(serviceUrlFault(c.url).empty(), c.taken) << c.url;
}

TEST(ChartFetch, AsksTheServerWithTheProgramsNameAndTakesItsAnswerUnchanged) {
  const std::string body = "{\"chartid\": \"X1\", \"star\": \"SS Cyg\", \"photometry\": []}\n";
  LocalHttpServer server([&](const LocalHttpRequest&) { return LocalHttpReply{200, body}; });
  const HttpAnswer answer = httpGet({server.url() + "vsp/api/chart/?star=SS%20Cyg", "zorlog-chart/9.8.7"});
  ASSERT_TRUE(answer.received) << answer.fault;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, body);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/vsp/api/chart/?star=SS%20Cyg");
  EXPECT_EQ(server.requests()[0].userAgent, "zorlog-chart/9.8.7");
}

TEST(ChartFetch, AnErrorStatusComesWithItsBody) {
  LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpReply{404, "{\"errors\": [\"no star\"]}"}; });
  const HttpAnswer answer = httpGet({server.url(), "zorlog-chart/1"});
  ASSERT_TRUE(answer.received) << answer.fault;
  EXPECT_EQ(answer.status, 404);
  EXPECT_EQ(answer.body, "{\"errors\": [\"no star\"]}");
}

TEST(ChartFetch, NetworkFailuresGiveNoAnswerButTheirWords) {
  // Cut short: the headers promise more than comes.
  LocalHttpServer cutting([](const LocalHttpRequest&) {
    return LocalHttpReply{200, std::string(200, 'x'), LocalHttpReply::Kind::CUT_SHORT};
  });
  const HttpAnswer cut = httpGet({cutting.url(), "zorlog-chart/1"});
  EXPECT_FALSE(cut.received);
  EXPECT_FALSE(cut.fault.empty());

  // Nobody listens.
  const HttpAnswer refused = httpGet({"http://127.0.0.1:" + std::to_string(unusedLocalPort()) + "/", "zorlog-chart/1"});
  EXPECT_FALSE(refused.received);
  EXPECT_FALSE(refused.fault.empty());

  // A server that never answers: the time limit (one second here, 30 in the program).
  LocalHttpServer silent([](const LocalHttpRequest&) { return LocalHttpReply{200, "", LocalHttpReply::Kind::SILENT}; });
  const HttpAnswer late = httpGet({silent.url(), "zorlog-chart/1", 1});
  EXPECT_FALSE(late.received);
  EXPECT_EQ(late.fault, "no answer within 1 s");

  // HTTPS to a server that speaks plain HTTP: the TLS handshake fails.
  LocalHttpServer plain([](const LocalHttpRequest&) { return LocalHttpReply{200, "{}"}; });
  const HttpAnswer tls = httpGet({"https://127.0.0.1:" + std::to_string(plain.port()) + "/", "zorlog-chart/1", 5});
  EXPECT_FALSE(tls.received);
  EXPECT_FALSE(tls.fault.empty());
  EXPECT_TRUE(plain.requests().empty());
}

}  // namespace
}  // namespace zorlog
