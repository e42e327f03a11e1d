// Numbers in their general form followed by one blank, on the screen and into text files.
#pragma once

#include <cstdint>

#include "common/text_file.h"
#include "common/ui.h"

namespace zorlog {

void printNumber(Ui& ui, float x);
void printNumber(Ui& ui, std::int64_t n);
void writeNumber(OutputFile& file, float x);
void writeNumber(OutputFile& file, std::int64_t n);

}  // namespace zorlog
