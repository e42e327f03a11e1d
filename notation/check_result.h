// What an estimate check decided. The rules only decide; the caller shows the rejection
// message (with F1 explaining `topic`), waits for a key and asks for the field again.
#pragma once

namespace zorlog {

enum class Verdict {
  ACCEPTED,
  REJECTED,
  EXTENDED_PENDING,  // an empty first part: the extended formats are chosen later
};

// A rejection whose message leaves the help topic in force as it is.
constexpr int KEEP_HELP_TOPIC = 0;

// The help topic of the estimate field, in force again after every estimate check.
constexpr int ESTIMATE_FIELD_TOPIC = 3;

// Help topics of the extended formats: their menu and the field of each format.
constexpr int EXTENDED_MENU_TOPIC = 30;
constexpr int ARGELANDER_TOPIC = 31;
constexpr int NEGATIVE_ESTIMATE_TOPIC = 32;
constexpr int CCD_TOPIC = 33;
constexpr int OWN_FORMAT_TOPIC = 34;

struct CheckResult {
  Verdict verdict = Verdict::ACCEPTED;
  int topic = 0;  // help topic of the rejection reason; 0 when not rejected

  bool operator==(const CheckResult&) const = default;
};

constexpr CheckResult accepted() { return {Verdict::ACCEPTED, 0}; }
constexpr CheckResult rejected(int topic) { return {Verdict::REJECTED, topic}; }

}  // namespace zorlog
