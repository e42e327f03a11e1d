// Writes the files of output lines the memory of the tools is measured on:
// `write_output_lines N EVERY FILE` puts N lines built by the program's own output-line
// builder into FILE (CR LF lines): every EVERY-th an estimate of SS Cyg, the others of
// R Cas, all by observer ABC, "A3V5B" against the demo catalogue, half an hour apart.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "notation/observation_brightness.h"
#include "observations/output_line.h"

namespace {

struct Star {
  const char* name;
  float a, b;  // the demo catalogue's comparison stars A and B
};

constexpr Star SS_CYG{"SS Cyg", 8.2f, 8.9f};
constexpr Star R_CAS{"R Cas", 5.5f, 6.6f};

std::string lineOf(const Star& star, long long i) {
  using namespace zorlog;
  EstimateParts parts;
  parts[1] = {"A", "3", "5", "B", star.a, star.b, EstimateForm::STANDARD, 0};
  const float brightness = computeObservationBrightness(ObservationKind::STANDARD, 1, parts, 0);
  const std::array<std::string, ESTIMATE_PARTS + 1> estimates{"", "A3V5B", "", "", "", ""};
  const ComparisonTable comparisons{};
  // Half an hour apart through the evening hours, day after day from 2000.
  const long long day = i / 24;
  const float ut = 18.0f + static_cast<float>(i % 24) * 0.5f;
  const auto year = static_cast<float>(2000 + day / 372);
  const auto month = static_cast<float>(day / 31 % 12 + 1);
  const auto dayOfMonth = static_cast<float>(day % 31 + 1);
  const OutputLineInput in{ObservationKind::STANDARD, star.name, year, month, dayOfMonth, ut > 24 ? ut - 24 : ut,
                           "ABC", estimates, 1, brightness, comparisons};
  return buildOutputLine(in, parts).text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LINES EVERY FILE\n", argv[0]);
    return 2;
  }
  const long long lines = std::atoll(argv[1]);
  const long long every = std::atoll(argv[2]);
  std::ofstream out(argv[3], std::ios::binary);
  for (long long i = 0; i < lines; ++i) out << lineOf(every > 0 && i % every == 0 ? SS_CYG : R_CAS, i) << "\r\n";
  return out.good() ? 0 : 1;
}
