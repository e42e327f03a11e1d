/*
 * Drives the entry dialogs through tmux, returning false at the first expected text that does not
 * appear in time, so that later keys do not land in the wrong dialog.
 */
#include "tests/support/tmux_entry.h"

namespace zorlog {

bool typeNightHeader(TmuxSession& t, const std::string& observer, const std::string& date) {
  t.sendKeys({"n"});
  if (!t.waitForText("Zkratka pozorovatele:")) return false;
  t.typeText(observer);
  t.sendKeys({"Enter"});
  t.typeText(date);
  t.sendKeys({"Enter"});
  if (!t.waitForText("DATA O.K.? (A / N):")) return false;
  t.typeText("a");
  t.sendKeys({"Enter"});
  return t.waitForText("Zadani odhadu");
}

bool typeObservation(TmuxSession& t, const std::string& star, const std::vector<std::string>& estimates,
                     const std::string& time, const std::string& listed) {
  t.typeText(star);
  t.sendKeys({"Enter"});
  if (!t.waitForText("(1)")) return false;
  for (size_t i = 0; i < estimates.size(); ++i) {
    // The first estimate's field is already open after the star; Tab is needed from the second on,
    // which waits for "(2)".
    if (i > 0) {
      t.sendKeys({"Tab"});
      if (!t.waitForText("(" + std::to_string(i + 1) + ")")) return false;
    }
    t.typeText(estimates[i]);
  }
  t.sendKeys({"Enter"});
  t.typeText(time);
  t.sendKeys({"Enter"});
  return t.waitForText(listed);
}

}  // namespace zorlog
