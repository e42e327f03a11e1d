#include "chart/chart_answer.h"

#include <nlohmann/json.hpp>

namespace zorlog {

namespace {

using Json = nlohmann::json;

// The most of a message of the service's that a refusal quotes.
constexpr size_t LONGEST_MESSAGE = 300;

// A text of the answer on one line: line ends and tabs as blanks, at most LONGEST_MESSAGE.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  if (text.size() > LONGEST_MESSAGE) text = text.substr(0, LONGEST_MESSAGE) + "...";
  return text;
}

// The words of a message value: a text, a list of them, or texts named by the field they
// are about ({"fov": ["..."]}).
std::string messageOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  std::string words;
  const auto add = [&](const std::string& more) {
    if (!more.empty()) words += (words.empty() ? "" : "; ") + more;
  };
  if (value.is_array()) {
    for (const Json& item : value) add(messageOf(item));
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) add(key + ": " + messageOf(item));
  } else if (!value.is_null()) {
    add(value.dump());
  }
  return words;
}

// A text field; a number stands for its digits (labels and AUIDs as numbers).
std::optional<std::string> textOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return std::to_string(found->get<long long>());
  if (found->is_number_unsigned()) return std::to_string(found->get<unsigned long long>());
  return std::nullopt;
}

std::optional<double> numberOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

// The V magnitude among the bands of a comparison star, in whatever order they come.
std::optional<double> vMagnitude(const Json& star) {
  const auto bands = star.find("bands");
  if (bands == star.end() || !bands->is_array()) return std::nullopt;
  for (const Json& band : *bands) {
    if (!band.is_object()) continue;
    const std::optional<std::string> name = textOf(band, "band");
    if (name && *name == "V") return numberOf(band, "mag");
  }
  return std::nullopt;
}

ChartReading refusal(std::string fault) { return {std::nullopt, std::move(fault)}; }

ChartReading chartOf(const Json& json) {
  if (!json.is_object()) return refusal("not a chart answer: a JSON object was expected");
  for (const char* key : {"errors", "error", "detail"}) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) continue;
    const std::string message = oneLine(messageOf(*found));
    return refusal("the chart service says: " + (message.empty() ? std::string("(no message)") : message));
  }
  ChartAnswer answer;
  const std::optional<std::string> chartId = textOf(json, "chartid");
  if (!chartId || chartId->empty()) return refusal("the answer names no chart (no \"chartid\")");
  answer.chartId = *chartId;
  const std::optional<std::string> star = textOf(json, "star");
  if (!star || star->empty()) return refusal("the answer names no star (no \"star\")");
  answer.star = *star;
  const auto photometry = json.find("photometry");
  if (photometry == json.end() || !photometry->is_array() || photometry->empty())
    return refusal("chart " + oneLine(answer.chartId) + " of " + oneLine(answer.star) +
                   " has no photometry: no comparison star to import");
  for (const Json& entry : *photometry) {
    if (!entry.is_object()) return refusal("the photometry holds something that is not a comparison star");
    ChartStar chartStar;
    chartStar.auid = textOf(entry, "auid").value_or("");
    chartStar.ra = textOf(entry, "ra").value_or("");
    chartStar.dec = textOf(entry, "dec").value_or("");
    const std::optional<std::string> label = textOf(entry, "label");
    if (!label || !labelMagnitude(*label))
      return refusal("the comparison star " + oneLine(chartStar.auid.empty() ? "(no AUID)" : chartStar.auid) +
                     " has the label " + (label ? "\"" + oneLine(*label) + "\"" : std::string("(none)")) +
                     ", not a magnitude in tenths (\"85\" for 8.5)");
    chartStar.label = *label;
    chartStar.v = vMagnitude(entry);
    answer.photometry.push_back(std::move(chartStar));
  }
  return {std::move(answer), ""};
}

}  // namespace

ChartReading readChartAnswer(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The parser's position lies past the last byte when the text ended before the answer.
    if (e.byte > text.size()) return refusal("the answer is cut short (its JSON ends too soon)");
    return refusal("the answer is not JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::out_of_range&) {
    return refusal("the answer holds a number too large for any computer (1e999)");
  }
  return chartOf(json);
}

std::optional<std::string> labelMagnitude(std::string_view label) {
  if (label.empty() || label.size() > 3) return std::nullopt;
  for (char c : label)
    if (c < '0' || c > '9') return std::nullopt;
  const int tenths = std::stoi(std::string(label));
  if (tenths == 0) return std::nullopt;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace zorlog
