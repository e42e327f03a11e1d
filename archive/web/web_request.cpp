/*
 * Splits a request target at its first "?" and turns the path into a page and a name, the query
 * into a map of fields. The path is cut at its slashes while still escaped, and only the name is
 * decoded afterwards, so an escaped slash cannot change which page is meant. A route starts as
 * NOT_FOUND and gets its page only once everything about the path fits. The encoder is the
 * counterpart for building links.
 */
#include "archive/web/web_request.h"

#include <vector>

namespace zorlog {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The parts of a path after its first "/", each still escaped; none for a path that does
// not begin with "/".
std::optional<std::vector<std::string_view>> pathParts(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  std::vector<std::string_view> parts;
  size_t at = 1;
  for (;;) {
    const size_t slash = path.find('/', at);
    // Empty parts are kept: "/" gives one empty part, and "/observers/" gives two parts and so
    // matches no page.
    parts.push_back(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  return parts;
}

struct Pattern {
  const char* first;   // the first part
  const char* last;    // the part after the name, or nullptr: none; "" : the name is the last
  WebPage page;
};
// "/star/NAME" and below; the fixed paths are matched whole.
constexpr Pattern NAMED[] = {
    {"star", "", WebPage::STAR},
    {"star", "lines", WebPage::STAR_LINES},
    {"star", "lines.csv", WebPage::STAR_CSV},
    {"star", "aavso", WebPage::STAR_AAVSO},
    {"observer", "", WebPage::OBSERVER},
};

WebRoute routeOfPath(std::string_view path) {
  WebRoute route;
  const std::optional<std::vector<std::string_view>> parts = pathParts(path);
  if (!parts) return route;
  const std::vector<std::string_view>& p = *parts;
  if (p.size() == 1) {
    if (p[0].empty()) route.page = WebPage::STARS;
    else if (p[0] == "observers") route.page = WebPage::OBSERVERS;
    else if (p[0] == "style.css") route.page = WebPage::STYLE;
    else if (p[0] == "script.js") route.page = WebPage::SCRIPT;
    return route;
  }
  if (p.size() == 2 && p[0] == "api" && p[1] == "stars") {
    route.page = WebPage::API_STARS;
    return route;
  }
  std::string_view name;
  WebPage page = WebPage::NOT_FOUND;
  // Here the name is the third part, not the second, so this path does not fit the NAMED table.
  if (p.size() == 3 && p[0] == "api" && p[1] == "star") {
    name = p[2];
    page = WebPage::API_STAR;
  } else {
    for (const Pattern& pattern : NAMED) {
      // An empty `last` asks for exactly two parts, any other for three with the third equal to
      // it. So "/star/lines" is the page of a star called "lines", while "/star/SS%20Cyg/lines" is
      // the STAR_LINES page of "SS%20Cyg".
      const bool alone = *pattern.last == '\0';
      if (p[0] != pattern.first || p.size() != (alone ? 2u : 3u) || (!alone && p[2] != pattern.last)) continue;
      name = p[1];
      page = pattern.page;
    }
  }
  // With `false` a "+" in a name stays a plus. "/star/" has an empty name and remains NOT_FOUND,
  // as does a name with a broken escape.
  const std::optional<std::string> decoded = percentDecoded(name, false);
  if (page == WebPage::NOT_FOUND || !decoded || decoded->empty()) return route;
  route.page = page;
  route.name = *decoded;
  return route;
}

}  // namespace

std::optional<std::string> percentDecoded(std::string_view text, bool query) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && query) {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" at the end is refused, while "%41" gives 4 * 16
      // + 1 = 65, the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step passes the "%".
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string percentEncoded(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // A plain char may be negative for bytes above 127 and would then index outside HEX. The two
    // bytes C3 A9 become "%C3%A9".
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += HEX[u >> 4];
      out += HEX[u & 15];
    }
  }
  return out;
}

// The query is read even when the path matches no page.
WebRoute routeOf(std::string_view target) {
  const size_t mark = target.find('?');
  WebRoute route = routeOfPath(target.substr(0, mark));
  if (mark == std::string_view::npos) return route;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Only the first "=" divides a field, so "a=b=c" gives "a" the value "b=c". A field without
    // "=" gets an empty value, and one with an empty key, as between two "&", is dropped.
    const size_t equals = field.find('=');
    const std::optional<std::string> key = percentDecoded(field.substr(0, equals), true);
    const std::optional<std::string> value =
        percentDecoded(equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1), true);
    // A field whose escapes do not read is left out, as if it were not there.
    if (key && value && !key->empty()) route.query[*key] = *value;
  }
  return route;
}

}  // namespace zorlog
