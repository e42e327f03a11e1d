// Writes the files of output lines the memory of the tools is measured on:
// `write_output_lines N EVERY FILE` puts N lines built by the program's own output-line
// builder into FILE (CR LF lines): every EVERY-th an estimate of SS Cyg, the others of
// R Cas, all by observer ABC, "A3V5B" against the demo catalogue, half an hour apart, no
// two lines alike.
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

struct CivilDate {
  float year, month, day;
};

// The date `days` days after 2000-01-01 (the days-to-civil-date steps of the proleptic
// Gregorian calendar, counted in eras of 400 years from 0000-03-01).
CivilDate civilDate(long long days) {
  const long long z = days + 730425;  // 2000-01-01 from 0000-03-01
  const long long era = z / 146097;
  const long long dayOfEra = z - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 for March
  const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<float>(year), static_cast<float>(month), static_cast<float>(day)};
}

std::string lineOf(const Star& star, long long i) {
  using namespace zorlog;
  EstimateParts parts;
  parts[1] = {"A", "3", "5", "B", star.a, star.b, EstimateForm::STANDARD, 0};
  const float brightness = computeObservationBrightness(ObservationKind::STANDARD, 1, parts, 0);
  const std::array<std::string, ESTIMATE_PARTS + 1> estimates{"", "A3V5B", "", "", "", ""};
  const ComparisonTable comparisons{};
  // Half an hour apart through the evening hours, day after day of the calendar from
  // 2000-01-01: no two lines alike.
  const CivilDate date = civilDate(i / 24);
  const float ut = 18.0f + static_cast<float>(i % 24) * 0.5f;
  const OutputLineInput in{ObservationKind::STANDARD, star.name, date.year, date.month, date.day, ut > 24 ? ut - 24 : ut,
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
