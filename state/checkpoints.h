// Checkpoints: the error report names the latest one passed, so that a failure can be
// located. Each routine sets its own; the numbers are unique in the program.
#pragma once

#include <cstdint>

namespace zorlog {

enum Checkpoint : std::int32_t {
  CP_MENU_STARTS_ENTRY = 1,
  CP_MENU_STARTS_EDITOR = 2,
  CP_MENU_ACTION_RETURNED = 15,
  CP_CATALOGUE_NAME_TRIMMED = 24,
  CP_CATALOGUE_RECORD_READ = 27,
  CP_CONFIGURATION_OPEN = 30,
  CP_CONFIGURATION_READ = 31,
  CP_WORKING_DIRECTORY = 32,
  CP_CATALOGUE_OPEN = 33,
  CP_MAIN_MENU = 34,
  CP_TITLE_SCREEN = 35,
  CP_HELP_FILE_OPEN = 40,
  CP_HELP_FILE_READ = 41,
  CP_ESTIMATE_CHECK = 45,
  CP_ARGELANDER_CHECK = 46,
  CP_EDITOR_START = 50,
  CP_EDITOR_NAME = 51,
  CP_EDITOR_FIELD = 52,
  CP_EDITOR_CATALOGUE_READ = 53,
  CP_EDITOR_CATALOGUE_REPLACED = 54,
  CP_EDITOR_CATALOGUE_APPENDED = 55,
};

}  // namespace zorlog
