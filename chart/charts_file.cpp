/*
 * Looks up and rewrites one star's line in the text of a charts file, working on strings only and
 * leaving reading and saving to the caller. Both public functions cut the text into lines with
 * linesOf and let isLineOf decide which belong to the star, so a lookup and a change agree on what
 * matches.
 */
#include "chart/charts_file.h"

#include <vector>

#include "tools/pairings.h"

namespace zorlog {

namespace {

// The lines of `text`, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
  // The pieces are views into `text`, which must outlive them. Joined together they give the text
  // back unchanged; a last line without a line end is kept as it is.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

bool isLineOf(std::string_view line, const std::string& star) {
  Pairing pairing;
  std::string_view content = line;
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.remove_suffix(1);
  while (!content.empty() && (content.front() == ' ' || content.front() == '\t')) content.remove_prefix(1);
  // Blank lines and "#" comments never match, so a rewrite carries them over.
  if (content.empty() || content.front() == '#') return false;
  return splitPairing(content, pairing) && upperCased(pairing.key) == upperCased(star);
}

std::string valueOf(std::string_view line) {
  Pairing pairing;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // The result goes unchecked because chartOfStar passes only lines that isLineOf has accepted.
  splitPairing(line, pairing);
  return pairing.value;
}

}  // namespace

std::optional<std::string> chartOfStar(std::string_view text, const std::string& star) {
  for (std::string_view line : linesOf(text))
    if (isLineOf(line, star)) return valueOf(line);
  return std::nullopt;
}

std::string chartsWithChart(std::string_view text, const std::string& star, const std::string& chartId) {
  // A single CR LF anywhere selects CR LF for the written line, as does a text without any line
  // end.
  const bool unixLines = text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos;
  const std::string lineEnd = unixLines ? "\n" : "\r\n";
  const std::string starLine = star + "=" + chartId + lineEnd;
  std::string out;
  bool written = false;
  for (std::string_view line : linesOf(text)) {
    if (!isLineOf(line, star)) {
      out += line;
      continue;
    }
    // The new line takes the place of the first match and the caller's spelling of the star: "ss
    // cyg=X1" becomes "SS Cyg=X2".
    if (!written) out += starLine;
    written = true;
  }
  if (!written) {
    // Without this, a last line lacking its line end would run together with the added one.
    if (!out.empty() && out.back() != '\n') out += lineEnd;
    out += starLine;
  }
  return out;
}

}  // namespace zorlog
