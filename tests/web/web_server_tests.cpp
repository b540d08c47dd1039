// The situation page's server on loopback: only the web folder's files, bounded requests, the
// token, and event streams that a page which stops reading cannot hold up.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "web/web_server.h"

namespace zeko {
namespace {

namespace fs = std::filesystem;

// Runs a real WebServer on a loopback port and talks to it over plain sockets, so that requests
// arrive byte for byte as written. connectTo() opens the socket, talk() sends and collects, and
// get() wraps a path in a complete request. The fixture lays out a web folder with a secret beside
// it, and start() serves it. Tests of live data push snapshots and heard lines in through
// publish() and lineHeard(), then read them back as a page would.
int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // After five silent seconds recv fails, so a server that neither answers nor closes cannot hang
  // the tests.
  timeval t{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "connect";
  return fd;
}

// Sends the request as it stands (no normalising of its path) and gives what came back until
// the server closed the connection or `until` appeared.
std::string talk(int port, const std::string& request, const std::string& until = "") {
  const int fd = connectTo(port);
  (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[65536];
  for (;;) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    // Zero is the server closing, a negative count an error or the timeout; either way what came
    // so far is returned.
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
    // The whole reply is searched, since the marker may be split between two reads.
    if (!until.empty() && reply.find(until) != std::string::npos) break;
  }
  close(fd);
  return reply;
}

// Connection: close matters because talk() reads until the server closes; a connection kept open
// would cost the full timeout. Each extra header must bring its own CR LF, as the last one added
// here ends the header block.
std::string get(int port, const std::string& path, const std::string& headers = "") {
  return talk(port,
              "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers + "\r\n");
}

// Without a CR LF the whole reply is returned, so an empty reply gives an empty status.
std::string statusOf(const std::string& reply) {
  return reply.substr(0, reply.find("\r\n"));
}

class WebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("zeko-web-server-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "web" / "lib");
    std::ofstream(base / "web" / "index.html") << "<p>page</p>";
    std::ofstream(base / "secret.txt") << "secret";
    fs::create_symlink(base / "secret.txt", base / "web" / "lib" / "out");
  }
  void TearDown() override { fs::remove_all(base); }

  // Port 0 lets the system pick a free port, which the tests read back with port(). The caller
  // owns the server; held in a test's local variable, it is gone before TearDown removes the
  // folder.
  std::unique_ptr<WebServer> start(const std::string& token = "") {
    WebConfig config;
    config.address = {"127.0.0.1", 0};
    config.folder = base / "web";
    config.token = token;
    return std::make_unique<WebServer>(config);
  }

  // The bulk pads one field, to make a snapshot of about any size wanted.
  static Situation situation(const std::string& call, std::size_t bulk = 0) {
    Situation s;
    s.myCall = "N0ZEK";
    SituationStation st;
    st.call = call;
    st.positsLine = call + std::string(bulk, 'x');
    s.stations.push_back(st);
    return s;
  }

  fs::path base;
};

TEST_F(WebServerTest, ServesOnlyTheWebFolderWithItsPolicy) {
  const auto server = start();
  const std::string page = get(server->port(), "/");
  EXPECT_EQ(statusOf(page), "HTTP/1.1 200 OK");
  EXPECT_NE(page.find("<p>page</p>"), std::string::npos);
  EXPECT_NE(page.find("script-src 'self'"), std::string::npos);
  EXPECT_EQ(page.find("unsafe-inline"), std::string::npos);
  // Without a token asked for, none given is echoed into a cookie.
  EXPECT_EQ(get(server->port(), "/?token=abc%0d%0aX-Evil:%201").find("Set-Cookie"),
            std::string::npos);
  // %2e is a dot and %2f a slash, so the path must be checked after decoding. /lib/out has no dot
  // parts but is a link to the secret.
  for (const char* path :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/lib/..%2f..%2fsecret.txt",
        "/lib%2f..%2f..%2fsecret.txt", "/lib/out", "/..\\secret.txt"}) {
    const std::string reply = get(server->port(), path);
    // This also fails if an error page repeats the requested path, as most of these contain the
    // word.
    EXPECT_EQ(reply.find("secret"), std::string::npos) << path;
    EXPECT_NE(statusOf(reply).find(" 40"), std::string::npos) << path << ": " << statusOf(reply);
  }
  EXPECT_EQ(statusOf(talk(server->port(),
                          "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: "
                          "3\r\nConnection: close\r\n\r\nabc")),
            "HTTP/1.1 405 Method Not Allowed");
  // Before the station's first snapshot the documents are not there yet.
  EXPECT_EQ(statusOf(get(server->port(), "/api/situation")), "HTTP/1.1 503 Service Unavailable");
}

TEST_F(WebServerTest, RequestsAreBounded) {
  const auto server = start();
  // The 2000 lines are 54 to 57 bytes each, about 113,000 bytes of headers in all.
  std::string many;
  for (int i = 0; i < 2000; ++i)
    many += "X-Filler-" + std::to_string(i) + ": " + std::string(40, 'a') + "\r\n";
  const std::string reply = get(server->port(), "/", many);
  EXPECT_EQ(reply.find("<p>page</p>"), std::string::npos);
  const std::string longPath = get(server->port(), "/" + std::string(100000, 'a'));
  // Either an error status or a closed connection will do, as long as the request does not
  // succeed.
  EXPECT_EQ(longPath.find(" 200 "), std::string::npos);
  // The server still answers the next one.
  EXPECT_EQ(statusOf(get(server->port(), "/")), "HTTP/1.1 200 OK");
}

TEST_F(WebServerTest, WithATokenNothingIsAnsweredWithoutIt) {
  const auto server = start("0123456789abcdef0123456789abcdef");
  // Published first, so that there is a snapshot to withhold and a 403 cannot be confused with the
  // 503 for having none.
  server->publish(situation("K1AAA"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The first token differs from the right one in its last character only; the second is empty.
  for (const char* path : {"/", "/index.html", "/api/situation", "/api/events",
                           "/?token=0123456789abcdef0123456789abcdee", "/?token="}) {
    const std::string reply = get(server->port(), path);
    EXPECT_EQ(statusOf(reply), "HTTP/1.1 403 Forbidden") << path;
    EXPECT_EQ(reply.find("K1AAA"), std::string::npos) << path;
  }
  const std::string opened =
      get(server->port(), "/api/situation?token=0123456789abcdef0123456789abcdef");
  EXPECT_EQ(statusOf(opened), "HTTP/1.1 200 OK");
  EXPECT_NE(opened.find("K1AAA"), std::string::npos);
  // The cookie carries the token on to later requests, which the next check makes without it in
  // the address.
  EXPECT_NE(
      opened.find("Set-Cookie: zeko_token=0123456789abcdef0123456789abcdef; Path=/; HttpOnly"),
      std::string::npos);
  EXPECT_EQ(statusOf(get(server->port(), "/api/situation",
                         "Cookie: zeko_token=0123456789abcdef0123456789abcdef\r\n")),
            "HTTP/1.1 200 OK");
}

TEST_F(WebServerTest, APageThatStopsReadingDropsBehindWithoutHoldingUpTheOthers) {
  const auto server = start();
  // A stream that never reads, with as small a receive buffer as the system gives.
  const int stuck = socket(AF_INET, SOCK_STREAM, 0);
  int small = 1;
  // Set before connecting, because the receive window is agreed as the connection opens.
  setsockopt(stuck, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(server->port()));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(stuck, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const std::string request = "GET /api/events HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_GT(send(stuck, request.data(), request.size(), MSG_NOSIGNAL), 0);
  // Gives the server time to open the stream, so that the snapshots below are meant for it too.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Far more than the stream holds back for it, each snapshot taken by the server.
  for (int i = 0; i < 40; ++i) {
    // The changing call makes each snapshot differ from the last. Together they carry 40 times
    // 400,000, or 16 million, characters of padding.
    server->publish(situation("K" + std::to_string(i), 400000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // Another page gets the lines heard at once.
  const auto start = std::chrono::steady_clock::now();
  // talk() blocks this thread, so the line comes from another one, late enough for the new stream
  // to be open.
  std::thread hear([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server->lineHeard(1, "K9NEW>ZEKO:hello");
  });
  const std::string other =
      talk(server->port(), "GET /api/events HTTP/1.1\r\nHost: x\r\n\r\n", "K9NEW");
  // Joined before any check, since the thread uses the server and destroying it unjoined would end
  // the program.
  hear.join();
  EXPECT_NE(other.find("K9NEW>ZEKO:hello"), std::string::npos);
  // Three seconds is below the five-second receive timeout, so a read that merely timed out cannot
  // pass.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The stuck page, once it reads, is told that it fell behind.
  timeval t{5, 0};
  setsockopt(stuck, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  std::string seen;
  char buffer[65536];
  // What was already on its way to the stuck page comes first, so the reading goes on until the
  // event appears, the stream closes or the timeout strikes.
  while (seen.find("event: behind") == std::string::npos) {
    const ssize_t n = recv(stuck, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_NE(seen.find("event: behind"), std::string::npos);
  close(stuck);
}

}  // namespace
}  // namespace zeko
