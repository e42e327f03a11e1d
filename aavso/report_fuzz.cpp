// Fuzz target: what zorlog-aavso reads from outside, on arbitrary bytes. The first byte
// chooses the input:
// - even: an output line, read and turned into an observation against a small catalogue.
//   Besides crashes and the sanitizers' findings it stops on an observation whose
//   MAGNITUDE has no point and one decimal, whose NOTES is not plain ASCII, or whose report
//   line, for each delimiter, does not split back into the eight fields (NOTES with the
//   delimiter's stand-in) while no other field holds the delimiter.
// - odd: a file of observer codes or charts, one pairing a line; it stops on a pairing
//   read with blanks around its key or value, or with an empty one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "aavso/code_lists.h"
#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"
#include "catalogue/star_catalogue.h"
#include "observations/output_line_reader.h"

namespace {

using namespace zorlog;

const StarCatalogue& catalogue() {
  static const StarCatalogue stars = [] {
    StarCatalogue c;
    addCatalogueRecord(c, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !  ZA11.0  !");
    addCatalogueRecord(c, "R CrB       A 6.4  \xAD  B 7.0  \xAD  C 11.0 \xAD");
    addCatalogueRecord(c, "mu Cep      A 3.6  !  B 4.4  !");
    return c;
  }();
  return stars;
}

void check(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::string> split(const std::string& line, char delimiter) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == delimiter)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

void checkObservation(std::string_view text) {
  const OutputLineReading reading = readOutputLine(text);
  if (!reading.fields) return;
  const LineConversion conversion = observationFromLine(*reading.fields, catalogue(), "na");
  if (!conversion.observation) return;
  const VisualObservation& o = *conversion.observation;
  const std::string& m = o.magnitude;
  check(m.size() >= 3 && m[m.size() - 2] == '.');
  check(isPlainAscii(o.notes) && isPlainAscii(o.name));
  for (const char delimiter : {',', ';', '!', TAB_DELIMITER}) {
    if (fieldHolding(o, delimiter)) continue;
    const std::vector<std::string> fields = split(reportLine(o, delimiter), delimiter);
    check(fields.size() == 8);
    const auto expected = o.fields();
    for (size_t i = 0; i < 7; ++i) check(fields[i] == expected[i]);
    check(fields[7].size() == expected[7].size());
  }
}

std::string anyPairing(const Pairing&) { return ""; }

void checkPairings(std::string_view text) {
  const PairingFile file = readPairings(text, anyPairing, "KEY=VALUE");
  check(file.faultLine == 0 || !file.fault.empty());
  for (const Pairing& p : file.pairings) {
    check(!p.key.empty() && !p.value.empty());
    for (const std::string* s : {&p.key, &p.value}) {
      check(s->front() != ' ' && s->back() != ' ');
    }
  }
  for (const PairingCheck rule : {+[](const Pairing& p) { return aavsoCodeFault(p.value); },
                                  +[](const Pairing& p) { return chartFault(p.value); }}) {
    const PairingFile checked = readPairings(text, rule, "KEY=VALUE");
    for (const Pairing& p : checked.pairings) check(rule(p).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    checkObservation(text);
  else
    checkPairings(text);
  return 0;
}
