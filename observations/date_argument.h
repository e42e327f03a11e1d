// The moments of --from and --to, as observers type them: Julian Dates or UT dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorlog {

// A moment as a user types it on a command line: a Julian Date ("2459288.5"), or a UT date
// "YYYY-MM-DD", which means 0 h UT of that day, optionally followed by the fraction of the
// UT day as the output line writes it ("2021-03-15.875" is 21 h UT). None when the text is
// neither, or names no real date (2021-02-29). A fraction of up to nine digits gives the
// same double as the Julian Date written out in as many decimals, so a bound typed either
// way meets a line's own Julian Date exactly.
std::optional<double> julianDateArgument(std::string_view text);

// What is wrong with the value of the option `name` ("from") that julianDateArgument
// refused: "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: 'x'".
std::string julianDateFault(const std::string& name, std::string_view value);

}  // namespace zorlog
