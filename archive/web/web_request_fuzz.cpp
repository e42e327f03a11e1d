// The reading of a request's target (its path and query) and of a --listen value, on
// arbitrary bytes: no crash, no read out of bounds, and what it decodes encodes back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/archive_options.h"
#include "archive/web/web_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const zorlog::WebRoute route = zorlog::routeOf(text);
  if (!route.name.empty()) {
    const std::optional<std::string> back = zorlog::percentDecoded(zorlog::percentEncoded(route.name), false);
    if (!back || *back != route.name) __builtin_trap();
  }
  (void)zorlog::listenAddressOf(text);
  return 0;
}
