#include "archive/web/web_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <stdexcept>
#include <thread>

#include "platform/termination.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-archive";
// Connections that wait to be taken (the library listens with a queue of 5, which a few
// idle connections fill, so that every other one waits for the kernel's next try).
constexpr int WAITING_CONNECTIONS = 4096;

// The library's server, with its listening socket's queue made longer once it listens.
class ArchiveHttpServer : public httplib::Server {
 public:
  bool lengthenQueue() { return ::listen(svr_sock_, WAITING_CONNECTIONS) == 0; }
};

// The bytes of the request line and the headers as they came.
size_t headBytesOf(const httplib::Request& request) {
  size_t bytes = request.method.size() + 1 + request.target.size() + 1 + request.version.size() + 2 + 2;
  for (const auto& [name, value] : request.headers) bytes += name.size() + 2 + value.size() + 2;
  return bytes;
}

bool hasBody(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding")) return true;
  const std::string length = request.get_header_value("Content-Length");
  return !length.empty() && length.find_first_not_of('0') != std::string::npos;
}

void answerWith(const WebResponse& answer, httplib::Response& response) {
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  if (answer.closeConnection) response.set_header("Connection", "close");
  response.set_content(answer.body, answer.contentType);
}

// The page of an error the library answers itself (a request it cannot read, a request
// line too long).
std::string errorPage(int status) {
  const char* what = status == 414   ? "URI Too Long"
                     : status == 413 ? "Content Too Large"
                     : status == 431 ? "Request Header Fields Too Large"
                     : status >= 500 ? "Server Error"
                                     : "Bad Request";
  const std::string title = std::to_string(status) + " " + what;
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
         "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p><a href=\"/\">The stars of the archive</a></p>\n"
         "</body>\n</html>\n";
}

void setUp(httplib::Server& server, ArchiveSite& site) {
  server.new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
  server.set_read_timeout(CLIENT_TIMEOUT_SECONDS, 0);
  server.set_write_timeout(CLIENT_TIMEOUT_SECONDS, 0);
  server.set_keep_alive_timeout(KEPT_ALIVE_SECONDS);
  server.set_keep_alive_max_count(REQUESTS_PER_CONNECTION);
  server.set_payload_max_length(0);
  // The headers and the body go out as two writes: without this the second waits for the
  // client's delayed acknowledgement of the first (40 ms an answer).
  server.set_tcp_nodelay(true);
  server.set_default_headers({{"Content-Security-Policy", CONTENT_SECURITY_POLICY},
                              {"X-Content-Type-Options", "nosniff"},
                              {"Referrer-Policy", "no-referrer"}});
  server.set_socket_options([](socket_t socket) {
    httplib::default_socket_options(socket);
    // A connection that sends nothing does not take a thread of the pool.
    const int seconds = CLIENT_TIMEOUT_SECONDS;
    setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &seconds, sizeof seconds);
  });
  // Every request is answered here, before the library's own routing (and before it would
  // read a body).
  server.set_pre_routing_handler([&site](const httplib::Request& request, httplib::Response& response) {
    answerWith(site.answer({request.method, request.target, headBytesOf(request), hasBody(request)}), response);
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    response.set_header("Connection", "close");
    response.set_content(errorPage(response.status), "text/html; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  }));
}

}  // namespace

int serveArchive(const ArchiveServing& serving, SiteSettings settings, std::ostream& out, std::ostream& messages) {
  StorePool pool(serving.database);
  std::unique_ptr<ArchiveSite> site;
  try {
    site = std::make_unique<ArchiveSite>(pool, std::move(settings));
  } catch (const std::runtime_error& e) {
    messages << PROGRAM << ": serve: " << e.what() << '\n';
    return ARCHIVE_UNUSABLE;
  }
  ArchiveHttpServer server;
  setUp(server, *site);
  ListenAddress address = serving.listen;
  const int port = address.port == 0 ? server.bind_to_any_port(address.host)
                                     : (server.bind_to_port(address.host, address.port) ? address.port : -1);
  if (port < 0) {
    messages << PROGRAM << ": serve: cannot listen on " << address.text() << '\n';
    return ARCHIVE_UNUSABLE;
  }
  address.port = port;
  server.lengthenQueue();
  if (!address.loopback())
    messages << PROGRAM << ": serve: listening on " << address.text()
             << ", which other machines can reach: the archive is readable by everyone who can\n"
             << std::flush;
  // The signals reach this thread alone: the server's threads start with them held back.
  installTerminationHandlers();
  SignalGate gate;
  int ended[2];
  if (pipe(ended) != 0) throw std::runtime_error("serve: no pipe");
  std::thread listening([&] {
    server.listen_after_bind();
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(ended[1], &byte, 1);
  });
  out << "Serving http://" << address.text() << "/\n" << std::flush;
  while (gate.wait(ended[0], -1) == WaitResult::INTERRUPTED && pendingTermination() == 0) {
  }
  const bool signalled = pendingTermination() != 0;
  server.stop();
  listening.join();
  close(ended[0]);
  close(ended[1]);
  if (!signalled) messages << PROGRAM << ": serve: the server stopped\n";
  return signalled ? ARCHIVE_DONE : ARCHIVE_UNUSABLE;
}

}  // namespace zorlog
