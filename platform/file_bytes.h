// The bytes of a file read whole, in memory of their own, with a NUL after the last one.
// Where a large file's bytes would land in memory the program has never used, that memory
// is mapped ready for writing in one step rather than page by page as the read fills it:
// for the 130 KB of a full catalogue at start-up that takes about half the time out of
// reading it. Memory used before is taken as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorlog {

class FileBytes {
 public:
  FileBytes() = default;
  // A copy of `bytes`.
  explicit FileBytes(std::string_view bytes);
  ~FileBytes();
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes& other) : FileBytes(other.view()) {}
  FileBytes& operator=(const FileBytes& other) {
    if (this != &other) *this = FileBytes(other.view());
    return *this;
  }

  char* data() { return data_ != nullptr ? data_ : empty_; }
  const char* data() const { return data_ != nullptr ? data_ : empty_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data(), size_}; }
  // The bytes followed by a NUL of their own (one inside them is an ordinary byte).
  const char* c_str() const { return data(); }
  // Cuts the bytes to the first `size`, or makes room for more (their values unset, to be
  // read into), keeping what is there.
  void resize(std::size_t size);

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // bytes allocated, the NUL's included
  bool mapped_ = false;
  char empty_[1] = {'\0'};

  void release();
};

}  // namespace zorlog
