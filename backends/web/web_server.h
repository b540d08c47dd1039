// The situation page's server: serves the web folder, the situation's JSON and GeoJSON, the
// operator's screen as a picture and an event stream, read-only. The station hands it
// snapshots and heard lines without waiting; its own threads turn them into documents and
// events. Each event stream has a bounded queue: a page that stops reading drops behind, is
// told so, and fetches the whole situation again when it reads once more.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/situation.h"
#include "web/situation_json.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace zeko {

struct WebAddress {
  std::string host = "127.0.0.1";
  int port = 0;
};

// "[HOST:]PORT", "[V6HOST]:PORT"; raises std::invalid_argument on anything else.
WebAddress parseWebAddress(const std::string& text);
// Whether a host names only this machine (127.0.0.0/8, ::1, localhost).
bool isLoopbackHost(const std::string& host);
// A fresh random access token (128 bits, as hexadecimal).
std::string makeAccessToken();

struct WebConfig {
  WebAddress address;
  std::filesystem::path folder;  // the installed web folder
  std::string token;             // empty: none asked for
};

class WebServer : public SituationSink {
 public:
  // Limits: connections at once, events waiting per stream, heard lines kept for a new page.
  static constexpr unsigned CONNECTION_LIMIT = 256;
  static constexpr std::size_t STREAM_QUEUE = 64;
  static constexpr std::size_t HEARD_KEPT = 100;
  static constexpr std::size_t INBOX_LINES = 4096;
  static constexpr std::uintmax_t FILE_LIMIT = 8 << 20;

  // Listens at once; raises std::runtime_error when it cannot.
  explicit WebServer(WebConfig config);
  ~WebServer() override;
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  void publish(Situation situation) override;
  void lineHeard(double clockSeconds, const std::string& line) override;

  int port() const { return port_; }
  // The address to open, with the token when one is asked for.
  std::string pageAddress() const;

  struct Stream;
  struct Reply;
  // A GET of `path` (the station page's `call` argument beside it), once authorised.
  Reply answer(const std::string& path, const std::string& call);
  bool authorised(MHD_Connection* connection) const;
  std::shared_ptr<Stream> openStream();
  void closeStream(const std::shared_ptr<Stream>& stream);

 private:
  void publisherLoop();
  void broadcast(const std::shared_ptr<const std::string>& event);
  void takeSnapshot(Situation situation);

  WebConfig config_;
  int port_ = 0;
  MHD_Daemon* daemon_ = nullptr;

  // What the station handed over, waiting for the publisher thread.
  std::mutex inboxMutex_;
  std::condition_variable inboxReady_;
  bool stopping_ = false;
  std::unique_ptr<Situation> pendingSnapshot_;
  std::deque<std::pair<double, std::string>> pendingLines_;

  // The documents of the last snapshot, read by the connections' threads.
  mutable std::mutex docsMutex_;
  long long serial_ = 0;
  std::shared_ptr<const Situation> situation_;
  std::shared_ptr<const std::string> situationJson_;
  std::shared_ptr<const std::string> stationsJson_;
  std::shared_ptr<const std::string> tracksJson_;
  std::shared_ptr<const std::string> mapsJson_;
  std::shared_ptr<const std::string> screenPng_;
  SessionHistory history_;
  std::deque<HeardLine> heard_;

  std::mutex streamsMutex_;
  std::list<std::shared_ptr<Stream>> streams_;

  std::thread publisher_;
};

}  // namespace zeko
