/*
 * Escapes HTML byte by byte, which leaves UTF-8 whole: the bytes of a multi-byte character are all
 * above 127, the five escaped ones below.
 */
#include "archive/web/web_text.h"

#include "platform/cp437.h"

namespace zorlog {

std::string html(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

// Converted first, because html() expects UTF-8.
std::string htmlOfFile(std::string_view cp437) { return html(cp437TextUtf8(cp437)); }

}  // namespace zorlog
