#include "platform/file_bytes.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zorlog {

namespace {

// From this size on, memory the program has never used is mapped and populated in one step
// rather than faulted in page by page as the read fills it; below it, that would cost more
// than the pages it spares.
constexpr std::size_t MAPPED_FROM = 64 * 1024;
constexpr std::uintptr_t PAGE = 4096;

struct Allocation {
  char* data;
  bool mapped;
};

// Whether every whole page of [data, data + size) is in memory already.
bool inMemory(const char* data, std::size_t size) {
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + PAGE - 1) & ~(PAGE - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(PAGE - 1);
  if (to <= from) return true;
  unsigned char resident[64];
  for (std::uintptr_t at = from; at < to; at += sizeof resident * PAGE) {
    const std::size_t length = std::min<std::uintptr_t>(to - at, sizeof resident * PAGE);
    if (mincore(reinterpret_cast<void*>(at), length, resident) != 0) return false;
    for (std::size_t page = 0; page < (length + PAGE - 1) / PAGE; ++page)
      if ((resident[page] & 1) == 0) return false;
  }
  return true;
}

Allocation allocate(std::size_t capacity) {
  char* data = new char[capacity];
  // Memory the program used before (a file read and dropped again) is reused as it is.
  if (capacity < MAPPED_FROM || inMemory(data, capacity)) return {data, false};
  void* mapping = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapping == MAP_FAILED) return {data, false};
  delete[] data;
  return {static_cast<char*>(mapping), true};
}

void deallocate(char* data, std::size_t capacity, bool mapped) {
  if (data == nullptr) return;
  if (mapped) {
    munmap(data, capacity);
  } else {
    delete[] data;
  }
}

}  // namespace

FileBytes::FileBytes(std::string_view bytes) {
  resize(bytes.size());
  std::copy(bytes.begin(), bytes.end(), data());
}

FileBytes::~FileBytes() { release(); }

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

void FileBytes::release() {
  deallocate(data_, capacity_, mapped_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  mapped_ = false;
}

void FileBytes::resize(std::size_t size) {
  if (size == 0 && data_ == nullptr) return;
  if (size + 1 > capacity_) {
    const std::size_t capacity = std::max(size + 1, 2 * capacity_);
    const Allocation room = allocate(capacity);
    if (size_ > 0) std::memcpy(room.data, data_, size_);
    deallocate(data_, capacity_, mapped_);
    data_ = room.data;
    capacity_ = capacity;
    mapped_ = room.mapped;
  }
  size_ = size;
  data_[size_] = '\0';
}

}  // namespace zorlog
