// The situation page's server: serves the web folder, the situation's JSON and GeoJSON, the
// operator's screen as a picture and an event stream, read-only. The station hands it
// snapshots and heard lines without waiting; its own threads turn them into documents and
// events. Each event stream has a bounded queue: a page that stops reading drops behind, is
// told so, and fetches the whole situation again when it reads once more.
#pragma once

#include <atomic>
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
  static constexpr std::size_t INBOX_BYTES = 256 * 1024;
  static constexpr std::size_t INBOX_LINE_BYTES = 1024;
  static constexpr std::uintmax_t FILE_LIMIT = 8 << 20;

  // Listens at once; raises std::runtime_error when it cannot.
  explicit WebServer(WebConfig config);
  ~WebServer() override;
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  void publish(Situation situation) override;
  void lineHeard(double clockSeconds, const std::string& line) override;

  int port() const { return port_; }
  // The access token asked for; empty when none is.
  const std::string& token() const { return config_.token; }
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
  // The lines heard on their way from the station to the publisher: a ring of bytes with one
  // writer (the station) and one reader (the publisher) that takes no lock and no memory from
  // the heap, written in order so that a busy channel costs the station next to nothing. A full
  // ring drops the line; the pages still get the situation.
  class HeardRing {
   public:
    HeardRing();
    void push(double clockSeconds, const std::string& line);
    bool waiting() const;
    void drain(std::vector<std::pair<double, std::string>>& lines);

   private:
    void put(std::size_t at, const void* from, std::size_t n);
    void get(std::size_t at, void* to, std::size_t n) const;
    std::unique_ptr<char[]> bytes_;
    // Each on a cache line of its own: the station writes one, the publisher the other.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
  };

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
  HeardRing heardRing_;
  // The publisher sleeps until woken; a line heard wakes it only when it sleeps (between
  // batches it looks for lines by itself).
  std::atomic<bool> publisherIdle_{false};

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
