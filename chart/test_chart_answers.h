// Answers of the chart service in its documented shape, for the tests: a chart id, a star,
// fov, maglimit and the photometry, each comparison star with auid, ra, dec, label, bands of
// band/mag/error and comments; and fields the program does not read, as a later version of
// the service might add them.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorlog {

struct TestComparison {
  std::string label;
  std::optional<double> v;  // none: the star has B and Ic only
  std::string auid;
};

inline std::string testAnswer(const std::string& chartId, const std::string& star,
                              const std::vector<TestComparison>& comparisons) {
  nlohmann::json photometry = nlohmann::json::array();
  int n = 0;
  for (const TestComparison& c : comparisons) {
    ++n;
    nlohmann::json bands = nlohmann::json::array();
    // B first, V between the others: the bands come in any order.
    bands.push_back({{"band", "B"}, {"mag", c.v.value_or(12.0) + 0.6}, {"error", 0.02}});
    if (c.v) bands.push_back({{"band", "V"}, {"mag", *c.v}, {"error", 0.01}});
    bands.push_back({{"band", "Ic"}, {"mag", c.v.value_or(12.0) - 0.4}, {"error", 0.03}});
    photometry.push_back({{"auid", c.auid.empty() ? "000-TST-" + std::to_string(100 + n) : c.auid},
                          {"ra", "21:42:" + std::to_string(10 + n) + ".00"},
                          {"dec", "43:35:" + std::to_string(10 + n) + ".0"},
                          {"label", c.label},
                          {"bands", bands},
                          {"comments", n == 1 ? "check star" : ""},
                          {"future_field", {{"any", "thing"}}}});
  }
  const nlohmann::json answer = {{"chartid", chartId},
                                 {"image_uri", "https://app.aavso.org/vsp/chart/" + chartId + ".png"},
                                 {"star", star},
                                 {"fov", 60.0},
                                 {"maglimit", 14.5},
                                 {"title", ""},
                                 {"photometry", photometry},
                                 {"resolution", 150}};
  return answer.dump(2);
}

// The chart of SS Cyg the tests import: four stars with V, given faintest first, one
// without V, two of the same label.
inline std::string ssCygAnswer(const std::string& chartId = "X28147ABC") {
  return testAnswer(chartId, "SS Cyg",
                    {{"112", 11.21, "000-BCP-004"},
                     {"85", 8.48, "000-BCP-001"},
                     {"120", std::nullopt, "000-BCP-009"},
                     {"93", 9.31, "000-BCP-002"},
                     {"101", 10.09, "000-BCP-003"},
                     {"101", 10.12, "000-BCP-005"}});
}

}  // namespace zorlog
