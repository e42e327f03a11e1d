/*
 * Turns a DOS path into a host path in two stages. The beginning of the path picks a root and a
 * starting directory, then the components are applied to it one by one. Each ordinary name is
 * matched in the directory reached so far, so the spelling found for one decides where the next is
 * looked up. The host is seen only through the caller's listing function, and names that do not
 * exist still map without an error.
 */
#include "platform/dos_path.h"

#include <algorithm>
#include <optional>

#include "platform/disk.h"

namespace zorlog {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters no DOS name may hold (the colon is allowed only after a drive letter).
bool isForbidden(char c) {
  return static_cast<unsigned char>(c) < 32 || c == ':' || c == '*' || c == '?' || c == '<' ||
         c == '>' || c == '|' || c == '"';
}

std::string join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  // The root already ends in a separator; adding another would give "//x".
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// The loop runs one step past the last character so that the end closes the last part. Empty parts
// are dropped: "/a//b/" gives a and b. The views point into `path`, which must outlive them.
std::vector<std::string_view> componentsOf(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The entry of `directory` called `name`: its exact name when there is one, else the
// first (in name order) that differs only in letter case, else `name` itself.
std::string matchName(const std::string& directory, std::string_view name,
                      const ListDirectory& list) {
  std::optional<std::string> caseBlind;
  // The scan goes on after a case-blind match because the exact name may still follow. The listing
  // may come in any order, so the smallest match is kept: for "data", DATA wins over Data.
  for (const std::string& entry : list(directory)) {
    if (entry == name) return entry;
    if (sameNameIgnoringCase(entry, name) && (!caseBlind || entry < *caseBlind)) caseBlind = entry;
  }
  return caseBlind ? *caseBlind : std::string(name);
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

std::string normalizeHostPath(std::string_view path) {
  std::string result = "/";
  for (std::string_view part : componentsOf(path)) {
    if (part == ".") continue;
    if (part == "..") {
      result = parentOf(result);
      continue;
    }
    result = join(result, part);
  }
  return result;
}

std::string parentOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return hostPath.substr(0, slash);
}

bool isWithin(const std::string& hostPath, const std::string& folder) {
  if (folder == "/") return !hostPath.empty() && hostPath[0] == '/';
  // The character after the prefix must be a separator, or "/home/user" would count as lying in
  // "/home/u".
  return hostPath.compare(0, folder.size(), folder) == 0 &&
         (hostPath.size() == folder.size() || hostPath[folder.size()] == '/');
}

HostPath toHostPath(std::string_view dosPath, const DosDrives& drives,
                    const std::string& currentDirectory, const ListDirectory& list) {
  HostPath result;
  if (dosPath.empty()) {
    result.error = DOS_BAD_FILE_NAME;
    return result;
  }
  std::string root = "/";
  std::string path;
  std::string_view rest = dosPath;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    char letter = upperAscii(dosPath[0]);
    if (letter < 'A' || letter > 'Z') {
      result.error = DOS_BAD_FILE_NAME;
      return result;
    }
    result.drive = letter;
    if (letter == 'A' || letter == 'B') {
      root = drives.startFolder;
    } else if (letter == 'C') {
      root = drives.homeFolder;
    } else {
      result.error = DOS_DISK_NOT_READY;
      return result;
    }
    rest = dosPath.substr(2);
    bool fromRoot = !rest.empty() && isSeparator(rest[0]);
    path = !fromRoot && isWithin(currentDirectory, root) ? currentDirectory : root;
  } else {
    path = isSeparator(dosPath[0]) ? std::string("/") : currentDirectory;
  }
  // The drive's colon is already cut off, so a colon found here is a stray one: "a:b:c" leaves
  // "b:c" and fails.
  if (std::any_of(rest.begin(), rest.end(), isForbidden)) {
    result.error = DOS_BAD_FILE_NAME;
    return result;
  }
  for (std::string_view part : componentsOf(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      // `path` starts at the root or below it, so climbing one level at a time meets the root
      // exactly and stops there: "C:\..\.." stays in the home folder.
      if (path != root) path = parentOf(path);
      continue;
    }
    path = join(path, matchName(path, part, list));
  }
  result.path = path;
  return result;
}

}  // namespace zorlog
