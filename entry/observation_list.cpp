/*
 * Resets the list between batches and builds the page text from the stored count.
 */
#include "entry/observation_list.h"

#include "common/numbers.h"

namespace zorlog {

void beginBatch(EntryScreenState& entry, ListView& view) {
  entry.nextFreeRow = FIRST_LIST_POSITION;
  view.page = 0;
  entry.backupFailure = 0;
}

void endBatch(EntryScreenState& entry, ListView& view) {
  for (int p = FIRST_LIST_POSITION; p < entry.nextFreeRow && p <= LAST_LIST_POSITION; ++p) {
    entry.observations[p] = ObservationRecord{};
  }
  // Must follow the loop, which needs the old nextFreeRow to find the used positions.
  beginBatch(entry, view);
}

std::string pageIndicatorText(int page, int count) {
  // 13 observations give 1 + 1 = 2 pages, 12 give 1.
  const float pages = floorOf(static_cast<float>(count) / ROWS_PER_PAGE) + 1;
  std::string pagesText = numberToText(pages);
  if (!pagesText.empty() && pagesText[0] == ' ') pagesText.erase(0, 1);
  std::string text = numberToText(static_cast<float>(page + 1)) + "/" + pagesText;
  // " 10/11" has six characters and loses its blank; " 1/10" fits and keeps it.
  if (text.size() > PAGE_INDICATOR_LENGTH && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace zorlog
