// The batch on its way to the disk: the export to a file the user names (command V and the
// save question at the end of a batch), the backup zaloha.vlr after every tenth new
// observation, and zahozeno.vlr, where a batch the observer ends without a file is kept.
// Each file gets the output lines of the batch in list order, one per CR LF line, nothing
// else; none of them changes the batch. None of their failures ends the program: the file
// stays as it was, the batch stays in memory and the observer is told why.
#pragma once

#include <cstddef>
#include <string>

#include "entry/observation_list.h"
#include "state/session.h"

namespace zorlog {

// New observations between two backups.
constexpr int BACKUP_INTERVAL = 10;
inline const std::string BACKUP_FILE = "zaloha.vlr";
// Batches ended without a file, the latest at the end.
inline const std::string DISCARD_FILE = "zahozeno.vlr";
// zahozeno.vlr is cut back to this many bytes, whole lines taken from its front: room for
// 20 full batches of 496 lines of 150 columns, so the last 20 batches are always there
// whatever their size, and the file never grows past 1.5 MB.
constexpr std::size_t DISCARD_FILE_LIMIT = 20 * MAX_OBSERVATIONS * (OUTPUT_LINE_WIDTH + 2);

// Appends the batch to `fileName`, counting the lines in a box, then "Hotovo." and a key.
// A file that cannot be opened (drive not ready, unknown path, no valid name) gives its
// message box, a beep and two keys, and nothing is written. A failure while the lines are
// written (a full disk, ...) cuts the file back to what it was and gives a box with the
// reason, a beep and two keys. The box stays for the second key and asks for it ("Stiskni
// klavesu."); keys typed ahead of either are dropped. True when the batch was written.
bool exportObservations(Session& s, EntryScreenState& entry, const std::string& fileName);

enum class SaveAnswer { CANCELLED, DONE };

// "Pokud chcete ulozit stavajici odhady, ...", and that Enter alone puts the batch aside
// into zahozeno.vlr: Esc keeps the batch (CANCELLED); any other
// answer becomes the last output file name and, when not empty, is exported to (DONE).
// An export that failed keeps the batch too (CANCELLED): the observer was told so and gets
// the list back, instead of losing a batch that was never written. Enter alone first
// appends the batch to zahozeno.vlr (DONE); when that fails the question is asked again,
// saying so.
SaveAnswer askSaveBatch(Session& s, EntryScreenState& entry);

// Replaces zaloha.vlr by the batch, telling so on row 25. Written beside it and put in its
// place whole: a crash or a full disk leaves the previous backup as it was. A failure only
// warns on row 25 (yellow on red, after the two beeps of the failure) and waits for
// nothing; the next backup tries again. A backup written leaves the row blank, or with the
// working file's warning while that still holds (showBatchFileWarnings).
void writeBackup(Session& s, EntryScreenState& entry);

}  // namespace zorlog
