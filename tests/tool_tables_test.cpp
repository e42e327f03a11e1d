// The real command-line tools as a shell user and other programs meet them: the archive's
// tables and lines as tsv, csv and json (read back here by a CSV and a JSON reader of the
// test's own), names in UTF-8 on the command line and in the output while the files hold
// code page 437, zorlog-aavso's one block per observer and its --split, codes in lower case,
// ZORLOG_DIR, and standard input read when no file is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/output_line_fixture.h"
#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// RFC 4180: records of fields split by commas, a field in double quotes holding commas,
// quotes (doubled) and line ends; records end in CR LF.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(record.empty() && field.empty() && !quoted) << "the last record ends in CR LF";
  return records;
}

// A JSON value as the tables use them: an array of objects whose values are strings,
// numbers and null. A value read as its text; a string unescaped (\uXXXX below 0x80).
struct JsonValue {
  enum class Kind { STRING, NUMBER, NONE } kind = Kind::NONE;
  std::string text;
};
using JsonObject = std::map<std::string, JsonValue>;

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  // The array of objects; fails the test at the first fault.
  std::vector<JsonObject> objects() {
    std::vector<JsonObject> all;
    expect('[');
    if (peek() == ']') {
      ++at_;
    } else {
      for (;;) {
        all.push_back(object());
        if (peek() == ',') {
          ++at_;
          continue;
        }
        expect(']');
        break;
      }
    }
    EXPECT_EQ(peek(), '\0') << "text after the array";
    return all;
  }

 private:
  char peek() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void expect(char c) {
    EXPECT_EQ(peek(), c) << "at " << at_ << ": " << text_.substr(at_, 40);
    ++at_;
  }
  std::string string() {
    expect('"');
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control character in a string";
      if (c == '\\') {
        c = text_[at_++];
        if (c == 'u') {
          out += static_cast<char>(std::stoi(text_.substr(at_, 4), nullptr, 16));
          at_ += 4;
          continue;
        }
        c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
      }
      out += c;
    }
    ++at_;
    return out;
  }
  JsonValue value() {
    const char c = peek();
    if (c == '"') return {JsonValue::Kind::STRING, string()};
    if (text_.compare(at_, 4, "null") == 0) {
      at_ += 4;
      return {};
    }
    const size_t start = at_;
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
                                  text_[at_] == '-'))
      ++at_;
    EXPECT_GT(at_, start) << "no value at " << start;
    return {JsonValue::Kind::NUMBER, text_.substr(start, at_ - start)};
  }
  JsonObject object() {
    JsonObject o;
    expect('{');
    if (peek() == '}') {
      ++at_;
      return o;
    }
    for (;;) {
      const std::string key = string();
      expect(':');
      o[key] = value();
      if (peek() == ',') {
        ++at_;
        continue;
      }
      expect('}');
      return o;
    }
  }

  const std::string& text_;
  size_t at_ = 0;
};

// α Ori (code 224 in the files), Bär Lyr (ä is code 132), a fainter-than and an uncertain
// estimate, two estimates joined by ", ", a CCD observation without a brightness.
const std::string ALPHA_ORI = "\xE0 Ori";
const std::string BAER_LYR = "B\x84r Lyr";
const std::string ALPHA_ORI_UTF8 = "\xCE\xB1 Ori";
const std::string BAER_LYR_UTF8 = "B\xC3\xA4r Lyr";
const std::vector<std::string> NIGHT = {
    handWrittenOutputLine(ALPHA_ORI, "2459288.319", "0.50", "2021-03-14.819", "ABC", "A3V4B, B1V6C"),
    handWrittenOutputLine(BAER_LYR, "2459288.330", "<11.50", "2021-03-14.830", "ABC", "<D"),
    handWrittenOutputLine("SS Cyg", "2459288.340", "9.00", "2021-03-14.840", "xyz", "B1V6C :"),
    handWrittenOutputLine("T CrB", "2459288.350", "", "2021-03-14.850", "xyz", ""),
};

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ToolTables : public testing::Test {
 protected:
  void SetUp() override {
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    dir_ = fs::temp_directory_path() /
           ("zorlog-tables-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeFile(dir_ / "night.dat", dosLines(NIGHT));
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Finished tool(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {}, const std::string& input = "/dev/null") {
    std::vector<std::string> command{binaryDir() + "/" + program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = {"LC_ALL=C.UTF-8"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    return run(command, dir_, variables, input);
  }
  Finished archive(const std::vector<std::string>& arguments) { return tool("zorlog-archive", arguments); }
  void import() {
    const Finished f = archive({"import", "night.dat"});
    ASSERT_EQ(f.status, 0) << f.errors;
  }

  fs::path dir_;
};

TEST_F(ToolTables, TheArchivesTablesReadBackAsCsvTsvAndJsonInUtf8) {
  import();
  Finished f = archive({"stars", "--format", "csv"});
  ASSERT_EQ(f.status, 0) << f.errors;
  EXPECT_EQ(readCsv(f.out), (std::vector<std::vector<std::string>>{
                                {"star", "observations", "first", "last"},
                                {BAER_LYR_UTF8, "1", "2021-03-14", "2021-03-14"},
                                {"SS Cyg", "1", "2021-03-14", "2021-03-14"},
                                {"T CrB", "1", "2021-03-14", "2021-03-14"},
                                {ALPHA_ORI_UTF8, "1", "2021-03-14", "2021-03-14"},
                            }));

  f = archive({"observers", "--format=tsv"});
  EXPECT_EQ(f.out, "observer\tobservations\tfirst\tlast\nABC\t2\t2021-03-14\t2021-03-14\n"
                   "xyz\t2\t2021-03-14\t2021-03-14\n");

  f = archive({"sources", "--format", "json"});
  const std::vector<JsonObject> sources = JsonReader(f.out).objects();
  ASSERT_EQ(sources.size(), 1u) << f.out;
  EXPECT_EQ(sources[0].at("file").text, "night.dat");
  EXPECT_EQ(sources[0].at("new").text, "4");
  EXPECT_EQ(sources[0].at("new").kind, JsonValue::Kind::NUMBER);
  EXPECT_EQ(sources[0].at("already_there").text, "0");
  EXPECT_EQ(sources[0].at("refused").text, "0");
  EXPECT_EQ(sources[0].at("imported").text.size(), 19u);

  // A conflict: the same star, observer and moment written two ways.
  writeFile(dir_ / "again.dat", dosLines({handWrittenOutputLine(ALPHA_ORI, "2459288.319", "0.60", "2021-03-14.819",
                                                                "ABC", "A2V5B")}));
  ASSERT_EQ(archive({"import", "again.dat"}).status, 0);
  f = archive({"conflicts", "--format", "csv"});
  const auto conflicts = readCsv(f.out);
  ASSERT_EQ(conflicts.size(), 3u) << f.out;
  EXPECT_EQ(conflicts[0], (std::vector<std::string>{"star", "observer", "jd", "id", "line"}));
  EXPECT_EQ(conflicts[1][0], "\xCE\xB1 ORI");  // as the archive compares names
  EXPECT_EQ(conflicts[1][2], "2459288.319");
  EXPECT_NE(conflicts[1][3], conflicts[2][3]);  // each line its own id
  EXPECT_TRUE(conflicts[2][4].starts_with(ALPHA_ORI_UTF8 + "     2459288.319")) << conflicts[2][4];

  EXPECT_EQ(sources[0].at("role").text, "export");

  // A backup's line of a night the export does not hold is withdrawn: its row has the line's
  // fields, its id and why.
  writeFile(dir_ / "zaloha.vlr", dosLines({handWrittenOutputLine(ALPHA_ORI, "2459288.401", "0.70", "2021-03-14.901",
                                                                 "ABC", "A2V5B")}));
  ASSERT_EQ(archive({"import", "zaloha.vlr"}).status, 0);
  f = archive({"withdrawn", "--format", "json"});
  ASSERT_EQ(f.status, 0) << f.errors;
  const std::vector<JsonObject> withdrawn = JsonReader(f.out).objects();
  ASSERT_EQ(withdrawn.size(), 1u) << f.out;
  EXPECT_EQ(withdrawn[0].at("star").text, ALPHA_ORI_UTF8);
  EXPECT_EQ(withdrawn[0].at("jd").text, "2459288.401");
  EXPECT_EQ(withdrawn[0].at("id").kind, JsonValue::Kind::NUMBER);
  EXPECT_EQ(withdrawn[0].at("reason").text, "not in the export night.dat of that night");
  EXPECT_TRUE(withdrawn[0].at("line").text.starts_with(ALPHA_ORI_UTF8)) << f.out;
  const auto withdrawnCsv = readCsv(archive({"withdrawn", "--format", "csv"}).out);
  ASSERT_EQ(withdrawnCsv.size(), 2u);
  EXPECT_EQ(withdrawnCsv[0], (std::vector<std::string>{"star", "jd", "ut_date", "magnitude", "fainter", "uncertain",
                                                       "observer", "estimate", "id", "reason", "line"}));

  // An empty table is its header alone, or an empty array.
  fs::remove(dir_ / "zorlog-archive.sqlite");
  writeFile(dir_ / "empty.dat", "");
  ASSERT_EQ(archive({"import", "empty.dat"}).status, 0);
  EXPECT_EQ(archive({"stars", "--format", "json"}).out, "[]\n");
  EXPECT_EQ(archive({"stars", "--format", "csv"}).out, "star,observations,first,last\r\n");
  f = archive({"stars", "--format", "xml"});
  EXPECT_EQ(f.status, 64);
  EXPECT_EQ(f.errors, "zorlog-archive: --format must be text, tsv, csv or json, not \"xml\"\n"
                      "Try 'zorlog-archive --help'.\n");
}

TEST_F(ToolTables, TheLinesGiveOneRowPerObservationWithItsFields) {
  import();
  const Finished json = archive({"lines", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const std::vector<JsonObject> rows = JsonReader(json.out).objects();
  ASSERT_EQ(rows.size(), 4u) << json.out;
  const auto text = [](const JsonObject& o, const char* key) { return o.at(key).text; };
  EXPECT_EQ(text(rows[0], "star"), ALPHA_ORI_UTF8);
  EXPECT_EQ(text(rows[0], "jd"), "2459288.319");
  EXPECT_EQ(rows[0].at("jd").kind, JsonValue::Kind::NUMBER);
  EXPECT_EQ(text(rows[0], "ut_date"), "2021-03-14.819");
  EXPECT_EQ(text(rows[0], "magnitude"), "0.50");
  EXPECT_EQ(text(rows[0], "fainter"), "0");
  EXPECT_EQ(text(rows[0], "uncertain"), "0");
  EXPECT_EQ(text(rows[0], "observer"), "ABC");
  EXPECT_EQ(text(rows[0], "estimate"), "A3V4B, B1V6C");
  EXPECT_EQ(text(rows[0], "line"), ALPHA_ORI_UTF8 + NIGHT[0].substr(ALPHA_ORI.size()));
  EXPECT_EQ(text(rows[1], "star"), BAER_LYR_UTF8);
  EXPECT_EQ(text(rows[1], "magnitude"), "11.50");
  EXPECT_EQ(text(rows[1], "fainter"), "1");
  EXPECT_EQ(text(rows[2], "uncertain"), "1");
  EXPECT_EQ(rows[3].at("magnitude").kind, JsonValue::Kind::NONE);  // CCD
  EXPECT_EQ(text(rows[3], "estimate"), "");

  // The same rows in csv (the joined estimates quoted) and tsv, the columns in this order.
  const auto csv = readCsv(archive({"lines", "--format", "csv"}).out);
  ASSERT_EQ(csv.size(), 5u);
  EXPECT_EQ(csv[0], (std::vector<std::string>{"star", "jd", "ut_date", "magnitude", "fainter", "uncertain",
                                               "observer", "estimate", "line"}));
  EXPECT_EQ(csv[1][7], "A3V4B, B1V6C");
  EXPECT_EQ(csv[4][3], "");
  std::istringstream tsv(archive({"lines", "--format", "tsv", "--observer", "XYZ"}).out);
  std::vector<std::string> tsvRows;
  for (std::string row; std::getline(tsv, row);) tsvRows.push_back(row);
  ASSERT_EQ(tsvRows.size(), 3u);
  EXPECT_TRUE(tsvRows[1].starts_with("SS Cyg\t2459288.340\t2021-03-14.840\t9.00\t0\t1\txyz\tB1V6C :\t")) << tsvRows[1];
}

TEST_F(ToolTables, NamesAreTypedAndShownInUtf8WhileTheFilesHoldCodePage437) {
  import();
  // On the command line: converted before they are compared.
  Finished f = archive({"lines", "--star", ALPHA_ORI_UTF8});
  EXPECT_EQ(f.status, 0) << f.errors;
  EXPECT_EQ(f.out, NIGHT[0] + "\r\n") << "the lines themselves stay as the files hold them";
  f = archive({"lines", "--star", "b\xC3\xA4r lyr"});
  EXPECT_EQ(f.out, NIGHT[1] + "\r\n");
  // A character the files cannot hold, and a byte that is no UTF-8, are refused.
  f = archive({"lines", "--star", "\xC5\x99 Ori"});
  EXPECT_EQ(f.status, 64);
  EXPECT_EQ(f.errors, "zorlog-archive: --star: \"\xC5\x99 Ori\" holds \"\xC5\x99\", which the group's files (code page "
                      "437) cannot hold\nTry 'zorlog-archive --help'.\n");
  f = tool("zorlog-plot", {"--star", "\xE0 Ori", "--terminal", "night.dat"});
  EXPECT_EQ(f.status, 64);
  EXPECT_EQ(f.errors, "zorlog-plot: --star: \"\xE0 Ori\" holds the byte 0xE0, which the group's files (code page "
                      "437) cannot hold\nTry 'zorlog-plot --help'.\n");

  // In the table for people, aligned by characters.
  f = archive({"stars"});
  EXPECT_EQ(f.out,
            "Star     Observations  First       Last\n" + BAER_LYR_UTF8 + "             1  2021-03-14  2021-03-14\n" +
                "SS Cyg              1  2021-03-14  2021-03-14\nT CrB               1  2021-03-14  2021-03-14\n" +
                ALPHA_ORI_UTF8 + "               1  2021-03-14  2021-03-14\n");
  // In the messages of the other tools.
  f = tool("zorlog-plot", {"--star", ALPHA_ORI_UTF8, "--terminal", "night.dat"}, {"COLUMNS=80", "LINES=24"});
  EXPECT_EQ(f.status, 0) << f.errors;
  EXPECT_EQ(f.errors, "zorlog-plot: 1 observation of " + ALPHA_ORI_UTF8 + " drawn\n");
  f = tool("zorlog-plot", {"--star", BAER_LYR_UTF8, "--from", "2459289", "--terminal", "night.dat"});
  EXPECT_EQ(f.errors, "zorlog-plot: no observation of \"" + BAER_LYR_UTF8 +
                          "\" from JD 2459289.000 in the files: nothing drawn\n");
  // A locale of another character set: what it lacks is "?".
  f = tool("zorlog-archive", {"stars"}, {"LC_ALL=C"});
  EXPECT_NE(f.out.find("\n? Ori "), std::string::npos) << f.out;
}

TEST_F(ToolTables, ZorlogAavsoWritesOneBlockPerObserverOrOneFilePerObserver) {
  const std::string demo = binaryDir() + "/demo";
  // Lines of two observers met in turn, given in two files in either order: one block each,
  // the blocks in the order of their first observation.
  Finished f = tool("zorlog-aavso", {"--obscode", "abc=kabc", "--obscode", "XYZ=kxyz", demo + "/odXYZ.dat",
                                     demo + "/odABC.dat"},
                    {"ZORLOG_DIR=" + demo});
  ASSERT_LE(f.status, 1) << f.errors;
  std::istringstream report(f.out);
  std::vector<std::string> codes;
  std::string lastDate;
  for (std::string line; std::getline(report, line);) {
    if (line.starts_with("#OBSCODE=")) {
      codes.push_back(line.substr(9, line.size() - 10));
      lastDate.clear();
    } else if (!line.starts_with("#")) {
      const std::string date = line.substr(line.find(',') + 1, 11);
      EXPECT_LE(lastDate, date) << "in Julian Date order within the block";
      lastDate = date;
    }
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"KABC", "KXYZ"}));

  fs::create_directory(dir_ / "webobs");
  f = tool("zorlog-aavso", {"--obscode", "abc=kabc", "--obscode", "XYZ=kxyz", "--split", "webobs",
                            demo + "/odABC.dat", demo + "/odXYZ.dat"},
           {"ZORLOG_DIR=" + demo});
  ASSERT_LE(f.status, 1) << f.errors;
  EXPECT_EQ(f.out, "");
  for (const char* code : {"KABC", "KXYZ"}) {
    const std::string text = readWholeFile(dir_ / "webobs" / (std::string(code) + ".txt"));
    EXPECT_NE(text.find(std::string("\r\n#OBSCODE=") + code + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("#OBSCODE=", text.find("#OBSCODE=") + 1), std::string::npos) << "one code a file";
  }

  // ZORLOG_DIR names the program directory when there is no zorlog.cfg here; without it the
  // catalogue is not found.
  f = tool("zorlog-aavso", {"--obscode", "ABC", demo + "/odABC.dat"});
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.errors.substr(0, f.errors.find(';')), "zorlog-aavso: no catalogue: zorlog.cfg is not in the current directory");
}

// No FILE: standard input when it is no terminal, as "-"; with a terminal, the usage.
TEST_F(ToolTables, NoFileNamedReadsStandardInputWhenItIsNoTerminal) {
  const std::string demo = binaryDir() + "/demo";
  const std::string file = demo + "/odABC.dat";
  struct Case {
    const char* program;
    std::vector<std::string> options;
  };
  for (const Case& c : {Case{"zorlog-aavso", {"--obscode", "ABC"}}, Case{"zorlog-plot", {"--star", "SS Cyg", "--terminal"}}}) {
    SCOPED_TRACE(c.program);
    std::vector<std::string> named = c.options;
    named.push_back(file);
    const Finished fromFile = tool(c.program, named, {"ZORLOG_DIR=" + demo, "COLUMNS=80", "LINES=24"});
    const Finished piped = tool(c.program, c.options, {"ZORLOG_DIR=" + demo, "COLUMNS=80", "LINES=24"}, file);
    EXPECT_EQ(piped.status, 0) << piped.errors;
    EXPECT_NE(piped.out, "");
    EXPECT_EQ(piped.out, fromFile.out);
    EXPECT_EQ(piped.errors, fromFile.errors);
  }
  Finished f = tool("zorlog-archive", {"import"}, {}, file);
  EXPECT_EQ(f.status, 0) << f.errors;
  EXPECT_EQ(f.out, "(standard input): 6 new, 0 already there, 0 refused\n");

  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed: the terminal case is not run";
  TmuxSession::Options options;
  options.command = {"sh", "-c", "'" + binaryDir() + "/zorlog-aavso' --obscode ABC; echo \"EXITED $?\"; sleep 60"};
  options.workingDirectory = dir_.string();
  TmuxSession t(options);
  EXPECT_TRUE(t.waitForText("EXITED 64"));
  EXPECT_TRUE(t.waitForText("zorlog-aavso: name at least one file of output lines"));
}

// A run that skips a great many lines names the first 20, then their count.
TEST_F(ToolTables, ManySkippedLinesAreNamedUpToTwentyThenCounted) {
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "not a line\r\n";
  writeFile(dir_ / "junk.dat", lines);
  Finished f = tool("zorlog-plot", {"--star", "SS Cyg", "--terminal", "junk.dat"});
  EXPECT_EQ(std::count(f.errors.begin(), f.errors.end(), '\n'), 22) << f.errors.substr(0, 2000);
  EXPECT_NE(f.errors.find("zorlog-plot: and 99980 more lines skipped (only the first 20 are named)\n"),
            std::string::npos);
  f = archive({"import", "junk.dat"});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(std::count(f.errors.begin(), f.errors.end(), '\n'), 21);
  EXPECT_NE(f.errors.find("zorlog-archive: junk.dat: and 99980 more lines refused (only the first 20 are named)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zorlog
