#include "install/install_rules.h"

#include <algorithm>

namespace zorlog {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Calls `onComponent` with each component of `path` (\a\b has "", "a" and "b").
template <typename F>
void forEachComponent(std::string_view path, F onComponent) {
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    onComponent(path.substr(start, end - start));
    if (end >= path.size()) return;
    start = end + 1;
  }
}

// How far `path` climbs above the directory it is appended to at its highest point: 0 when
// it never leaves it, 1 when a ".." takes it to the parent, ...
int climb(std::string_view path) {
  int depth = 0, lowest = 0;
  forEachComponent(path, [&](std::string_view component) {
    if (component == "..") {
      lowest = std::min(lowest, --depth);
    } else if (!component.empty() && component != ".") {
      ++depth;
    }
  });
  return -lowest;
}

}  // namespace

bool isDatabaseEntry(std::string_view entry) { return entry.substr(0, DATABASE_ENTRY_PREFIX.size()) == DATABASE_ENTRY_PREFIX; }

std::string destinationOf(std::string_view entry, std::string_view databaseSubdir) {
  if (!isDatabaseEntry(entry)) return std::string(entry);
  return std::string(databaseSubdir) + std::string(entry.substr(DATABASE_ENTRY_PREFIX.size()));
}

bool leavesItsDirectory(std::string_view relativePath) {
  if (relativePath.empty() || !isSeparator(relativePath.front())) return true;
  if (relativePath.find(':') != std::string_view::npos) return true;
  bool parent = false;
  forEachComponent(relativePath, [&](std::string_view component) { parent = parent || component == ".."; });
  return parent;
}

bool isRefusedEntry(std::string_view entry, std::string_view databaseSubdir) {
  if (leavesItsDirectory(entry)) return true;
  if (!isDatabaseEntry(entry)) return false;
  // The entry's rest is appended to the database subdirectory as typed, so the two may
  // join into a ".." (\. and .\x): the joint path must climb no higher than the
  // typed subdirectory alone.
  return climb(destinationOf(entry, databaseSubdir)) > climb(databaseSubdir);
}

std::string configurationText(std::string_view targetDir, std::string_view databaseSubdir) {
  return std::string(targetDir) + "\r\n" + std::string(databaseSubdir) + "\r\n";
}

std::string startBatchText(std::string_view targetDir, std::string_view firstEntry) {
  std::string text;
  text += std::string(targetDir.substr(0, 2)) + "\r\n";
  text += "cd \\\r\n";
  text += "cd " + std::string(targetDir.size() > 3 ? targetDir.substr(3) : std::string_view()) + "\r\n";
  text += std::string(firstEntry.empty() ? firstEntry : firstEntry.substr(1)) + "\r\n";
  return text;
}

std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string startScriptText(std::string_view hostTargetDir, std::string_view firstEntry) {
  std::string program = ".";
  for (char c : firstEntry) program += c == '\\' ? '/' : c;
  return "#!/bin/sh\n"
         "# Starts zorlog in its program directory, as !start.bat does under DOS.\n"
         "cd -- " + shellQuoted(hostTargetDir) + " || exit 1\n"
         "exec " + shellQuoted(program) + "\n";
}

}  // namespace zorlog
