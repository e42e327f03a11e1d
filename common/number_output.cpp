/*
 * Passes each number through numberWithSpace and hands the resulting text to the screen or the
 * file, so both show the same form.
 */
#include "common/number_output.h"

#include "common/numbers.h"

namespace zorlog {

void printNumber(Ui& ui, float x) { ui.writeText(numberWithSpace(x)); }
void printNumber(Ui& ui, std::int64_t n) { ui.writeText(numberWithSpace(n)); }
void writeNumber(OutputFile& file, float x) { file.write(numberWithSpace(x)); }
void writeNumber(OutputFile& file, std::int64_t n) { file.write(numberWithSpace(n)); }

}  // namespace zorlog
