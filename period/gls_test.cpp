#include "period/gls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "period/period_search.h"
#include "period/test_light_curves.h"

namespace zorlog {
namespace {

// The power as Zechmeister & Kuerster write it, each sum taken on its own in long double.
double formulaPower(const Series& s, double f) {
  long double w = 1.0L / static_cast<long double>(s.size());
  long double Y = 0, C = 0, S = 0, YY = 0, YC = 0, YS = 0, CC = 0, SS = 0, CS = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const long double x = 2 * std::numbers::pi_v<long double> * static_cast<long double>(f) * s.time[i];
    const long double c = std::cos(x), sn = std::sin(x), y = s.value[i] + s.mean;
    Y += w * y, C += w * c, S += w * sn;
    YY += w * y * y, YC += w * y * c, YS += w * y * sn;
    CC += w * c * c, SS += w * sn * sn, CS += w * c * sn;
  }
  YY -= Y * Y, YC -= Y * C, YS -= Y * S, CC -= C * C, SS -= S * S, CS -= C * S;
  const long double D = CC * SS - CS * CS;
  return static_cast<double>((SS * YC * YC + CC * YS * YS - 2 * CS * YC * YS) / (YY * D));
}

const CurveRecipe CEPHEID{"a Cepheid-like sine", 7.1767, sine, 1500, 3000, Sampling::UNEVEN, 0.1, 1};
const CurveRecipe GAPPED{"a short period with seasonal gaps", 0.8734, sine, 1200, 3652, Sampling::SEASONS, 0.1, 2};
const CurveRecipe MIRA{"a Mira-like curve", 332.0, mira, 4000, 20000, Sampling::UNEVEN, 0.2, 3, 0.1};
const CurveRecipe ALIASED{"one estimate a night", 2.5, sine, 400, 400, Sampling::NIGHTLY, 0.05, 4};

TEST(GlsPower, DirectAndFastSumsAgreeWithTheFormula) {
  for (const CurveRecipe& recipe : {CEPHEID, GAPPED, MIRA}) {
    SCOPED_TRACE(recipe.name);
    const SyntheticCurve curve = makeCurve(recipe);
    // A grid of its own, off the defaults, long enough for several pieces of the fast sums.
    // The direct sums over its first part, the fast ones over all of it.
    const FrequencyGrid grid{0.0123, 0.97 / (10 * curve.series.span), 140000};
    const FrequencyGrid start{grid.first, grid.step, 3000};
    const std::vector<double> direct = glsPowersDirect(curve.series, start);
    const std::vector<double> fast = glsPowersFast(curve.series, grid);
    for (size_t k = 0; k < grid.count; k += k < start.count ? 7 : 997) {
      const double expected = formulaPower(curve.series, grid.at(k));
      if (k < start.count) {
        EXPECT_NEAR(direct[k], expected, 1e-9) << k;
      }
      EXPECT_NEAR(fast[k], expected, 1e-4) << k;
      EXPECT_NEAR(glsPower(curve.series, grid.at(k)), expected, 1e-9) << k;
    }
  }
}

}  // namespace
}  // namespace zorlog
