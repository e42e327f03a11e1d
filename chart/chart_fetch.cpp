#include "chart/chart_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace zorlog {

namespace {

std::string lowerCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool startsWith(const std::string& text, std::string_view start) { return text.compare(0, start.size(), start) == 0; }

// The host of the authority that follows the scheme: "[::1]" as "::1"; none when a user
// name stands in front of it or it is empty.
std::string hostOf(const std::string& afterScheme, bool* userGiven) {
  const std::string authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  *userGiven = authority.find('@') != std::string::npos;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    return close == std::string::npos ? "" : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

struct Body {
  std::string text;
  bool tooLong = false;
};

size_t takeBytes(char* bytes, size_t size, size_t count, void* into) {
  Body& body = *static_cast<Body*>(into);
  const size_t n = size * count;
  if (body.text.size() + n > LARGEST_ANSWER) {
    body.tooLong = true;
    return 0;  // ends the transfer
  }
  body.text.append(bytes, n);
  return n;
}

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

std::string percentEncoded(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string chartRequestUrl(std::string url, const std::string& star, const std::string& fov,
                            const std::string& maglimit) {
  if (url.empty() || url.back() != '/') url += '/';
  return url + "chart/?star=" + percentEncoded(star) + "&fov=" + percentEncoded(fov) +
         "&maglimit=" + percentEncoded(maglimit) + "&format=json";
}

std::string serviceUrlFault(const std::string& url) {
  const std::string lower = lowerCased(url);
  bool userGiven = false;
  if (startsWith(lower, "https://")) {
    const std::string host = hostOf(lower.substr(8), &userGiven);
    if (host.empty()) return "the URL \"" + url + "\" names no host";
    if (userGiven) return "the URL \"" + url + "\" holds a user name: the chart service takes none";
    return "";
  }
  if (startsWith(lower, "http://")) {
    const std::string host = hostOf(lower.substr(7), &userGiven);
    if (userGiven) return "the URL \"" + url + "\" holds a user name: the chart service takes none";
    if (host == "127.0.0.1" || host == "::1" || host == "localhost") return "";
    return "the URL \"" + url + "\" is plain http: the chart service is asked over https (plain http only on "
           "this machine, 127.0.0.1, ::1 or localhost)";
  }
  return "the URL \"" + url + "\" is not an https:// URL";
}

HttpAnswer httpGet(const HttpRequest& request) {
  HttpAnswer answer;
  const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    answer.fault = "the network library cannot be started";
    return answer;
  }
  CURL* c = curl.get();
  char error[CURL_ERROR_SIZE] = "";
  Body body;
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, request.timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, takeBytes);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    if (body.tooLong) {
      answer.fault = "the answer is longer than " + std::to_string(LARGEST_ANSWER >> 20) + " MiB, more than a chart holds";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      answer.fault = "no answer within " + std::to_string(request.timeoutSeconds) + " s";
    } else {
      answer.fault = *error ? error : curl_easy_strerror(code);
    }
    return answer;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.received = true;
  answer.body = std::move(body.text);
  return answer;
}

}  // namespace zorlog
