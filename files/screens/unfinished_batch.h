// The batch as it stands, kept on the disk after every change of it, so that a run that
// never ends it (a power cut, a killed process, F10) loses none of its observations: the
// next start puts them into the rescue file. The file holds the output lines of the batch
// in list order, one per CR LF line, as the export writes them.
#pragma once

#include <string>

#include "state/session.h"

namespace zorlog {

inline const std::string UNFINISHED_BATCH_FILE = "rozpracovano.vlr";
// Where the observations of a run that could not end properly are appended.
inline const std::string RESCUE_FILE = "zachrana.vlr";

// Replaces rozpracovano.vlr by the batch: written beside it, flushed to the medium and put
// in its place whole. Called after every change of the batch (an observation stored,
// corrected or deleted, a header corrected). A failure (a full disk, ...) is never fatal
// and never waits for a key: the previous file stays whole, the batch stays in memory, a
// warning stands on row 25 until a later write succeeds, and the next change tries again.
void saveUnfinishedBatch(Session& s);

// The batch has reached its files, or the observer gave it up: its file goes. A removal
// that fails only beeps (the batch is then rescued once more at the next start).
void removeUnfinishedBatch(Session& s);

// At start-up: the lines of a batch that an earlier run left unfinished are appended to
// zachrana.vlr and rozpracovano.vlr is removed; a box tells how many observations went
// there and waits for a key. A file that cannot be read, or whose lines cannot be appended,
// is named in the box and stays as it is. An empty file goes without a word.
void rescueUnfinishedBatch(Session& s);

}  // namespace zorlog
