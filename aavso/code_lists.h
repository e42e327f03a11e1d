// The codes a report names: AAVSO observer codes, the group's observer codes, chart
// identifiers, and the files that pair them ("ABC=XYZ1", "SS Cyg=1234ABC").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorlog {

// An AAVSO observer code: letters and digits, usually 5, at most 10; the AAVSO reads them in
// any letter case, the report writes them in upper case.
constexpr size_t AAVSO_CODE_LIMIT = 10;

// Why `code` is not an AAVSO observer code, or empty when it is.
std::string aavsoCodeFault(std::string_view code);

// Why `code` is not an observer code of the group as an output line writes it (letters,
// digits and signs, no blank, no "="), or empty when it is.
std::string groupCodeFault(std::string_view code);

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

}  // namespace zorlog
