// The situation page's server on libmicrohttpd: one thread per connection, bounded in number
// and in the memory each request may take; a publisher thread of its own turns snapshots into
// documents and events.
#include "web/web_server.h"

#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "host/png.h"
#include "web/web_files.h"

namespace zeko {

namespace {

// What a request may take, its line and headers together: past it the connection is refused.
constexpr std::size_t REQUEST_MEMORY = 32 * 1024;
// An event stream with nothing to say still writes a heartbeat every 10 seconds, so a quiet one
// stays inside this limit; keep STREAM_HEARTBEAT well below it.
constexpr unsigned IDLE_SECONDS = 30;
// A stream that has had nothing to say for this long says so, which shows a gone page.
constexpr std::chrono::seconds STREAM_HEARTBEAT{10};
// The bytes of events one stream may hold back.
constexpr std::size_t STREAM_BYTES = 4 << 20;
// The publisher takes what the station handed over in batches this far apart at most.
constexpr std::chrono::milliseconds HEARD_BATCH_WAIT{20};
// The lines heard that go to the pages, at most, a second: far more than a radio channel
// carries; past it (a replay at full speed) lines are left out of the stream, and the situation
// still shows what they did.
constexpr double HEARD_EVENTS_PER_SECOND = 500;

// With default-src 'none', a kind of content not listed here does not load at all. Inline scripts
// and styles are refused too, since only 'self' is named for them.
constexpr const char* CSP =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; "
    "connect-src 'self'; font-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";
constexpr const char* TOKEN_COOKIE = "zeko_token";

// Wraps a text once so that many streams and replies can hold the same bytes; const, because
// several threads read them without a lock.
std::shared_ptr<const std::string> shared(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// The blank line ends the event, so `data` must hold no line break of its own: it would cut the
// event short.
std::string eventText(std::string_view name, const std::string& data) {
  return "event: " + std::string(name) + "\ndata: " + data + "\n\n";
}

// Looks at every byte even after a difference, so the time taken does not tell how much of the
// token matched. A missing argument or cookie arrives as null and never matches.
bool sameToken(const std::string& a, const char* b) {
  if (!b || a.size() != std::strlen(b)) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

// The size is checked before anything is read, so a file over the limit costs no memory. A path
// whose size cannot be told gives nullopt as well.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::uintmax_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > limit) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // The file is tested, not `text`: inserting an empty file sets the fail bit of `text`, yet an
  // empty file is a good result.
  if (!file) return std::nullopt;
  return text.str();
}

}  // namespace

// One open page's events. The publisher's thread pushes and the connection's own thread reads,
// both under `mutex`; the events themselves are shared between streams, never copied into the
// queue.
struct WebServer::Stream {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::shared_ptr<const std::string>> queue;
  std::size_t queuedBytes = 0;
  // The event being sent, already out of the queue. Since push() clears only the queue, a page
  // that falls behind still gets this one whole.
  std::shared_ptr<const std::string> current;
  std::size_t offset = 0;
  bool behind = false;
  bool closed = false;

  void push(const std::shared_ptr<const std::string>& event) {
    {
      const std::lock_guard lock(mutex);
      if (closed) return;
      // A page that does not read keeps no more than this: it drops what waits and is told.
      if (queue.size() >= STREAM_QUEUE || queuedBytes + event->size() > STREAM_BYTES) {
        // With 64 events waiting, the next one drops all 64 and then waits alone, behind the
        // "behind" notice. An event larger than STREAM_BYTES is queued the same way, so one event
        // may exceed the limit.
        queue.clear();
        queuedBytes = 0;
        behind = true;
      }
      queue.push_back(event);
      queuedBytes += event->size();
    }
    ready.notify_one();
  }

  void close() {
    {
      const std::lock_guard lock(mutex);
      closed = true;
    }
    ready.notify_all();
  }

  // Up to `max` bytes of the stream, waiting for an event; -1 once it is closed.
  ssize_t read(char* buffer, std::size_t max) {
    std::unique_lock lock(mutex);
    if (!current) {
      // Only a read with no event under way waits. An event queued earlier satisfies the condition
      // at once; a timeout falls through to the heartbeat.
      ready.wait_for(lock, STREAM_HEARTBEAT, [&] { return closed || behind || !queue.empty(); });
      // Closing wins over what is still queued, which is dropped. An event already begun is
      // finished first, because this is reached only without a `current`.
      if (closed) return MHD_CONTENT_READER_END_OF_STREAM;
      if (behind) {
        // Only the flag is cleared: the events queued since the drop stay and follow the notice.
        behind = false;
        static const auto BEHIND = shared(eventText("behind", "{}"));
        current = BEHIND;
      } else if (queue.empty()) {
        // A line that begins with a colon is a comment in an event stream: the page's script sees
        // no event, but bytes go out.
        static const auto HEARTBEAT = shared(": still here\n\n");
        current = HEARTBEAT;
      } else {
        current = std::move(queue.front());
        queue.pop_front();
        queuedBytes -= current->size();
      }
      offset = 0;
    }
    // An event may take several calls. With `max` at 262144, one of 300000 bytes goes out as
    // 262144 and then 37856, and only then is `current` released.
    const std::size_t n = std::min(max, current->size() - offset);
    std::memcpy(buffer, current->data() + offset, n);
    offset += n;
    if (offset == current->size()) current.reset();
    return static_cast<ssize_t>(n);
  }
};

// Starts out as a 404 without a body, so answer() can return it untouched wherever it finds
// nothing.
struct WebServer::Reply {
  unsigned status = MHD_HTTP_NOT_FOUND;
  std::string type = "text/plain; charset=utf-8";
  std::shared_ptr<const std::string> body;
  bool api = false;
};

namespace {

// Keeps the stream alive for as long as its response exists, whatever happens to the server's
// list.
struct StreamHolder {
  WebServer* server;
  std::shared_ptr<WebServer::Stream> stream;
};

// The position libmicrohttpd passes is ignored, as the stream keeps its own offset. The call may
// block for a whole heartbeat, which is acceptable only because each connection has its own
// thread.
ssize_t readStream(void* cls, std::uint64_t, char* buffer, std::size_t max) {
  return static_cast<StreamHolder*>(cls)->stream->read(buffer, max);
}

// Runs when libmicrohttpd is done with the response, and is the one place where the holder made in
// handleRequest is deleted.
void freeStream(void* cls) {
  auto* holder = static_cast<StreamHolder*>(cls);
  holder->server->closeStream(holder->stream);
  delete holder;
}

// "no-store" keeps API answers out of caches altogether; "no-cache" lets a browser keep the web
// files but makes it ask before using them again.
void addCommonHeaders(MHD_Response* response, bool api) {
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_SECURITY_POLICY, CSP);
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  MHD_add_response_header(response, "X-Frame-Options", "DENY");
  MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, api ? "no-store" : "no-cache");
}

MHD_Result queueEmpty(MHD_Connection* connection, unsigned status) {
  MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
  addCommonHeaders(response, true);
  if (status == MHD_HTTP_METHOD_NOT_ALLOWED)
    MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
  // Queuing takes a reference of its own, so the one held here is released right after, whether or
  // not queuing worked.
  const MHD_Result result = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return result;
}

std::string argument(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, name);
  return value ? value : "";
}

// Method and token are checked before the path is looked at, so a refused request opens no stream
// and reads no file.
MHD_Result handleRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                         const char*, const char*, std::size_t* uploadSize, void**) {
  auto* server = static_cast<WebServer*>(cls);
  if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 &&
      std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
    return queueEmpty(connection, MHD_HTTP_METHOD_NOT_ALLOWED);
  // A request that comes with a body is not one this server takes.
  if (*uploadSize != 0) return queueEmpty(connection, MHD_HTTP_CONTENT_TOO_LARGE);
  // Covers the web files and the event stream as well as the documents.
  if (!server->authorised(connection)) return queueEmpty(connection, MHD_HTTP_FORBIDDEN);
  const std::string path = url;
  MHD_Response* response = nullptr;
  unsigned status = MHD_HTTP_OK;
  bool api = true;
  if (path == "/api/events") {
    // The response owns the holder from here on, through freeStream. The stream is in the
    // broadcast list already, so events sent before the first read wait in its queue.
    auto* holder = new StreamHolder{server, server->openStream()};
    response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 256 * 1024, readStream, holder,
                                                 freeStream);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/event-stream");
  } else {
    const WebServer::Reply reply = server->answer(path, argument(connection, "call"));
    status = reply.status;
    api = reply.api;
    const std::string& body = reply.body ? *reply.body : std::string();
    // The bytes must be copied: `reply` and `body` end with this block, before the response is
    // sent.
    response = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                               MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.type.c_str());
  }
  addCommonHeaders(response, api);
  // A page opened with its token keeps it as a cookie for what it loads next.
  if (!server->token().empty() &&
      MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "token")) {
    // The value is the configured token, not the text of the argument. HttpOnly hides it from the
    // page's scripts, and SameSite=Strict keeps other sites' requests from carrying it.
    const std::string cookie =
        std::string(TOKEN_COOKIE) + "=" + server->token() + "; Path=/; HttpOnly; SameSite=Strict";
    MHD_add_response_header(response, MHD_HTTP_HEADER_SET_COOKIE, cookie.c_str());
  }
  const MHD_Result result = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return result;
}

}  // namespace

WebAddress parseWebAddress(const std::string& text) {
  WebAddress a;
  std::string port = text;
  if (text.starts_with('[')) {
    const std::size_t close = text.find("]:");
    if (close == std::string::npos) throw std::invalid_argument("no port after " + text);
    a.host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
    a.host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // An IPv6 address goes in brackets, or its last group would read as the port.
    if (a.host.find(':') != std::string::npos) a.host.clear();
  }
  // An empty host, as in ":80", is refused here. The length test comes before std::stoi, which
  // then sees 99999 at most and cannot overflow.
  if (a.host.empty() || port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      std::stoi(port) > 65535)
    throw std::invalid_argument("not [HOST:]PORT: " + text);
  a.port = std::stoi(port);
  return a;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  unsigned a = 0, b = 0, c = 0, d = 0;
  char extra = 0;
  return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) == 4 && a == 127 &&
         b < 256 && c < 256 && d < 256;
}

std::string makeAccessToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    // The padding keeps leading zeros, so 0x1f becomes "0000001f" and the token is always 32
    // digits long.
    std::snprintf(part, sizeof part, "%08x", device());
    token += part;
  }
  return token;
}

// Connections are served as soon as the daemon starts, before the publisher thread exists; until
// the first snapshot the situation answers 503. Of the addresses the host resolves to, only the
// first is used.
WebServer::WebServer(WebConfig config) : config_(std::move(config)) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(config_.address.port);
  if (getaddrinfo(config_.address.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error("the web page cannot listen at " + config_.address.host);
  const bool v6 = found->ai_family == AF_INET6;
  // The options are variadic, so each constant must have exactly the type libmicrohttpd reads:
  // unsigned for the connection limit and timeout, size_t for the memory limit. The IPv6 flag has
  // to match the family of the address given.
  daemon_ = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD |
                                 MHD_USE_POLL | (v6 ? MHD_USE_IPv6 : 0),
                             static_cast<std::uint16_t>(config_.address.port), nullptr, nullptr,
                             handleRequest, this, MHD_OPTION_SOCK_ADDR, found->ai_addr,
                             MHD_OPTION_CONNECTION_LIMIT, CONNECTION_LIMIT,
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, REQUEST_MEMORY,
                             MHD_OPTION_CONNECTION_TIMEOUT, IDLE_SECONDS, MHD_OPTION_END);
  freeaddrinfo(found);
  if (!daemon_)
    throw std::runtime_error("the web page cannot listen at " + config_.address.host + ":" + port);
  // Asks for the port really bound, which differs from the configured one when that is 0.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info ? info->port : config_.address.port;
  publisher_ = std::thread([this] { publisherLoop(); });
}

// The order matters. Joining the publisher ends all broadcasts; closing the streams wakes readers
// that could otherwise wait out a heartbeat; stopping the daemon then waits for the connections.
// Their closeStream() takes streamsMutex_, so it must be free by then.
WebServer::~WebServer() {
  {
    const std::lock_guard lock(inboxMutex_);
    stopping_ = true;
  }
  inboxReady_.notify_all();
  publisher_.join();
  {
    const std::lock_guard lock(streamsMutex_);
    for (const auto& stream : streams_) stream->close();
  }
  MHD_stop_daemon(daemon_);
}

// The name buffer is zeroed and its last byte withheld from gethostname, so even a truncated name
// is terminated.
std::string WebServer::pageAddress() const {
  std::string host = config_.address.host;
  // Listening on every address of the machine: other machines reach it by its name.
  char name[256] = {};
  if ((host == "0.0.0.0" || host == "::") && gethostname(name, sizeof name - 1) == 0 && name[0])
    host = name;
  std::string address = "http://" +
                        (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                        std::to_string(port_) + "/";
  if (!config_.token.empty()) address += "?token=" + config_.token;
  return address;
}

bool WebServer::authorised(MHD_Connection* connection) const {
  if (config_.token.empty()) return true;
  return sameToken(config_.token,
                   MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "token")) ||
         sameToken(config_.token,
                   MHD_lookup_connection_value(connection, MHD_COOKIE_KIND, TOKEN_COOKIE));
}

void WebServer::publish(Situation situation) {
  {
    const std::lock_guard lock(inboxMutex_);
    // A snapshot the publisher has not taken yet is replaced: only the newest counts.
    pendingSnapshot_ = std::make_unique<Situation>(std::move(situation));
  }
  inboxReady_.notify_one();
}

// A line is its clock reading, its length and its bytes, one after the other around the ring.
WebServer::HeardRing::HeardRing() : bytes_(std::make_unique<char[]>(INBOX_BYTES)) {}

// `at` is a running count that never wraps to the ring's size; only `start` does. With at = 262140
// and n = 16, 4 bytes fill the end of the ring and 12 go to its beginning.
void WebServer::HeardRing::put(std::size_t at, const void* from, std::size_t n) {
  const std::size_t start = at % INBOX_BYTES;
  const std::size_t first = std::min(n, INBOX_BYTES - start);
  std::memcpy(bytes_.get() + start, from, first);
  std::memcpy(bytes_.get(), static_cast<const char*>(from) + first, n - first);
}

void WebServer::HeardRing::get(std::size_t at, void* to, std::size_t n) const {
  const std::size_t start = at % INBOX_BYTES;
  const std::size_t first = std::min(n, INBOX_BYTES - start);
  std::memcpy(to, bytes_.get() + start, first);
  std::memcpy(static_cast<char*>(to) + first, bytes_.get(), n - first);
}

namespace {

// Copied in and out byte by byte, because a header may lie at any offset and even straddle the
// ring's end.
struct HeardHeader {
  double seconds;
  std::size_t size;
};

}  // namespace

// Only the station's thread may call this. A line beyond INBOX_LINE_BYTES is cut to that length.
void WebServer::HeardRing::push(double clockSeconds, const std::string& line) {
  const HeardHeader header{clockSeconds, std::min(line.size(), INBOX_LINE_BYTES)};
  const std::size_t head = head_.load(std::memory_order_relaxed);
  const std::size_t next = head + sizeof header + header.size;
  // The difference is the bytes in use once this line is in. With 262000 used, a 200-byte line and
  // its header no longer fit in 262144, and the line is dropped. The acquire ensures that the
  // reader has finished with the space about to be overwritten.
  if (next - tail_.load(std::memory_order_acquire) > INBOX_BYTES) return;
  put(head, &header, sizeof header);
  put(head + sizeof header, line.data(), header.size);
  // Stored last, with release, so that a reader who sees the new head also sees the bytes before
  // it.
  head_.store(next, std::memory_order_release);
}

bool WebServer::HeardRing::waiting() const {
  return head_.load(std::memory_order_acquire) != tail_.load(std::memory_order_relaxed);
}

// Appends to `lines` without clearing it. Lines pushed after `head` is read stay for the next
// call.
void WebServer::HeardRing::drain(std::vector<std::pair<double, std::string>>& lines) {
  std::size_t at = tail_.load(std::memory_order_relaxed);
  const std::size_t head = head_.load(std::memory_order_acquire);
  while (at != head) {
    HeardHeader header{};
    get(at, &header, sizeof header);
    std::string text(header.size, '\0');
    get(at + sizeof header, text.data(), header.size);
    lines.emplace_back(header.seconds, std::move(text));
    at += sizeof header + header.size;
  }
  // The space is given back in one step, after every line has been copied out.
  tail_.store(head, std::memory_order_release);
}

void WebServer::lineHeard(double clockSeconds, const std::string& line) {
  heardRing_.push(clockSeconds, line);
  // The publisher raises this flag with inboxMutex_ held. Taking the empty lock therefore waits
  // until it is really asleep, so the notification cannot fall between its last look and its
  // sleep.
  if (publisherIdle_.load()) {
    { const std::lock_guard lock(inboxMutex_); }
    inboxReady_.notify_one();
  }
}

std::shared_ptr<WebServer::Stream> WebServer::openStream() {
  auto stream = std::make_shared<Stream>();
  // The page learns at once that the stream is open, and fetches the situation.
  stream->push(shared(eventText("hello", "{}")));
  const std::lock_guard lock(streamsMutex_);
  streams_.push_back(stream);
  return stream;
}

// Closing wakes a reader still waiting; taking the stream off the list ends its broadcasts.
void WebServer::closeStream(const std::shared_ptr<Stream>& stream) {
  stream->close();
  const std::lock_guard lock(streamsMutex_);
  streams_.remove(stream);
}

// Pushing never waits for the network, so a slow page does not hold up the others.
void WebServer::broadcast(const std::shared_ptr<const std::string>& event) {
  const std::lock_guard lock(streamsMutex_);
  for (const auto& stream : streams_) stream->push(event);
}

// The one thread that writes the documents and broadcasts. Each round takes what waits, sends the
// lines, then builds the snapshot's documents, which thus include those lines.
void WebServer::publisherLoop() {
  long long heardSerial = 0;
  std::vector<std::pair<double, std::string>> lines;
  double allowance = HEARD_EVENTS_PER_SECOND;
  auto allowedAt = std::chrono::steady_clock::now();
  for (;;) {
    std::unique_ptr<Situation> snapshot;
    {
      std::unique_lock lock(inboxMutex_);
      const auto ready = [&] { return stopping_ || pendingSnapshot_ || heardRing_.waiting(); };
      if (!ready()) {
        publisherIdle_.store(true);
        inboxReady_.wait(lock, ready);
        publisherIdle_.store(false);
      }
      if (stopping_) return;
      // Leaves pendingSnapshot_ null, so the same snapshot is not taken twice. The documents are
      // built after the lock is released, so publish() does not wait for them.
      snapshot = std::move(pendingSnapshot_);
    }
    lines.clear();
    heardRing_.drain(lines);
    // The lines of a batch go to each page as one piece.
    std::string events;
    const auto now = std::chrono::steady_clock::now();
    // The allowance refills with time, up to one second's worth: from 0, a round 20 ms later may
    // send 10 lines.
    allowance = std::min(HEARD_EVENTS_PER_SECOND,
                         allowance + HEARD_EVENTS_PER_SECOND *
                                         std::chrono::duration<double>(now - allowedAt).count());
    allowedAt = now;
    for (auto& [seconds, text] : lines) {
      // The serial rises even for a line left out below, so the numbers show a gap there.
      HeardLine h{++heardSerial, seconds, std::move(text)};
      if (allowance < 1) continue;
      allowance -= 1;
      events += eventText("heard", dumpJson(heardJson(h)));
      const std::lock_guard lock(docsMutex_);
      if (heard_.size() == HEARD_KEPT) heard_.pop_front();
      heard_.push_back(std::move(h));
    }
    if (!events.empty()) broadcast(shared(std::move(events)));
    if (snapshot) takeSnapshot(std::move(*snapshot));
    // Lines come in bursts: the next batch is taken a moment later, so that the station's lines
    // are not reached for (nor the station woken) one by one on a busy channel.
    std::unique_lock lock(inboxMutex_);
    // Only stopping cuts this pause short; a new snapshot or line waits for it to end.
    inboxReady_.wait_for(lock, HEARD_BATCH_WAIT, [&] { return stopping_; });
  }
}

// All documents change under one lock, so a request never meets a half-replaced set. Maps and
// picture are costly to no purpose when unchanged, and are rebuilt only when they differ from the
// last snapshot's.
void WebServer::takeSnapshot(Situation situation) {
  auto now = std::make_shared<const Situation>(std::move(situation));
  std::shared_ptr<const std::string> json;
  {
    const std::lock_guard lock(docsMutex_);
    const bool newScreen = !situation_ || situation_->screen != now->screen;
    const bool newMaps = !situation_ || situation_->maps != now->maps;
    ++serial_;
    history_.take(serial_, *now);
    json = situationJson_ = shared(dumpJson(situationJson(serial_, *now, history_, heard_)));
    stationsJson_ = shared(dumpJson(stationsGeoJson(*now)));
    tracksJson_ = shared(dumpJson(tracksGeoJson(*now)));
    if (newMaps)
      mapsJson_ = shared(dumpJson(now->maps ? mapsGeoJson(*now->maps) : mapsGeoJson({})));
    // A snapshot without a screen leaves the previous picture in place.
    if (newScreen && !now->screen.empty())
      screenPng_ = shared(pngBytes(now->screen.data(), now->screenWidth, now->screenHeight));
    situation_ = now;
  }
  // Sent after docsMutex_ is released, so that lock and streamsMutex_ are never held together.
  broadcast(shared(eventText("situation", *json)));
}

WebServer::Reply WebServer::answer(const std::string& path, const std::string& call) {
  Reply r;
  r.api = path.starts_with("/api/");
  if (r.api) {
    // Held to the return, because the beacon log and station history are built from history_ on
    // the spot, while the publisher may want to change it.
    const std::lock_guard lock(docsMutex_);
    constexpr const char* JSON = "application/json";
    constexpr const char* GEOJSON = "application/geo+json";
    const auto document = [&](const std::shared_ptr<const std::string>& doc, const char* type) {
      if (!doc) return;
      r.status = MHD_HTTP_OK;
      r.type = type;
      // Shares the document, so the reply stays whole if a new snapshot replaces it before it is
      // sent.
      r.body = doc;
    };
    if (path == "/api/situation") document(situationJson_, JSON);
    if (path == "/api/stations.geojson") document(stationsJson_, GEOJSON);
    if (path == "/api/tracks.geojson") document(tracksJson_, GEOJSON);
    if (path == "/api/maps.geojson") document(mapsJson_, GEOJSON);
    if (path == "/api/screen.png") document(screenPng_, "image/png");
    if (path == "/api/beacon-log") document(shared(dumpJson(beaconLogJson(history_))), JSON);
    if (path == "/api/station")
      document(shared(dumpJson(stationHistoryJson(call, history_))), JSON);
    // Before the first snapshot there is nothing yet: the page asks again.
    if (!r.body) r.status = MHD_HTTP_SERVICE_UNAVAILABLE;
    return r;
  }
  const std::optional<std::filesystem::path> file = webFile(config_.folder, path);
  if (!file) return r;
  // Read anew for each request. A file that is missing or over FILE_LIMIT leaves the 404 in place.
  std::optional<std::string> contents = readSmallFile(*file, FILE_LIMIT);
  if (!contents) return r;
  r.status = MHD_HTTP_OK;
  r.type = mediaType(*file);
  r.body = shared(std::move(*contents));
  return r;
}

}  // namespace zeko
