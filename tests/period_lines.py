"""Estimates written as the group's output lines, for tests/period_against_astropy and
scripts/bench-period."""
import datetime


def output_line(jd_thousandths, magnitude, star="eta Aql", observer="ABC", estimate="A3V5B",
                fainter_than=False):
    """An output line of the group's format at these columns: the star at 1, the Julian Date
    at 11, the brightness at 25 ("<" before a fainter-than estimate's limit), the UT date at
    35, the observer at 55, the estimate at 65."""
    ut = jd_thousandths + 500  # JD 2451544.5 is 2000-01-01 0 h UT
    day = datetime.date(2000, 1, 1) + datetime.timedelta(days=ut // 1000 - 2451545)
    line = [" "] * 80
    brightness = ("<" if fainter_than else "") + "%.2f" % magnitude
    for column, text in ((65, estimate), (11, "%d.%03d" % divmod(jd_thousandths, 1000)),
                         (25, brightness), (35, "%s.%03d" % (day.isoformat(), ut % 1000)),
                         (55, observer), (1, star)):
        line[column - 1:column - 1 + len(text)] = text
    return "".join(line).rstrip()


def write_lines(path, thousandths, magnitudes):
    """One line of eta Aql for each Julian Date (in thousandths of a day) and magnitude."""
    with open(path, "w") as f:
        f.write("".join(output_line(int(m), b) + "\r\n" for m, b in zip(thousandths, magnitudes)))
