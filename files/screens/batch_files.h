// The batch on its way to the disk: the export to a file the user names (command V and the
// save question at the end of a batch) and the backup zaloha.vlr after every tenth new
// observation. Each file gets the output lines of the batch in list order, one per CR LF
// line, nothing else; none of them changes the batch.
#pragma once

#include <string>

#include "state/session.h"

namespace zorlog {

// New observations between two backups.
constexpr int BACKUP_INTERVAL = 10;
inline const std::string BACKUP_FILE = "zaloha.vlr";
// Help topic of the save question.
constexpr int TOPIC_SAVE_QUESTION = 9;

// Appends the batch to `fileName`, counting the lines in a box, then "Hotovo." and a key.
// A file that cannot be opened (drive not ready, unknown path, no valid name) gives its
// message box, a beep and two keys, and nothing is written. A failure while the lines are
// written cuts the file back to what it was and is fatal: the rescue takes the batch.
void exportObservations(Session& s, const std::string& fileName);

enum class SaveAnswer { CANCELLED, DONE };

// "Pokud chcete ulozit stavajici odhady, ...": Esc keeps the batch (CANCELLED); any other
// answer becomes the last output file name and, when not empty, is exported to (DONE).
SaveAnswer askSaveBatch(Session& s);

// Replaces zaloha.vlr by the batch, telling so on row 25. Written beside it and put in its
// place whole: a crash or a full disk leaves the previous backup as it was. A file that
// cannot be opened gives the export's message box and two keys.
void writeBackup(Session& s);

}  // namespace zorlog
