#include "chart/chart_options.h"

#include <cmath>
#include <cstdlib>

#include "chart/chart_fetch.h"
#include "common/command_line.h"

namespace zorlog {

namespace {

const std::vector<std::string> VALUE_OPTIONS = {"fov", "maglimit", "vsp-url", "output", "catalogue", "charts", "name"};
const std::vector<std::string> SWITCHES = {"import", "dry-run"};
constexpr const char* COMMAND_CHOICES = "show, import or fetch";

// A number as the chart service takes it: digits with at most one point, nothing else.
bool isPlainNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value) && text.find_first_not_of("0123456789.") == std::string::npos;
}

std::string take(const std::string& name, const std::string& value, ChartOptions& o) {
  if (name == "fov") {
    if (!isPlainNumber(value) || std::strtod(value.c_str(), nullptr) <= 0)
      return "--fov takes the field of view in arcminutes, a number above 0 (60), not '" + value + "'";
    o.fov = value;
  } else if (name == "maglimit") {
    if (!isPlainNumber(value)) return "--maglimit takes the faintest magnitude, a number (14.5), not '" + value + "'";
    o.maglimit = value;
  } else if (name == "vsp-url") {
    const std::string fault = serviceUrlFault(value);
    if (!fault.empty()) return "--vsp-url: " + fault;
    o.vspUrl = value;
  } else if (name == "output") {
    if (value.empty()) return "--output needs a file name";
    o.output = value;
  } else if (name == "catalogue") {
    if (value.empty()) return "--catalogue needs a file name";
    o.catalogue = value;
  } else if (name == "charts") {
    if (value.empty()) return "--charts needs a file name";
    o.charts = value;
  } else if (name == "name") {
    if (value.empty()) return "--name needs a star name";
    o.name = value;
  } else if (name == "import") {
    o.importFetched = true;
  } else if (name == "dry-run") {
    o.dryRun = true;
  }
  return "";
}

// What the command line of each command lacks or holds too much of; empty when nothing.
std::string commandFault(const ChartOptions& o, const std::vector<std::string>& rest, const std::string& command) {
  const bool fetchOnly = !o.fov.empty() || !o.maglimit.empty() || !o.vspUrl.empty() || !o.output.empty() || o.importFetched;
  const bool importing = o.command == ChartCommand::IMPORT || (o.command == ChartCommand::FETCH && o.importFetched);
  if (o.command != ChartCommand::FETCH && fetchOnly)
    return command + ": --fov, --maglimit, --vsp-url, --output and --import go with fetch";
  if (!importing && (!o.catalogue.empty() || !o.charts.empty() || o.dryRun))
    return command + ": --catalogue, --charts and --dry-run go with import (or fetch --import)";
  switch (o.command) {
    case ChartCommand::SHOW:
      if (rest.empty()) return "show: name the chart's answer, a FILE.json";
      if (rest.size() > 1) return "show: " + unexpectedArgument(rest[1]);
      return "";
    case ChartCommand::IMPORT:
      if (rest.empty()) return "import: name at least one chart's answer, a FILE.json";
      if (rest.size() > 1 && !o.name.empty()) return "import: --name names the star of one answer, not of several";
      return "";
    case ChartCommand::FETCH:
      if (rest.empty()) return "fetch: name the star (\"SS Cyg\")";
      if (rest.size() > 1) return "fetch: " + unexpectedArgument(rest[1]);
      if (o.fov.empty()) return "fetch: --fov ARCMIN is needed (the chart's field of view, 60)";
      if (o.maglimit.empty()) return "fetch: --maglimit MAG is needed (its faintest magnitude, 14.5)";
      if (o.dryRun && !o.output.empty()) return "fetch: --dry-run writes nothing, --output names a file to write";
      if (!o.importFetched && !o.name.empty()) return "fetch: --name goes with --import";
      return "";
  }
  return "";
}

}  // namespace

ParsedChartOptions parseChartOptions(const std::vector<std::string>& arguments) {
  ParsedChartOptions parsed;
  ChartOptions& o = parsed.options;
  std::vector<std::string> operands;
  if (!readToolCommandLine(
          arguments, VALUE_OPTIONS, SWITCHES,
          [&](const std::string& name, const std::string& value) { return take(name, value, o); }, parsed,
          operands))
    return parsed;
  if (operands.empty()) {
    parsed.error = std::string("name a command: ") + COMMAND_CHOICES;
    return parsed;
  }
  const std::string& command = operands[0];
  if (command == "show") {
    o.command = ChartCommand::SHOW;
  } else if (command == "import") {
    o.command = ChartCommand::IMPORT;
  } else if (command == "fetch") {
    o.command = ChartCommand::FETCH;
  } else {
    parsed.error = "unknown command '" + command + "': the commands are " + COMMAND_CHOICES;
    return parsed;
  }
  const std::vector<std::string> rest(operands.begin() + 1, operands.end());
  parsed.error = commandFault(o, rest, command);
  if (!parsed.error.empty()) return parsed;
  if (o.command == ChartCommand::FETCH) {
    o.star = rest[0];
    if (o.vspUrl.empty()) o.vspUrl = DEFAULT_VSP_URL;
  } else {
    o.files = rest;
  }
  return parsed;
}

std::string chartHelp() {
  return "Usage: zorlog-chart fetch STAR --fov ARCMIN --maglimit MAG [--vsp-url URL]\n"
         "                    [--output FILE.json] [--import [IMPORT OPTIONS]]\n"
         "       zorlog-chart show FILE.json [--name NAME]\n"
         "       zorlog-chart import FILE.json... [--catalogue FILE] [--charts FILE]\n"
         "                    [--name NAME] [--dry-run]\n"
         "\n"
         "Takes the comparison stars of a chart of the AAVSO's Variable Star Plotter\n"
         "(VSP) into the catalogue prom.vlr, and the chart's identifier into the charts\n"
         "file that zorlog-aavso reads.\n"
         "\n"
         "Commands:\n"
         "  fetch STAR        asks the chart service for the chart of STAR (over https,\n"
         "                    certificates checked, within 30 s) and writes its answer,\n"
         "                    unchanged, to standard output or --output\n"
         "  show FILE.json    the chart's identifier, its star, its comparison stars as\n"
         "                    they would enter the catalogue (identifier, label,\n"
         "                    magnitude, V, AUID) and the record they make\n"
         "  import FILE.json...  writes each star's record into the catalogue (replaced\n"
         "                    in place, or added at the end) and its chart's identifier\n"
         "                    into the charts file; the old record is shown beside the\n"
         "                    new one. An answer imported again changes nothing.\n"
         "\n"
         "The record: the comparison stars with a V magnitude, brightest first, as A, B,\n"
         "C ... (never O or V), ZA-ZE, AA-AE, at most 34; each with the magnitude of its\n"
         "chart label (85 gives 8.5), marked as named by numbers.\n"
         "\n"
         "Options:\n"
         "  --fov ARCMIN      fetch: the chart's field of view in arcminutes (60)\n"
         "  --maglimit MAG    fetch: its faintest magnitude (14.5)\n"
         "  --vsp-url URL     fetch: the chart service, an https:// URL (default\n"
         "                    " + std::string(DEFAULT_VSP_URL) + ")\n"
         "  --output FILE     fetch: the answer into a new FILE (never written over)\n"
         "  --import          fetch: import the answer at once\n"
         "  --catalogue FILE  the catalogue (default prom.vlr of the program directory\n"
         "                    ZORLOG_DIR names, else of the one that zorlog.cfg in the\n"
         "                    current directory names)\n"
         "  --charts FILE     the charts file, STAR=CHARTID a line (default charts.txt\n"
         "                    beside the catalogue)\n"
         "  --name NAME       the star's name in the catalogue (default the chart's)\n"
         "  --dry-run         tell what the import would write; write nothing\n"
         "  -h, --help        show this text\n"
         "  --version         show the version and the licence (given alone)\n"
         "\n"
         "Exit status: 0 done (or nothing to change); 2 refused, nothing changed (an\n"
         "answer that cannot be used, the network, a catalogue that cannot be read or\n"
         "written); 64 a wrong command line.\n";
}

}  // namespace zorlog
