// The GLS power of zorlog-period's search over a grid, for the comparison with astropy
// (tests/period_against_astropy): `period_powers FIRST STEP COUNT` reads lines "JD MAGNITUDE"
// from standard input and writes the power at each frequency FIRST + k STEP, one a line, by
// the method zorlog-period chooses for that many estimates and frequencies.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "period/gls.h"
#include "period/series.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FIRST STEP COUNT < points\n", argv[0]);
    return 2;
  }
  const zorlog::FrequencyGrid grid{std::atof(argv[1]), std::atof(argv[2]),
                                   static_cast<size_t>(std::atoll(argv[3]))};
  std::vector<double> jd, mag;
  double a = 0, b = 0;
  while (std::cin >> a >> b) {
    jd.push_back(a);
    mag.push_back(b);
  }
  const std::vector<double> power = zorlog::glsPowers(zorlog::seriesOf(jd, mag), grid);
  for (double p : power) std::printf("%.12f\n", p);
  return 0;
}
