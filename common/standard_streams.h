// Standard output and error as C++ streams of their own, made by a program only when it has
// something to write to them. The library's std::cout and std::cerr are set up at every
// start of a program that includes <iostream>, locale and all, which would cost zorlog's
// start about a tenth of a millisecond for streams a normal run never writes to.
#pragma once

#include <ostream>
#include <streambuf>

namespace zorlog {

class StandardStreams {
 public:
  StandardStreams() : out(&outBuffer_), err(&errBuffer_) {}
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  // Hands every write straight to the file descriptor: nothing waits in a buffer for a
  // program that ends early.
  class Unbuffered : public std::streambuf {
   public:
    explicit Unbuffered(int fd) : fd_(fd) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

   private:
    int fd_;
  };

  Unbuffered outBuffer_{1};
  Unbuffered errBuffer_{2};

 public:
  std::ostream out;
  std::ostream err;
};

}  // namespace zorlog
