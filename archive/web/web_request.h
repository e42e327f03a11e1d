// What a request to the archive's web pages asks for: its path split into its parts, each
// percent-decoded on its own (so that "%2F" stays inside a name and ".." is only a name),
// and its query's fields. Nothing here touches a file or the archive.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zorlog {

enum class WebPage {
  STARS,        // /
  STAR,         // /star/NAME
  STAR_LINES,   // /star/NAME/lines
  STAR_CSV,     // /star/NAME/lines.csv
  STAR_AAVSO,   // /star/NAME/aavso?observer=CODE
  OBSERVERS,    // /observers
  OBSERVER,     // /observer/CODE
  API_STARS,    // /api/stars
  API_STAR,     // /api/star/NAME
  STYLE,        // /style.css
  SCRIPT,       // /script.js
  NOT_FOUND,    // any other path, or one whose escapes do not read
};

struct WebRoute {
  WebPage page = WebPage::NOT_FOUND;
  std::string name;  // the star or the observer, as the bytes the path spelt (UTF-8 from a browser)
  std::map<std::string, std::string> query;  // each field's last value, decoded ("+" a blank)
};

// The text of "%XX" escapes (and, in a query, "+" for a blank); none when a "%" is not
// followed by two hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view text, bool query);

// A text for a path's part or a query's value: everything but letters, digits and "-._~"
// as "%XX".
std::string percentEncoded(std::string_view text);

// The route of a request target ("/star/SS%20Cyg?from=2459000"): its path and its query.
WebRoute routeOf(std::string_view target);

}  // namespace zorlog
