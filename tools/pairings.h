// The small files of "KEY=VALUE" lines the tools share: the charts file (one STAR=CHARTID
// a line, written by zorlog-chart, read by zorlog-aavso) and the list of observer codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorlog {

// Plain ASCII as the AAVSO's files allow it: the codes 32 (the blank) to 126.
constexpr unsigned char FIRST_PRINTABLE = 32;
constexpr unsigned char LAST_PRINTABLE = 126;
bool isPlainAscii(std::string_view text);

// Why `chart` cannot be a chart identifier (plain ASCII, none of the characters a report
// can have as its delimiter), or empty when it can.
std::string chartFault(std::string_view chart);

// One "KEY=VALUE" pairing: the blanks around both taken off.
struct Pairing {
  std::string key;
  std::string value;
  int line = 0;  // of the file it was read from, from 1
};

// Splits `text` at its first "=". Empty key or value: none.
bool splitPairing(std::string_view text, Pairing& pairing);

// The pairings of a file, one a line; blank lines and lines beginning with "#" hold none.
// The first line that is not a pairing (`form` names what one looks like), or whose key or value `fault` refuses (it returns
// the reason), ends the reading: `faultLine` (from 1) and `fault` say which and why.
struct PairingFile {
  std::vector<Pairing> pairings;
  int faultLine = 0;
  std::string fault;
};
using PairingCheck = std::string (*)(const Pairing&);
PairingFile readPairings(std::string_view text, PairingCheck check, std::string_view form);

// Letter case aside, as the group's programs compare names and codes.
std::string upperCased(std::string_view text);

// The charts file's lines: STAR=CHARTID, the chart identifier checked (chartFault).
inline constexpr const char* CHARTS_FORM = "STAR=CHARTID";
std::string checkedChart(const Pairing& p);

// The charts file that goes with a catalogue: charts.txt in the catalogue's folder.
inline constexpr const char* CHARTS_FILE = "charts.txt";
std::string chartsFileBeside(const std::string& cataloguePath);

}  // namespace zorlog
