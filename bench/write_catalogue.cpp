// Writes the generated catalogue of the benchmarks: `write_catalogue N FILE` puts stars
// 1..N, four comparison stars each, into FILE (CR LF lines).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/fixtures/catalogue_fixture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECORDS FILE\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << zorlog::generatedCatalogueText(std::atoi(argv[1]));
  return out.good() ? 0 : 1;
}
