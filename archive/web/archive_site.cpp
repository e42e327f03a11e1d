/*
 * Answers a web request with a response built whole in memory: an HTML page, JSON or a download.
 * answer() turns away what is too large, no read, or comes with a body; page() then picks a
 * handler by route. The handler turns the name asked for into code page 437, copies lines or
 * summaries out of a store of the pool, and hands them to the free functions that write the text
 * once the store is given back. Requests share the pool, the settings, the codes read at
 * construction, and a mutex that lets one report run at a time.
 */
#include "archive/web/archive_site.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "aavso/report_program.h"
#include "archive/line_table.h"
#include "archive/web/curve_svg.h"
#include "archive/web/site_assets.h"
#include "archive/web/web_request.h"
#include "archive/web/web_text.h"
#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "platform/cp437.h"
#include "tools/pairings.h"
#include "tools/table_output.h"
#include "tools/tool_run.h"

namespace zorlog {

// A line has the same index in both vectors, as stored text and as fields, so whatever adds or
// leaves out a line must do it in both. The struct stays outside the unnamed namespace because the
// header declares zorlog::StarLines for aavso().
struct StarLines {
  std::vector<std::string> texts;
  std::vector<OutputLineFields> fields;
};

namespace {

constexpr const char* HTML_TYPE = "text/html; charset=utf-8";
constexpr const char* BLANK_OBSERVER_CODE = "-";

// A whole page: the title, the links to the lists, the body.
std::string document(const std::string& title, const std::string& body) {
  // Title and body go in as finished HTML, so the caller must have escaped what comes from the
  // archive or the request, as star() does with the star's name.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         title + " \xE2\x80\x93 ZorLog archive</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n"
         "<script src=\"/script.js\" defer></script>\n</head>\n<body>\n"
         "<nav><a href=\"/\">Stars</a> <a href=\"/observers\">Observers</a></nav>\n<main>\n" +
         body + "</main>\n</body>\n</html>\n";
}

WebResponse htmlPage(int status, const std::string& title, const std::string& body) {
  return {status, HTML_TYPE, document(title, body), {}, false};
}

// The text may hold markup, as the link from notFound() does, so its variable parts have to arrive
// escaped.
WebResponse problem(int status, const std::string& title, const std::string& text) {
  return htmlPage(status, title, "<h1>" + title + "</h1>\n<p>" + text + "</p>\n");
}

WebResponse notFound(const std::string& what) {
  return problem(404, "Not found", html(what) + " <a href=\"/\">The stars of the archive</a>.");
}

// A name of a path (UTF-8 as a browser sends it) in code page 437, as the command line
// takes names; none when it holds a character the group's files cannot.
std::optional<std::string> fileName(const std::string& utf8) { return cp437TextFromUtf8(utf8); }

// An observer as the pages name it: "-" for a blank observer column.
std::string observerShown(const std::string& observer) { return observer.empty() ? BLANK_OBSERVER_CODE : observer; }

// The reverse of fileName(): code page 437 to UTF-8, then percent-encoded, so "SS Cyg" gives
// "/star/SS%20Cyg". downloads() cuts the six characters of "/star/" off again and depends on that
// prefix.
std::string starHref(const std::string& star) { return "/star/" + percentEncoded(cp437TextUtf8(star)); }
// A blank observer links to "/observer/-", which observer() turns back into the empty key.
std::string observerHref(const std::string& observer) {
  return "/observer/" + percentEncoded(cp437TextUtf8(observerShown(observer)));
}

// Builds a new StarLines instead of extending one passed in. A caller that assigns it inside its
// withStore() callback so holds one complete reading even if the callback ran again.
StarLines linesOf(ArchiveStore& store, const ArchiveQuery& query) {
  StarLines lines;
  store.forEachLine(query, [&](const std::string& text) {
    OutputLineReading reading = readOutputLine(text);
    if (!reading.fields) return;  // stored once read: never so
    lines.texts.push_back(text);
    lines.fields.push_back(std::move(*reading.fields));
  });
  return lines;
}

// The part of `all` within the range of `selection`.
StarLines within(const StarLines& all, const LineSelection& selection) {
  StarLines in;
  for (size_t i = 0; i < all.fields.size(); ++i) {
    // Both bounds belong to the range, and a bound not given leaves nothing out. With to=2459290.4
    // a line at 2459290.340 stays and one at 2459291.340 goes.
    const double jd = julianDateValue(all.fields[i]);
    if ((selection.fromJulianDate && jd < *selection.fromJulianDate) ||
        (selection.toJulianDate && jd > *selection.toJulianDate))
      continue;
    in.texts.push_back(all.texts[i]);
    in.fields.push_back(all.fields[i]);
  }
  return in;
}

// The text goes in unescaped because some cells hold links; callers escape it first.
std::string cell(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

// Serves both lists: row.others counts a star's observers in one and an observer's stars in the
// other, so the headings change with the flag.
std::string summaryTable(const std::vector<ArchiveSummary>& rows, bool stars) {
  std::string t = std::string("<table id=\"") + (stars ? "stars" : "observers") +
                  "\" class=\"sortable\">\n<thead><tr><th data-kind=\"text\">" + (stars ? "Star" : "Observer") +
                  "</th><th data-kind=\"number\">Observations</th><th data-kind=\"number\">" +
                  (stars ? "Observers" : "Stars") +
                  "</th><th data-kind=\"text\">First</th><th data-kind=\"text\">Last</th></tr></thead>\n<tbody>\n";
  for (const ArchiveSummary& row : rows) {
    const std::string href = stars ? starHref(row.name) : observerHref(row.name);
    // data-name holds the name folded by archiveKey(), the form filtered() compares, while the
    // link shows it as written. The href is percent-encoded first and then escaped for its
    // attribute.
    t += "<tr data-name=\"" + htmlOfFile(archiveKey(observerShown(row.name))) + "\">" +
         cell("<a href=\"" + html(href) + "\">" + htmlOfFile(observerShown(row.name)) + "</a>") +
         cell(std::to_string(row.observations), true) + cell(std::to_string(row.others), true) +
         cell(html(row.firstUtDate)) + cell(html(row.lastUtDate)) + "</tr>\n";
  }
  return t + "</tbody>\n</table>\n";
}

// The rows of a summary whose names hold `filter` (letter case aside).
std::vector<ArchiveSummary> filtered(std::vector<ArchiveSummary> rows, const std::string& filter) {
  if (filter.empty()) return rows;
  const std::string key = archiveKey(filter);
  // Both sides are folded, so the filter "q h" keeps "<i>Q Her". The rows came by value, so
  // erasing leaves the caller's list whole.
  std::erase_if(rows, [&](const ArchiveSummary& r) { return archiveKey(r.name).find(key) == std::string::npos; });
  return rows;
}


// The range and the highlighted observer a star's page asks for (?from=&to=&observer=),
// or the fault of one of them.
struct StarView {
  LineSelection range;
  std::optional<std::string> observer;  // code page 437
  // Empty when the dates read well; otherwise the star's page shows this text above the whole
  // curve.
  std::string fault;
};

// Stops at the first faulty date, and then leaves the observer unset. An observer that does not
// fit code page 437 is left unset as well, but without a fault.
StarView starViewOf(const std::map<std::string, std::string>& query) {
  StarView view;
  const LocaleText utf8;
  for (const char* name : {"from", "to"}) {
    const auto value = query.find(name);
    // The form sends a field left blank as "from=", which means no bound and not a bad date.
    if (value == query.end() || value->second.empty()) continue;
    if (const std::optional<std::string> fault = takeSelectionOption(name, value->second, view.range, utf8);
        fault && !fault->empty()) {
      view.fault = *fault;
      return view;
    }
  }
  // Judges the range as a whole, so it has to wait until both dates have been taken.
  view.fault = selectionFault(view.range);
  const auto observer = query.find("observer");
  if (observer != query.end() && !observer->second.empty()) view.observer = fileName(observer->second);
  return view;
}

// Escapes the value alone, since that comes from the request; label, name and hint go in raw and
// must be literals or escaped already.
std::string field(const std::string& label, const std::string& name, const std::string& value,
                  const std::string& hint) {
  return "<label>" + label + " <input name=\"" + name + "\" value=\"" + html(value) + "\" placeholder=\"" + hint +
         "\" size=\"14\"></label>\n";
}

// The observers of a star's lines, each once (as first written), in their order.
std::vector<std::string> observersOf(const StarLines& lines) {
  std::vector<std::string> names;
  std::vector<std::string> keys;
  for (const OutputLineFields& f : lines.fields) {
    // The key decides who is the same observer, and the first spelling met is kept: lines of ABC,
    // XYZ and abc give the two names ABC and XYZ.
    const std::string key = archiveKey(f.observer);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    keys.push_back(key);
    names.push_back(f.observer);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return archiveKey(a) < archiveKey(b);
  });
  return names;
}

std::string rangeForm(const std::map<std::string, std::string>& query, const std::vector<std::string>& observers,
                      const std::optional<std::string>& chosen) {
  // Gives back what the request held, a date that did not read included, so the visitor can
  // correct it in its field.
  const auto valueOf = [&](const char* name) {
    const auto v = query.find(name);
    return v == query.end() ? std::string() : v->second;
  };
  std::string form = "<form id=\"range\" method=\"get\">\n" + field("From", "from", valueOf("from"), "UT date or JD") +
                     field("To", "to", valueOf("to"), "UT date or JD") +
                     "<label>Observer <select name=\"observer\"><option value=\"\">(all alike)</option>";
  for (const std::string& o : observers) {
    const bool selected = chosen && archiveKey(*chosen) == archiveKey(o);
    form += "<option value=\"" + htmlOfFile(o) + "\"" + (selected ? " selected" : "") + ">" +
            htmlOfFile(observerShown(o)) + "</option>";
  }
  return form + "</select></label>\n<button type=\"submit\">Show</button>\n</form>\n";
}

std::string latestTable(const StarLines& lines) {
  std::string t = "<table id=\"latest\">\n<thead><tr><th>UT date</th><th>JD</th><th>Magnitude</th>"
                  "<th>Observer</th><th>Estimate</th></tr></thead>\n<tbody>\n";
  const size_t count = lines.fields.size();
  // Counts back from the end, so the newest line comes first as long as the lines are in order of
  // time. The min() keeps count - 1 - shown from passing below zero: four lines give the indices
  // 3, 2, 1 and 0, and no lines give an empty table.
  for (size_t shown = 0; shown < std::min(count, LATEST_SHOWN); ++shown) {
    const OutputLineFields& f = lines.fields[count - 1 - shown];
    // The brightness field comes without the "<" of a fainter-than estimate, so it is put back
    // here, already as markup: 11.5 shows as <11.5. An uncertain 9.00 shows as "9.00 :".
    const std::string mag = (f.brightnessKind == LineBrightness::FAINTER_THAN ? "&lt;" : "") + html(f.brightness) +
                            (isUncertain(f) ? " :" : "");
    t += "<tr>" + cell(html(utDateOf(f))) + cell(html(f.julianDate), true) + cell(mag, true) +
         cell("<a href=\"" + html(observerHref(f.observer)) + "\">" + htmlOfFile(observerShown(f.observer)) +
              "</a>") +
         cell(htmlOfFile(f.estimates)) + "</tr>\n";
  }
  return t + "</tbody>\n</table>\n";
}

std::string downloads(const std::string& star, const std::vector<std::string>& observers,
                      const std::map<std::string, std::string>& codes) {
  const std::string base = starHref(star);
  std::string d = "<ul id=\"downloads\">\n<li><a href=\"" + html(base) +
                  "/lines\" download>The lines</a> (as the files hold them: code page 437, CR LF)</li>\n"
                  "<li><a href=\"" + html(base) + "/lines.csv\" download>CSV</a> (UTF-8)</li>\n"
                  "<li><a href=\"/api/star/" + html(base.substr(6)) + "\">JSON</a> (UTF-8)</li>\n";
  for (const std::string& o : observers) {
    // Only an observer with an AAVSO code gets a report link. The lookup folds with upperCased()
    // because the keys of codes_ were made that way; aavso() asks alike.
    if (!codes.contains(upperCased(o))) continue;
    d += "<li><a href=\"" + html(base) + "/aavso?observer=" + html(percentEncoded(cp437TextUtf8(o))) +
         "\" download>AAVSO report of " + htmlOfFile(o) + "</a></li>\n";
  }
  return d + "</ul>\n";
}

// The facts, the choice of observers and the downloads come from all lines, the picture and the
// latest table from those shown. "all" must hold at least one line, since its front and back are
// read; "shown" may be empty.
std::string starBody(const StarLines& all, const StarLines& shown, const StarView& view,
                     const std::map<std::string, std::string>& query, const std::map<std::string, std::string>& codes) {
  const std::string& star = all.fields.front().star;
  const std::vector<std::string> observers = observersOf(all);
  std::string body = "<h1>" + htmlOfFile(star) + "</h1>\n<p class=\"facts\">" + std::to_string(all.fields.size()) +
                     (all.fields.size() == 1 ? " observation" : " observations") + " by " +
                     std::to_string(observers.size()) + (observers.size() == 1 ? " observer" : " observers") +
                     ", " + html(all.fields.front().utDate) + " to " + html(all.fields.back().utDate) + "</p>\n" +
                     rangeForm(query, observers, view.observer);
  if (!view.fault.empty()) body += "<p class=\"fault\">" + htmlOfFile(view.fault) + "</p>\n";
  // An empty picture means there was nothing to draw, as when the range holds just CCD lines
  // without a brightness.
  const std::string svg = curveSvg(shown.fields, {view.range.fromJulianDate, view.range.toJulianDate}, view.observer);
  body += svg.empty() ? "<p class=\"none\">No observation with a brightness in this range.</p>\n"
                      : "<figure>\n" + svg + "<div id=\"tip\" hidden></div>\n</figure>\n";
  return body + "<h2>Downloads</h2>\n" + downloads(star, observers, codes) + "<h2>Latest observations</h2>\n" +
         latestTable(shown);
}

// The stored texts lack their line ends, so each gets CR LF, the last one too. aavso() feeds the
// same bytes to the report.
std::string lineBytes(const StarLines& lines) {
  std::string bytes;
  for (const std::string& text : lines.texts) bytes += text + "\r\n";
  return bytes;
}

std::string csvOf(const StarLines& lines) {
  std::ostringstream out;
  const LocaleText utf8;
  // Uses the tools' own table writer and columns, so that the download equals what lines --format
  // csv prints. finish() must come before the text is taken from the stream.
  TableWriter table(out, TableFormat::CSV, LINE_COLUMNS, utf8);
  for (const std::string& text : lines.texts) table.row(lineRow(text));
  table.finish();
  return out.str();
}

std::string jsonOfStar(const StarLines& lines) {
  std::string json = "{\"star\": " + jsonString(cp437TextUtf8(lines.fields.front().star)) + ", \"observations\": [";
  for (size_t i = 0; i < lines.fields.size(); ++i) {
    const OutputLineFields& f = lines.fields[i];
    const bool none = f.brightnessKind == LineBrightness::NONE;
    // Julian date and magnitude are copied digit for digit as JSON numbers, without passing
    // through a double. A line with no brightness gives null; for a fainter-than estimate the
    // magnitude is the limit and "fainter" is true.
    json += std::string(i == 0 ? "\n" : ",\n") + "{\"jd\": " + f.julianDate +
            ", \"magnitude\": " + (none ? "null" : f.brightness) +
            ", \"fainter\": " + (f.brightnessKind == LineBrightness::FAINTER_THAN ? "true" : "false") +
            ", \"uncertain\": " + (isUncertain(f) ? "true" : "false") +
            ", \"observer\": " + jsonString(cp437TextUtf8(f.observer)) + ", \"ut_date\": " + jsonString(utDateOf(f)) +
            ", \"estimate\": " + jsonString(cp437TextUtf8(f.estimates)) + "}";
  }
  return json + "\n]}\n";
}

std::string jsonOfStars(const std::vector<ArchiveSummary>& rows) {
  std::string json = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    const ArchiveSummary& r = rows[i];
    // The comma goes before each row but the first, so that an archive with no stars still gives a
    // valid, empty array.
    json += std::string(i == 0 ? "\n" : ",\n") + "{\"star\": " + jsonString(cp437TextUtf8(r.name)) +
            ", \"observations\": " + std::to_string(r.observations) + ", \"observers\": " + std::to_string(r.others) +
            ", \"first\": " + jsonString(r.firstUtDate) + ", \"last\": " + jsonString(r.lastUtDate) + "}";
  }
  return json + "\n]\n";
}

// A download: its type and the name a browser saves it under.
WebResponse download(std::string type, std::string body, const std::string& fileName) {
  WebResponse r{200, std::move(type), std::move(body), {}, false};
  // Each byte of the UTF-8 name that is no ASCII letter, digit, point or hyphen becomes "_", so a
  // quote or line end in a star's name cannot break out of the header. "SS Cyg.csv" becomes
  // "SS_Cyg.csv"; a two-byte character leaves two underscores.
  std::string safe;
  for (const char c : cp437TextUtf8(fileName))
    safe += (static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c))) || c == '.' ||
                    c == '-'
                ? c
                : '_';
  r.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + safe + "\"");
  return r;
}

// An observer's page: each star with its count and dates.
std::string observerBody(const std::string& shown, const StarLines& lines) {
  std::vector<ArchiveSummary> stars;
  // From a star's key to its place in the vector, so spellings that differ in letter case share a
  // row. The places hold until the sort below; the map is of no use after it.
  std::map<std::string, size_t> index;
  for (const OutputLineFields& f : lines.fields) {
    // The size before push_back() is the place the new star will take, so the entry is right
    // before its row exists.
    const auto [at, added] = index.emplace(archiveKey(f.star), stars.size());
    if (added) stars.push_back({f.star, 0, 0, f.utDate, f.utDate});
    ArchiveSummary& s = stars[at->second];
    ++s.observations;
    // Dates written like 2021-03-14 compare as text in order of time, so first and last come out
    // right in whatever order the lines arrive.
    s.firstUtDate = std::min(s.firstUtDate, f.utDate);
    s.lastUtDate = std::max(s.lastUtDate, f.utDate);
  }
  std::sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return archiveKey(a.name) < archiveKey(b.name); });
  std::string body = "<h1>Observer " + htmlOfFile(shown) + "</h1>\n<p class=\"facts\">" +
                     std::to_string(lines.fields.size()) + " observations of " + std::to_string(stars.size()) +
                     (stars.size() == 1 ? " star" : " stars") + ", " + html(lines.fields.front().utDate) + " to " +
                     html(lines.fields.back().utDate) + "</p>\n<table id=\"observer-stars\" class=\"sortable\">\n"
                     "<thead><tr><th data-kind=\"text\">Star</th><th data-kind=\"number\">Observations</th>"
                     "<th data-kind=\"text\">First</th><th data-kind=\"text\">Last</th></tr></thead>\n<tbody>\n";
  for (const ArchiveSummary& s : stars)
    body += "<tr>" + cell("<a href=\"" + html(starHref(s.name)) + "\">" + htmlOfFile(s.name) + "</a>") +
            cell(std::to_string(s.observations), true) + cell(html(s.firstUtDate)) + cell(html(s.lastUtDate)) +
            "</tr>\n";
  return body + "</tbody>\n</table>\n";
}

}  // namespace

// The pool is kept by reference and must outlive the site. The parameter has been moved from, so
// the body reads settings_.
ArchiveSite::ArchiveSite(StorePool& pool, SiteSettings settings) : pool_(pool), settings_(std::move(settings)) {
  if (!settings_.obscodes) return;
  std::string text;
  // A missing disk is tested before it is used and is reported like an unreadable file. Past this
  // point a set obscodes means there is a disk, on which aavso() relies.
  if (!settings_.disk || settings_.disk->readFile(*settings_.obscodes, &text) != 0)
    throw std::runtime_error("--obscodes " + quoted(*settings_.obscodes) + ": the file cannot be read");
  const PairingFile file = readPairings(text, [](const Pairing&) { return std::string(); }, "GROUPCODE=AAVSOCODE");
  if (file.faultLine > 0)
    throw std::runtime_error(*settings_.obscodes + ":" + std::to_string(file.faultLine) + ": " + file.fault);
  // Every lookup has to put its code in capitals as well. If a key came twice, emplace() would
  // keep the first.
  for (const Pairing& p : file.pairings) codes_.emplace(upperCased(p.key), upperCased(p.value));
}

WebResponse ArchiveSite::answer(const WebRequest& request) {
  // The size is judged before method and body, so an oversized head gets this answer whatever it
  // asks for, and its connection is closed.
  if (request.headBytes > MOST_HEAD_BYTES)
    return {431, HTML_TYPE,
            document("Request header fields too large",
                     "<h1>Request header fields too large</h1>\n<p>The request line and headers may "
                     "hold 16 KB at most.</p>\n"),
            {}, true};
  if (request.method != "GET" && request.method != "HEAD") {
    WebResponse r = problem(405, "Method not allowed", "The archive's pages are read only: GET and HEAD.");
    r.headers.emplace_back("Allow", "GET, HEAD");
    // On a connection kept open, the unread body would be taken for the start of the next request.
    // Without a body the connection can go on.
    r.closeConnection = request.hasBody;
    return r;
  }
  if (request.hasBody) {
    WebResponse r = problem(413, "Content too large", "A request to the archive's pages carries no body.");
    r.closeConnection = true;
    return r;
  }
  // Only an ArchiveError becomes a 503; other exceptions pass to the caller. The page leaves out
  // the error's own text, so it does not tell where the archive is.
  try {
    return page(request);
  } catch (const ArchiveError&) {
    return problem(503, "The archive cannot be read just now",
                   "The archive's database cannot be reached or read at the moment. Try again in a little while.");
  }
}

}  // namespace zorlog

namespace zorlog {

WebResponse ArchiveSite::page(const WebRequest& request) {
  const WebRoute route = routeOf(request.target);
  switch (route.page) {
    case WebPage::STYLE: return {200, "text/css; charset=utf-8", SITE_STYLE, {}, false};
    case WebPage::SCRIPT: return {200, "text/javascript; charset=utf-8", SITE_SCRIPT, {}, false};
    case WebPage::NOT_FOUND: return notFound("There is no such page.");
    case WebPage::STARS: case WebPage::OBSERVERS: case WebPage::API_STARS: return lists(route);
    case WebPage::OBSERVER: return observer(route);
    // The rest are the pages of one star, its downloads and JSON included; star() tells them apart
    // after reading the lines.
    default: return star(route);
  }
}

WebResponse ArchiveSite::lists(const WebRoute& route) {
  // True for the JSON list too, which holds all stars and takes no notice of ?name=.
  const bool stars = route.page != WebPage::OBSERVERS;
  std::vector<ArchiveSummary> rows;
  pool_.withStore([&](ArchiveStore& store) { rows = stars ? store.stars() : store.observers(); });
  if (route.page == WebPage::API_STARS) return {200, "application/json", jsonOfStars(rows), {}, false};
  const auto filter = route.query.find("name");
  const std::string name = filter == route.query.end() ? "" : filter->second;
  // A filter that does not fit code page 437 is compared as its UTF-8 bytes instead of being
  // refused; the field shows it as typed either way.
  const std::optional<std::string> key = fileName(name);
  const std::string title = stars ? "Stars" : "Observers";
  return htmlPage(200, title,
                  "<h1>" + title + "</h1>\n<form id=\"filter\" method=\"get\" action=\"" + (stars ? "/" : "/observers") +
                      "\">\n<label>Name <input id=\"name\" name=\"name\" value=\"" + html(name) +
                      "\" autocomplete=\"off\"></label>\n<button type=\"submit\">Filter</button>\n</form>\n" +
                      summaryTable(filtered(rows, key.value_or(name)), stars));
}

WebResponse ArchiveSite::observer(const WebRoute& route) {
  const std::optional<std::string> code = fileName(route.name);
  if (!code) return notFound("No observer of the archive has that code.");
  ArchiveQuery query;
  // The empty key asks for the lines whose observer column is blank, which the pages show as "-".
  query.observerKey = *code == BLANK_OBSERVER_CODE ? std::string() : archiveKey(*code);
  StarLines lines;
  pool_.withStore([&](ArchiveStore& store) { lines = linesOf(store, query); });
  if (lines.fields.empty()) return notFound("No observer of the archive has that code.");
  const std::string shown = observerShown(lines.fields.front().observer);
  return htmlPage(200, "Observer " + htmlOfFile(shown), observerBody(shown, lines));
}

WebResponse ArchiveSite::star(const WebRoute& route) {
  const std::optional<std::string> name = fileName(route.name);
  if (!name) return notFound("No star of the archive has that name.");
  ArchiveQuery query;
  query.starKey = archiveKey(*name);
  StarLines all;
  pool_.withStore([&](ArchiveStore& store) { all = linesOf(store, query); });
  if (all.fields.empty()) return notFound("No star of the archive has that name.");
  // The name as the first line found spells it, so /star/ss%20CYG is headed "SS Cyg". It refers
  // into "all", which must stay unchanged while the name is in use.
  const std::string& star = all.fields.front().star;
  const StarView view = starViewOf(route.query);
  const StarLines shown = within(all, view.range);
  switch (route.page) {
    // The lines and the CSV leave ?from= and ?to= aside and hold all the star's lines.
    case WebPage::STAR_LINES: return download("text/plain; charset=IBM437", lineBytes(all), star + ".txt");
    case WebPage::STAR_CSV: return download("text/csv; charset=utf-8", csvOf(all), star + ".csv");
    case WebPage::API_STAR: return {200, "application/json", jsonOfStar(view.fault.empty() ? shown : all), {}, false};
    case WebPage::STAR_AAVSO: return aavso(all, route);
    default: break;
  }
  WebResponse r = htmlPage(200, htmlOfFile(star), starBody(all, view.fault.empty() ? shown : all, view, route.query, codes_));
  // A date that does not read still gets a full page, with the whole curve and the fault in words;
  // the status is what marks the request as wrong.
  if (!view.fault.empty()) r.status = 400;
  return r;
}

WebResponse ArchiveSite::aavso(const StarLines& all, const WebRoute& route) {
  const auto asked = route.query.find("observer");
  const std::optional<std::string> observer = asked == route.query.end() ? std::nullopt : fileName(asked->second);
  // A code found here also proves that obscodes and the disk are set, because the constructor
  // fills codes_ after checking both. The dereferences below rest on that.
  if (!observer || !codes_.contains(upperCased(*observer)))
    return notFound("There is no AAVSO code for that observer (the server's --obscodes).");
  ToolEnvironment environment = settings_.environment;
  // Goes with the observer's code, which is handed over in UTF-8 below. The lines reach the report
  // as its standard input, named "-", hence no terminal.
  environment.text = LocaleText();
  environment.standardInputIsTerminal = false;
  TextInputStream input(lineBytes(all));
  std::ostringstream out, messages;
  int status = REPORT_NOT_WRITTEN;
  {
    // Held for the run alone: the block ends before the response is built, so the next report need
    // not wait for that.
    std::lock_guard<std::mutex> lock(reporting_);
    status = runAavsoReport({"--obscodes", *settings_.obscodes, "--observer", cp437TextUtf8(*observer), "-"},
                            settings_.version, *settings_.disk, out, messages, &input, environment);
  }
  // Any other status counts as a report as long as there is text. The messages are escaped here
  // because problem() inserts its text raw.
  if (status == REPORT_NOT_WRITTEN || out.str().empty())
    return problem(500, "No report", "zorlog-aavso made no report: " + html(messages.str()));
  return download("text/plain; charset=us-ascii", out.str(),
                  all.fields.front().star + "-" + *observer + ".txt");
}

}  // namespace zorlog
