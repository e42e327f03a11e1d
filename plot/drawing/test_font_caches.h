// Cairo and fontconfig keep their font caches for the life of the process. A test binary
// that draws pictures includes this header once, so that the caches are let go at the end
// of its tests and the leak check of the sanitizer build sees only our own memory.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace zorlog {

class ReleaseFontCaches : public ::testing::Environment {
 public:
  void TearDown() override {
    cairo_debug_reset_static_data();
    FcFini();
  }
};

inline const ::testing::Environment* const RELEASE_FONT_CACHES =
    ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

}  // namespace zorlog
