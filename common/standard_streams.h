// Standard output and error as C++ streams of their own, made by a program only when it has
// something to write to them, and the check of every program's output at its end. The
// library's std::cout and std::cerr are set up at every start of a program that includes
// <iostream>, locale and all, which would cost zorlog's start about a tenth of a
// millisecond for streams a normal run never writes to; and they do not keep why a write
// failed.
//
// Every program writes its output through `out` and ends with `finish`: a write to
// standard output that failed (a full disk, a device that refuses it) ends the program with
// one line on standard error naming the reason, and status OUTPUT_NOT_WRITTEN. (A closed
// pipe ends it before that: SIGPIPE, status 141 in the shell.)
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace zorlog {

// The exit status of a run whose standard output could not be written.
constexpr int OUTPUT_NOT_WRITTEN = 2;

class StandardStreams {
 public:
  StandardStreams() : out(&outBuffer_), err(&errBuffer_) {}
  ~StandardStreams() { out.flush(); }
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // The status a program ends with after its run gave `status`: that, once what waits for
  // standard output is written; OUTPUT_NOT_WRITTEN, after "PROGRAM: standard output cannot
  // be written: REASON" on standard error, when a write to it failed.
  int finish(const std::string& program, int status);

 private:
  // Writes to a file descriptor, through a buffer of `size` bytes (0: every write goes
  // straight out, so that nothing waits for a program that ends early), and keeps the
  // error of the first write that failed; after it, every write fails.
  class Descriptor : public std::streambuf {
   public:
    Descriptor(int fd, size_t size);
    int error() const { return error_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    bool writeOut(const char* text, size_t count);
    bool flushBuffer();

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
  };

  Descriptor outBuffer_{1, 64 * 1024};
  Descriptor errBuffer_{2, 0};

 public:
  std::ostream out;
  std::ostream err;
};

}  // namespace zorlog
