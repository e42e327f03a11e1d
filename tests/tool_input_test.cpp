// The real zorlog-aavso and zorlog-plot on what a shell hands them: "-" reads standard
// input, and an endless input (/dev/zero) ends with a message, not with all the memory of
// the machine.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"

namespace zorlog {
namespace {

// A program under test and the options that go before its input file.
struct Tool {
  const char* name;
  std::vector<std::string> options;
};

const Tool TOOLS[] = {
    {"zorlog-aavso", {"--obscode", "XYZ"}},
    {"zorlog-plot", {"--star", "SS Cyg", "--terminal"}},
};

// The file name goes last, after the options. COLUMNS and LINES are fixed so that the output does
// not depend on the terminal the tests are started from.
Finished runTool(const Tool& tool, const std::string& file, const std::string& input = "/dev/null") {
  std::vector<std::string> command{binaryDir() + "/" + tool.name};
  command.insert(command.end(), tool.options.begin(), tool.options.end());
  command.push_back(file);
  return run(command, binaryDir() + "/demo", {"COLUMNS=80", "LINES=24"}, input);
}

TEST(ToolInput, StandardInputReadsAsTheFileItself) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  const std::string file = binaryDir() + "/demo/odABC.dat";
  for (const Tool& tool : TOOLS) {
    SCOPED_TRACE(tool.name);
    const Finished named = runTool(tool, file);
    // The same bytes as in the named run, now through standard input, so output and messages must
    // match exactly.
    const Finished piped = runTool(tool, "-", file);
    EXPECT_EQ(named.status, 0) << named.errors;
    EXPECT_EQ(piped.status, 0) << piped.errors;
    EXPECT_NE(piped.out, "");
    EXPECT_EQ(piped.out, named.out);
    EXPECT_EQ(piped.errors, named.errors);
  }
}

TEST(ToolInput, AnEndlessInputWithoutLineEndsIsRefusedByItsLineLength) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  for (const Tool& tool : TOOLS) {
    SCOPED_TRACE(tool.name);
    // The same endless bytes by both routes, as a named file and through "-"; `shown` is the name
    // the message must give the input.
    for (const auto& [file, input, shown] :
         {std::tuple<std::string, std::string, std::string>{"/dev/zero", "/dev/null", "/dev/zero"},
          {"-", "/dev/zero", "(standard input)"}}) {
      const Finished f = runTool(tool, file, input);
      EXPECT_EQ(f.status, 2);
      EXPECT_EQ(f.out, "");
      // Compares the first line with its line end. If there is no line end at all, npos + 1 wraps
      // to 0 and the empty text fails the comparison.
      EXPECT_EQ(f.errors.substr(0, f.errors.find('\n') + 1),
                shown + ":1: a line longer than 4096 characters: not a file of output lines, not read further\n");
    }
  }
  // The catalogue, read whole, is bounded by its size; a pipe will do as a catalogue.
  const std::string demo = binaryDir() + "/demo";
  // The relative odABC.dat is found because run changes into the demo folder first.
  Finished f = run({binaryDir() + "/zorlog-aavso", "--obscode", "XYZ", "--catalogue", "/dev/zero", "odABC.dat"}, demo);
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.errors, "zorlog-aavso: cannot read the catalogue \"/dev/zero\": more than 16 MiB, more than such a file holds\n");
  // /dev/stdin leads to the demo's prom.vlr, which run has put on descriptor 0; the observations
  // still come from the named file.
  f = run({binaryDir() + "/zorlog-aavso", "--obscode", "XYZ", "--catalogue", "/dev/stdin", "odABC.dat"}, demo, {},
          demo + "/prom.vlr");
  EXPECT_EQ(f.status, 0) << f.errors;
}

}  // namespace
}  // namespace zorlog
