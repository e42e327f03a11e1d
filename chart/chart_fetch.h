// Asking the AAVSO's chart service for a chart: the request's URL, and its fetch over HTTPS
// (libcurl, certificates checked) with a time limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorlog {

inline constexpr const char* DEFAULT_VSP_URL = "https://app.aavso.org/vsp/api/";
inline constexpr long FETCH_TIMEOUT_SECONDS = 30;
// More than any chart's answer holds.
inline constexpr size_t LARGEST_ANSWER = size_t{16} << 20;

// `text` with every byte but the letters, digits and "-._~" written %XX.
std::string percentEncoded(std::string_view text);

// The service's URL of the chart of `star` with a field of `fov` arcminutes to magnitude
// `maglimit`, in JSON: URL + "chart/?star=...&fov=...&maglimit=...&format=json", every value
// percent-encoded. A URL without its closing "/" gets one.
std::string chartRequestUrl(std::string url, const std::string& star, const std::string& fov,
                            const std::string& maglimit);

// Why the chart service may not be asked at `url`: empty when it may. HTTPS (any host), or
// plain HTTP to this machine alone (127.0.0.1, ::1, localhost); no user name in it.
std::string serviceUrlFault(const std::string& url);

struct HttpRequest {
  std::string url;
  std::string userAgent;  // "zorlog-chart/1.11.0"
  long timeoutSeconds = FETCH_TIMEOUT_SECONDS;
};

struct HttpAnswer {
  bool received = false;  // an HTTP answer came (of any status)
  long status = 0;        // its status
  std::string body;
  std::string fault;      // why none came: the network's or TLS's words
};

// GET `request.url`: HTTPS with the peer's certificate and name checked, redirections to
// HTTPS alone, the whole exchange within the time limit, an answer of at most
// LARGEST_ANSWER bytes.
HttpAnswer httpGet(const HttpRequest& request);

}  // namespace zorlog
