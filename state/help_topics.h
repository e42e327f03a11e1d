// Help topics: the entry of zorlog.hlp (three lines each, topic n from line 3n - 2) that F1
// shows for the input step in progress. Every input step sets its topic before it waits.
//
// The estimate checks hand their topics back with their verdict, so those are named beside
// the checks, in notation's rules: 3, the estimate field, and 30 to 34, the extended
// formats, in notation/check_result.h; 19 to 28, the reasons an estimate is refused, in
// notation/estimate_validation.h. Topics 10 and 11 are the file's general entries, which
// no input step shows.
#pragma once

namespace zorlog {

// No help: F1 says there is none (the mode choice of the entry screen).
constexpr int TOPIC_NONE = 0;

// The entry screen and its dialogs.
constexpr int TOPIC_STAR_NAME = 1;         // the variable star's name, by star or by night
constexpr int TOPIC_DATE = 2;              // the date of the night
constexpr int TOPIC_TIME = 4;              // the time of an observation in UT
constexpr int TOPIC_COMMAND_MODE = 5;      // the commands of the list
constexpr int TOPIC_OUTPUT_FILE = 6;       // the file the batch is appended to (command V)
constexpr int TOPIC_DELETE_QUESTION = 7;   // "Smazat odhad (A/N)?"
constexpr int TOPIC_OBSERVER = 8;          // the observer's abbreviation
// "DATA O.K.?" of the header, whether a corrected header holds for the observations that
// follow, and the file the batch is saved in when it ends.
constexpr int TOPIC_HEADER_AND_SAVE_QUESTIONS = 9;
constexpr int TOPIC_STAR_NOT_FOUND = 29;   // a star name that the catalogue does not hold

// The comparison-star editor.
constexpr int TOPIC_EDITOR_STAR_NAME = 12;            // the name of the star to edit
constexpr int TOPIC_COMPARISON_MAGNITUDE = 13;        // a magnitude of a star in the catalogue
constexpr int TOPIC_NEW_STAR_MAGNITUDES = 14;         // the magnitudes of a new star
constexpr int TOPIC_STOP_EDITING = 15;                // "Zrusit editaci (A/N)?"
constexpr int TOPIC_SAVE_CHANGES = 16;                // "Ulozit zmeny (A/N)?"
constexpr int TOPIC_IDENTIFICATION = 17;              // numeric or letter identification
constexpr int TOPIC_COMPARISON_WITHOUT_MARK = 18;     // a magnitude that cannot be changed

}  // namespace zorlog
