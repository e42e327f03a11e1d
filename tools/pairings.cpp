/*
 * Reads "KEY=VALUE" text line by line into pairings and holds the checks and name helpers that go
 * with it. readPairings trims each line, splits it with splitPairing and passes the result to the
 * caller's check, such as checkedChart, where an empty string means accepted.
 */
#include "tools/pairings.h"

#include <cctype>

namespace zorlog {

namespace {

// The CR is taken off at the back only, which lets files with CR LF line ends read like those with
// LF. The result is a view into `text`.
std::string_view withoutBlanksAround(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

// Empty text passes, so chartFault tests for it separately.
bool isPlainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c < FIRST_PRINTABLE || c > LAST_PRINTABLE) return false;
  return true;
}

std::string chartFault(std::string_view chart) {
  if (chart.empty() || !isPlainAscii(chart) || chart.find_first_of(",;!") != std::string_view::npos)
    return "a chart identifier is plain ASCII text without \",\", \";\" or \"!\", not \"" +
           std::string(chart) + "\"";
  return "";
}

bool splitPairing(std::string_view text, Pairing& pairing) {
  // Only the first "=" splits: "A=B=C" gives the key "A" and the value "B=C".
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return false;
  pairing.key = std::string(withoutBlanksAround(text.substr(0, equals)));
  pairing.value = std::string(withoutBlanksAround(text.substr(equals + 1)));
  return !pairing.key.empty() && !pairing.value.empty();
}

PairingFile readPairings(std::string_view text, PairingCheck check, std::string_view form) {
  PairingFile file;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line =
        withoutBlanksAround(end == std::string_view::npos ? text : text.substr(0, end));
    // Steps over the LF as well; a last line without one uses up the rest of the text, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // The line is already trimmed, so an indented "#" also starts a comment.
    if (line.empty() || line[0] == '#') continue;
    Pairing pairing;
    std::string fault;
    if (!splitPairing(line, pairing))
      fault = "\"" + std::string(line) + "\" is not " + std::string(form);
    else
      fault = check(pairing);
    if (!fault.empty()) {
      // The pairings before the faulty line stay in the result, so a caller has to look at `fault`
      // to know whether the file was read whole.
      file.faultLine = number;
      file.fault = fault;
      return file;
    }
    pairing.line = number;
    file.pairings.push_back(pairing);
  }
  return file;
}

std::string upperCased(std::string_view text) {
  std::string upper(text);
  // std::toupper is undefined for negative values other than EOF, which bytes above 127 would be
  // where char is signed.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string checkedChart(const Pairing& p) { return chartFault(p.value); }

std::string chartsFileBeside(const std::string& cataloguePath) {
  // The colon covers a drive without a folder: "C:stars.dat" gives "C:charts.txt".
  const size_t folderEnd = cataloguePath.find_last_of("/\\:");
  if (folderEnd == std::string::npos) return CHARTS_FILE;
  return cataloguePath.substr(0, folderEnd + 1) + CHARTS_FILE;
}

}  // namespace zorlog
