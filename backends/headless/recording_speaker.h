// The scripted run's speaker: logs every tone with the simulated time it starts. Tones play
// back to back, so a tone starts when the one before it ends or now, whichever is later; a tone
// that finds the queue full is dropped, as the window's speaker drops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "headless/simulated_clock.h"
#include "platform/speaker.h"

namespace zeko {

struct ToneRecord {
  std::int64_t startDay = 0;  // days since 1 January 1970
  double startSeconds = 0;    // seconds since midnight of that day
  double frequencyHz = 0;
  double ticks = 0;
};

// The log keeps the latest tones only, so a run of weeks stays the size of a short one.
constexpr std::size_t TONE_LOG_CAPACITY = 4096;

// The latest CAPACITY entries, oldest first, in a ring made once: a long run adds and drops
// entries without touching the heap.
template <typename Entry, std::size_t CAPACITY>
class LatestEntries {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    Iterator() = default;
    Iterator(const LatestEntries& entries, std::size_t i) : entries_(&entries), i_(i) {}
    const Entry& operator*() const { return (*entries_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const LatestEntries* entries_ = nullptr;
    std::size_t i_ = 0;
  };

  LatestEntries() : ring_(CAPACITY) {}
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Entry& operator[](std::size_t i) const { return ring_[(first_ + i) % CAPACITY]; }
  const Entry& front() const { return (*this)[0]; }
  const Entry& back() const { return (*this)[size_ - 1]; }
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, size_); }
  // A full ring drops its oldest entry.
  void push_back(const Entry& entry) {
    if (size_ == CAPACITY) pop_front();
    ring_[(first_ + size_) % CAPACITY] = entry;
    ++size_;
  }
  void pop_front() {
    first_ = (first_ + 1) % CAPACITY;
    --size_;
  }

 private:
  std::vector<Entry> ring_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(SimulatedClock& clock) : clock_(clock) {}

  void tone(double frequencyHz, double ticks) override;
  void beep() override;

  // The latest TONE_LOG_CAPACITY tones played, oldest first.
  const LatestEntries<ToneRecord, TONE_LOG_CAPACITY>& tones() const { return tones_; }
  // One tone a line: start time (HH:MM:SS.sss), frequency in Hz, length in ticks.
  std::string logText() const;
  bool hasRoom() override;

 private:
  SimulatedClock& clock_;
  LatestEntries<ToneRecord, TONE_LOG_CAPACITY> tones_;
  // When each queued tone ends, in microseconds since 1970, in the order they play: what the
  // queue holds once the ended ones are gone from its front.
  LatestEntries<std::int64_t, TONE_QUEUE_CAPACITY> ends_;
  std::int64_t lastEnd_ = 0;
};

}  // namespace zeko
