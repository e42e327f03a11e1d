// Texts of the archive (code page 437) in the web pages' contexts: HTML text and attribute
// values (inline SVG included), and UTF-8 for JSON and URLs.
#pragma once

#include <string>
#include <string_view>

namespace zorlog {

// A UTF-8 text for HTML: "&", "<", ">", '"' and "'" as references, so that it is safe as
// text and as a quoted attribute value alike.
std::string html(std::string_view utf8);
// The same of a text of the archive's files.
std::string htmlOfFile(std::string_view cp437);

}  // namespace zorlog
