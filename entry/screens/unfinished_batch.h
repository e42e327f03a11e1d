// The batch as it stands, kept on the disk after every change of it, so that a run that
// never ends it (a power cut, a killed process, F10) loses none of its observations: the
// next start puts them into the rescue file. The file holds the output lines of the batch
// in list order, one per CR LF line, as the export writes them.
#pragma once

#include <string>

#include "entry/observation_list.h"
#include "state/session.h"

namespace zorlog {

// Where the observations of a run that could not end properly are appended.
inline const std::string RESCUE_FILE = "zachrana.vlr";

// Replaces the batch's working file (rozpracovano.vlr, see EntryScreenState) by the batch:
// written beside it, flushed to the medium and put in its place whole. Called after every change of the batch (an observation stored,
// corrected or deleted, a header corrected). A failure (a full disk, ...) is never fatal
// and never waits for a key: the previous file stays whole, the batch stays in memory, a
// warning stands on row 25 until a later write succeeds, and the next change tries again.
// A write that succeeds takes away only its own warning: that of a failed backup stays.
void saveUnfinishedBatch(Session& s, EntryScreenState& entry);

// Row 25 as the batch's files leave it: in yellow on red, the warning of the working file
// while its last write failed and that of zaloha.vlr while the last backup failed, in one
// line when both did; blank in blue on light grey when neither did. The caller's colours
// and write position are kept.
void showBatchFileWarnings(Session& s, EntryScreenState& entry);

// The batch has reached its files, or the observer gave it up: its file goes. A removal
// that fails only beeps (the batch is then rescued once more at the next start).
void removeUnfinishedBatch(Session& s, EntryScreenState& entry);

// At start-up: the lines of a batch that an earlier run left unfinished are appended to
// zachrana.vlr and its working file is removed; a box tells how many observations went
// there and waits for a key. An empty file goes without a word. A file that cannot be
// read, or whose lines cannot be appended, is never written over: it is renamed to
// rozpracovano-YYYYMMDD-HHMMSS.vlr (a number added when that is taken), which the box
// names, and the next batch's working file starts fresh. When even the renaming fails the
// file stays where it is, and the next batch takes the first free one of
// rozpracovano-2.vlr .. rozpracovano-9.vlr, which the box names too; a start looks at those
// as well, up to the first that is missing.
void rescueUnfinishedBatch(Session& s, EntryScreenState& entry);

}  // namespace zorlog
