// The archive's web pages, read-only: what each request is answered with, apart from the
// HTTP server that carries it (web_server.h), so that the tests ask it in-process.
//
//   /                      the stars (filter ?name=, sortable in the browser)
//   /star/NAME             its light curve (?from=&to= the tools' dates, ?observer= one
//                          to highlight), its latest observations, the downloads
//   /star/NAME/lines       the stored lines byte for byte (code page 437, CR LF)
//   /star/NAME/lines.csv   lines --format csv
//   /star/NAME/aavso?observer=CODE   zorlog-aavso's report of the observer's lines
//   /observers, /observer/CODE
//   /api/stars, /api/star/NAME       JSON in UTF-8
//
// A name in a path is percent-decoded, read as UTF-8 and turned into code page 437 as the
// command line's names are; one that is no star (observer) of the archive is not found.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/web/store_pool.h"
#include "archive/web/web_request.h"
#include "platform/disk.h"
#include "tools/tool_run.h"

namespace zorlog {

struct WebResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  // Further headers: Allow, Content-Disposition.
  std::vector<std::pair<std::string, std::string>> headers;
  bool closeConnection = false;  // a request whose body was not read
};

// What arrived, as the server read it.
struct WebRequest {
  std::string method;
  std::string target;         // as sent: "/star/SS%20Cyg?from=2459000"
  size_t headBytes = 0;       // of the request line and the headers
  bool hasBody = false;       // a Content-Length above 0 or a Transfer-Encoding
};

inline constexpr size_t MOST_HEAD_BYTES = 16 * 1024;
inline constexpr size_t LATEST_SHOWN = 50;

// A star's shown lines, each with its fields (archive_site.cpp).
struct StarLines;

struct SiteSettings {
  std::string version;                 // the program's, which zorlog-aavso's reports name
  std::optional<std::string> obscodes; // --obscodes FILE
  Disk* disk = nullptr;                // where zorlog-aavso's files are read (the catalogue)
  ToolEnvironment environment;         // ZORLOG_DIR, for zorlog-aavso's catalogue
};

class ArchiveSite {
 public:
  // Reads the codes of --obscodes at once: a file that cannot be read or is not
  // GROUPCODE=AAVSOCODE lines is a std::runtime_error that says why.
  ArchiveSite(StorePool& pool, SiteSettings settings);

  WebResponse answer(const WebRequest& request);

 private:
  WebResponse page(const WebRequest& request);
  WebResponse lists(const WebRoute& route);
  WebResponse observer(const WebRoute& route);
  WebResponse star(const WebRoute& route);
  WebResponse aavso(const StarLines& all, const WebRoute& route);

  StorePool& pool_;
  SiteSettings settings_;
  std::map<std::string, std::string> codes_;  // group code in capitals -> AAVSO code
  std::mutex reporting_;                       // one zorlog-aavso report at a time
};

// The headers of every answer.
inline constexpr const char* CONTENT_SECURITY_POLICY = "default-src 'self'; style-src 'self' 'unsafe-inline'";

}  // namespace zorlog
