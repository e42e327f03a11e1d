/*
 * Holds a whole disk in maps keyed by normalized host path: contents, permission bits and
 * directories apart. An operation of the Disk interface first passes through nextOperation, which
 * counts it and may fail it or throw, then turns its DOS path into a host path, then asks
 * injectedFailure, and only after that looks at or changes the maps. Open streams come back
 * through the same counter and injected failures, while the set-up methods that take host paths
 * skip both. Directories are kept so that the parents of each one are present too, which the error
 * codes and addDirectory rely on.
 */
#include "platform/virtual_disk.h"

#include <utility>

namespace zorlog {

// Keeps the host path found when it was opened, so a later change of the current directory does
// not redirect its writes. Bytes reach the disk's map at once, which leaves sync only a failure to
// report.
class VirtualDisk::Stream : public OutputStream {
 public:
  Stream(VirtualDisk& disk, HostPath host) : disk_(disk), host_(std::move(host)) {}
  int write(std::string_view bytes) override {
    if (!open_) return DOS_BAD_FILE_NUMBER;
    if (int error = disk_.nextOperation()) return error;
    return disk_.writeTo(host_, bytes);
  }
  int sync() override {
    if (!open_) return DOS_BAD_FILE_NUMBER;
    if (int error = disk_.nextOperation()) return error;
    return disk_.injectedFailure(host_);
  }
  int close() override {
    if (!open_) return 0;
    // Marked closed before the operation is counted, so the stream stays closed even if closing
    // fails or throws, and a second close returns 0 without counting.
    open_ = false;
    return disk_.nextOperation();
  }

 private:
  VirtualDisk& disk_;
  HostPath host_;
  bool open_ = true;
};

// current_ can copy the normalized start folder because the class declares it after drives_.
VirtualDisk::VirtualDisk(const std::string& startFolder, const std::string& homeFolder)
    : drives_{normalizeHostPath(startFolder), normalizeHostPath(homeFolder)},
      current_(drives_.startFolder) {
  // The root goes in first, as it is where the upward climb of addDirectory ends.
  directories_.insert("/");
  addDirectory(drives_.startFolder);
  addDirectory(drives_.homeFolder);
}

std::vector<std::string> VirtualDisk::list(const std::string& hostDirectory) const {
  std::vector<std::string> names;
  // The closing slash keeps a neighbour out: listing "/start" must not take in "/start2/A".
  std::string prefix = hostDirectory == "/" ? "/" : hostDirectory + "/";
  // Keys below the directory sort together, right from the prefix on.
  auto take = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::string name = path.substr(prefix.size());
    // Only direct children count: below "/start", "/start/A" gives "A", while "/start/SUB/B" is
    // passed over but does not stop the scan. The empty name is the root itself, met when the root
    // is listed.
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
    return true;
  };
  for (auto it = files_.lower_bound(prefix); it != files_.end() && take(it->first); ++it) {
  }
  for (auto it = directories_.lower_bound(prefix); it != directories_.end() && take(*it); ++it) {
  }
  return names;
}

HostPath VirtualDisk::resolve(const std::string& path) const {
  return toHostPath(path, drives_, current_,
                    [this](const std::string& directory) { return list(directory); });
}

// Checks drives before paths, so a drive that is not ready hides a failure set for a path on it.
// It does not count an operation, so one operation may ask for several paths.
int VirtualDisk::injectedFailure(const HostPath& host) const {
  if (host.drive != 0) {
    if (notReady_.count(host.drive)) return DOS_DISK_NOT_READY;
  } else {
    // Without a drive letter the folder decides: C stands for the home folder, A and B both for
    // the start folder.
    for (char drive : notReady_) {
      if (drive == 'C' && isWithin(host.path, drives_.homeFolder)) return DOS_DISK_NOT_READY;
      if ((drive == 'A' || drive == 'B') && isWithin(host.path, drives_.startFolder)) {
        return DOS_DISK_NOT_READY;
      }
    }
  }
  // Only the path itself matches, not what lies below it, and of several entries for one path the
  // first added wins.
  for (const auto& [hostPath, error] : failingPaths_) {
    if (sameNameIgnoringCase(hostPath, host.path)) return error;
  }
  return 0;
}

// With 5 operations made, failOperation(1) stores key 6; the next call raises the count to 6,
// finds the entry and returns its error. A failed operation therefore still uses up its number.
int VirtualDisk::nextOperation() {
  ++operations_;
  if (crashAt_ && operations_ >= *crashAt_) {
    // Cleared before the throw, so the disk can be used again after the simulated crash, as by a
    // restarted program.
    crashAt_.reset();
    throw SimulatedCrash{};
  }
  auto failing = failingOperations_.find(operations_);
  if (failing == failingOperations_.end()) return 0;
  int error = failing->second;
  // An injected failure happens once; the same operation tried again has a new number.
  failingOperations_.erase(failing);
  return error;
}

void VirtualDisk::failOperation(int n, int errorNumber) {
  failingOperations_[operations_ + n] = errorNumber;
}

void VirtualDisk::crashAtOperation(int n) { crashAt_ = operations_ + n; }

// DOS tells a missing file in an existing directory from a missing directory on the way.
int VirtualDisk::missingError(const std::string& hostPath) const {
  return hasDirectory(parentOf(hostPath)) ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
}

int VirtualDisk::reach(const std::string& path, HostPath* host) const {
  *host = resolve(path);
  if (host->error) return host->error;
  return injectedFailure(*host);
}

// Injected failures come before any look at the contents, so a drive that is not ready is reported
// even for a file that does not exist.
int VirtualDisk::reachFile(const std::string& path, HostPath* host) const {
  if (int error = reach(path, host)) return error;
  if (hasDirectory(host->path)) return DOS_PATH_ACCESS;
  return files_.count(host->path) ? 0 : missingError(host->path);
}

int VirtualDisk::readFile(const std::string& path, std::string* contents) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reachFile(path, &host)) return error;
  *contents = files_.at(host.path);
  return 0;
}

int VirtualDisk::openStream(const std::string& path, bool truncate,
                            std::unique_ptr<OutputStream>* stream) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reach(path, &host)) return error;
  if (hasDirectory(host.path)) return DOS_PATH_ACCESS;
  if (!hasDirectory(parentOf(host.path))) return DOS_PATH_NOT_FOUND;
  // Opening creates the file at once, empty, even if nothing is ever written; an existing file
  // keeps its permission bits.
  std::string& bytes = files_[host.path];
  if (truncate) bytes.clear();
  *stream = std::make_unique<Stream>(*this, host);
  return 0;
}

int VirtualDisk::openForWriting(const std::string& path, std::unique_ptr<OutputStream>* stream) {
  return openStream(path, true, stream);
}

int VirtualDisk::openForAppending(const std::string& path,
                                  std::unique_ptr<OutputStream>* stream) {
  return openStream(path, false, stream);
}

int VirtualDisk::writeTo(const HostPath& host, std::string_view bytes) {
  // Recorded before any check here, so refused and shortened writes are kept at full size. A write
  // failed by nextOperation never gets this far.
  if (keepWriteSizes_) writeSizes_.push_back(bytes.size());
  if (int error = injectedFailure(host)) return error;
  int result = 0;
  // With 10 bytes left, a write of 15 stores the first 10, leaves 0 and returns DOS_DISK_FULL.
  // Cutting first also keeps the subtraction below from wrapping around.
  if (spaceLeft_ && bytes.size() > *spaceLeft_) {
    bytes = bytes.substr(0, *spaceLeft_);
    result = DOS_DISK_FULL;
  }
  if (spaceLeft_) *spaceLeft_ -= bytes.size();
  // A file removed while open comes back, as its bytes are still being written.
  files_[host.path].append(bytes);
  return result;
}

int VirtualDisk::changeDirectory(const std::string& path) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reach(path, &host)) return error;
  if (!hasDirectory(host.path)) return DOS_PATH_NOT_FOUND;
  current_ = host.path;
  return 0;
}

int VirtualDisk::makeDirectory(const std::string& path) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reach(path, &host)) return error;
  if (hasDirectory(host.path) || files_.count(host.path)) return DOS_PATH_ACCESS;
  // Makes one level only, unlike addDirectory, which fills in missing parents.
  if (!hasDirectory(parentOf(host.path))) return DOS_PATH_NOT_FOUND;
  directories_.insert(host.path);
  return 0;
}

int VirtualDisk::removeFile(const std::string& path) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reachFile(path, &host)) return error;
  files_.erase(host.path);
  // Otherwise a later file of the same name would inherit these bits.
  permissions_.erase(host.path);
  return 0;
}

int VirtualDisk::truncateFile(const std::string& path, size_t size) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reachFile(path, &host)) return error;
  std::string& bytes = files_.at(host.path);
  // Only ever shortens: a size beyond the end leaves the file as it is and still succeeds.
  if (bytes.size() > size) bytes.resize(size);
  return 0;
}

int VirtualDisk::renameFile(const std::string& from, const std::string& to) {
  if (int error = nextOperation()) return error;
  HostPath source, target;
  if (int error = reach(from, &source)) return error;
  if (int error = reach(to, &target)) return error;
  bool isFile = files_.count(source.path) > 0;
  if (!isFile && !hasDirectory(source.path)) return missingError(source.path);
  // An existing target is refused, even when it is the source itself; replaceFile is the way to
  // overwrite.
  if (files_.count(target.path) || hasDirectory(target.path)) return DOS_FILE_ALREADY_EXISTS;
  if (!hasDirectory(parentOf(target.path))) return DOS_PATH_NOT_FOUND;
  if (isFile) {
    moveFile(source.path, target.path);
    return 0;
  }
  // A directory cannot go below itself, as its new parent would move along with it.
  if (isWithin(target.path, source.path)) return DOS_PATH_ACCESS;
  // A directory moves with everything below it.
  auto moved = [&](const std::string& path) { return target.path + path.substr(source.path.size()); };
  // Map keys cannot be changed in place, so each map is rebuilt. Renaming "/start/OLD" to
  // "/start/NEW" cuts the first 10 characters of "/start/OLD/A" and gives "/start/NEW/A"; other
  // paths are copied unchanged.
  std::map<std::string, std::string> files;
  for (auto& [path, bytes] : files_) files[isWithin(path, source.path) ? moved(path) : path] = bytes;
  std::map<std::string, int> permissions;
  for (auto& [path, bits] : permissions_) permissions[isWithin(path, source.path) ? moved(path) : path] = bits;
  permissions_ = std::move(permissions);
  std::set<std::string> directories;
  for (const std::string& path : directories_) directories.insert(isWithin(path, source.path) ? moved(path) : path);
  files_ = std::move(files);
  directories_ = std::move(directories);
  // The current directory follows when it lies in the moved tree, or it would name a directory
  // that is gone.
  if (isWithin(current_, source.path)) current_ = moved(current_);
  return 0;
}

int VirtualDisk::replaceFile(const std::string& from, const std::string& to) {
  if (int error = nextOperation()) return error;
  HostPath source, target;
  if (int error = reach(from, &source)) return error;
  if (int error = reach(to, &target)) return error;
  if (hasDirectory(source.path) || hasDirectory(target.path)) return DOS_PATH_ACCESS;
  if (!files_.count(source.path)) return missingError(source.path);
  // Replacing works only within one directory, which also means that the target's parent needs no
  // check of its own.
  if (parentOf(source.path) != parentOf(target.path)) return DOS_RENAME_ACROSS_DISKS;
  // Moving a file onto itself would end with moveFile erasing it.
  if (source.path != target.path) moveFile(source.path, target.path);
  return 0;
}

// Needs an existing `from` that differs from `to`. The target's old bits go first, so that a
// source with default bits, which has no entry to extract, does not take them over.
void VirtualDisk::moveFile(const std::string& from, const std::string& to) {
  files_[to] = std::move(files_[from]);
  files_.erase(from);
  permissions_.erase(to);
  if (auto bits = permissions_.extract(from)) permissions_[to] = bits.mapped();
}

int VirtualDisk::filePermissions(const std::string& path, int* permissions) {
  if (int error = nextOperation()) return error;
  HostPath host;
  // Once this succeeds the file exists, so the optional read below holds a value.
  if (int error = reachFile(path, &host)) return error;
  *permissions = *this->permissions(host.path);
  return 0;
}

int VirtualDisk::setFilePermissions(const std::string& path, int permissions) {
  if (int error = nextOperation()) return error;
  HostPath host;
  if (int error = reachFile(path, &host)) return error;
  // The mask keeps the nine access bits and the set-user, set-group and sticky bits.
  permissions_[host.path] = permissions & 07777;
  return 0;
}

void VirtualDisk::addFile(const std::string& hostPath, std::string bytes, int permissions) {
  std::string path = normalizeHostPath(hostPath);
  addDirectory(parentOf(path));
  files_[path] = std::move(bytes);
  // A file laid over an older one must not keep its bits; default ones are stored as no entry.
  permissions_.erase(path);
  if (permissions != DEFAULT_FILE_PERMISSIONS) permissions_[path] = permissions & 07777;
}

std::optional<int> VirtualDisk::permissions(const std::string& hostPath) const {
  const std::string path = normalizeHostPath(hostPath);
  if (!files_.count(path)) return std::nullopt;
  auto it = permissions_.find(path);
  return it == permissions_.end() ? DEFAULT_FILE_PERMISSIONS : it->second;
}

// Climbs until it meets a directory already there: with "/a" present, "/a/b/c" adds itself and
// "/a/b", then stops.
void VirtualDisk::addDirectory(const std::string& hostPath) {
  std::string path = normalizeHostPath(hostPath);
  while (directories_.insert(path).second) path = parentOf(path);
}

std::optional<std::string> VirtualDisk::file(const std::string& hostPath) const {
  auto it = files_.find(normalizeHostPath(hostPath));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

// Looks the path up as given, unlike file and permissions, so it must already be normalized.
bool VirtualDisk::hasDirectory(const std::string& hostPath) const {
  return directories_.count(hostPath) > 0;
}

std::vector<std::string> VirtualDisk::files() const {
  std::vector<std::string> paths;
  for (const auto& entry : files_) paths.push_back(entry.first);
  return paths;
}

void VirtualDisk::setDriveNotReady(char drive, bool notReady) {
  // Letters are kept in upper case because injectedFailure compares them with 'A', 'B' and 'C'.
  char letter = drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive;
  if (notReady) {
    notReady_.insert(letter);
  } else {
    notReady_.erase(letter);
  }
}

void VirtualDisk::setDiskFullAfter(size_t bytes) { spaceLeft_ = bytes; }

void VirtualDisk::failPath(const std::string& dosPath, int errorNumber) {
  // Resolved once, now, so a later change of directory does not shift it. A path that does not
  // resolve adds no failure, without notice.
  HostPath host = resolve(dosPath);
  if (host.error == 0) failingPaths_.emplace_back(host.path, errorNumber);
}

// The operation count, recorded write sizes and held locks stay as they are.
void VirtualDisk::clearFailures() {
  notReady_.clear();
  spaceLeft_.reset();
  failingPaths_.clear();
  failingOperations_.clear();
  crashAt_.reset();
}

}  // namespace zorlog

namespace zorlog {

// Holding this object is holding the lock: its destructor frees the path, so it must not outlive
// the disk. A copy would free the lock while the other still held it, hence no copying.
class VirtualDisk::Lock : public FileLock {
 public:
  Lock(VirtualDisk& disk, std::string hostPath) : disk_(disk), hostPath_(std::move(hostPath)) {}
  ~Lock() override { disk_.locks_.erase(hostPath_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  VirtualDisk& disk_;
  std::string hostPath_;
};

LockAttempt VirtualDisk::lockFile(const std::string& path) {
  LockAttempt attempt;
  if ((attempt.error = nextOperation())) return attempt;
  HostPath host;
  if ((attempt.error = reach(path, &host))) return attempt;
  if (hasDirectory(host.path)) {
    attempt.error = DOS_PATH_ACCESS;
    return attempt;
  }
  if (!hasDirectory(parentOf(host.path))) {
    attempt.error = DOS_PATH_NOT_FOUND;
    return attempt;
  }
  // A held lock is not an error: `error` stays 0 and the caller must look at heldElsewhere.
  if (const auto held = locks_.find(host.path); held != locks_.end()) {
    attempt.heldElsewhere = true;
    attempt.holder = held->second;
    return attempt;
  }
  // Goes straight into the map, so neither the space limit nor the recorded write sizes see it.
  // The file stays after the lock is released; only locks_ decides whether it is held.
  files_[host.path] = std::to_string(processNumber_) + "\r\n";
  locks_[host.path] = processNumber_;
  attempt.lock = std::make_unique<Lock>(*this, host.path);
  return attempt;
}

}  // namespace zorlog
