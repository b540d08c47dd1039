// The storage of a station table whose oldest entry is dropped when it is full. Entries are
// reached by their place in the list, as the lists show them; entries 1..RING sit on a ring, so
// dropping entry 1 of a full table turns the ring by one place instead of moving every later
// entry. Entry 0 (the own station) and the entries after RING (the slot just beyond a full
// table) never turn.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace zeko {

// Where entry `index` is held, for a ring of `ring` entries (1..ring) turned `start` places.
constexpr std::size_t ringSlot(std::size_t index, std::size_t start, std::size_t ring) {
  if (index - 1 >= ring) return index;  // entry 0 (the subtraction wraps) or beyond the ring
  const std::size_t slot = index + start;
  return slot > ring ? slot - ring : slot;
}

// The next turn of a ring of `ring` entries turned `start` places.
constexpr std::size_t nextTurn(std::size_t start, std::size_t ring) {
  return start + 1 == ring ? 0 : start + 1;
}

// Walks the entries of a table in list order.
template <typename Table, typename Value>
class ListWalker {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::remove_const_t<Value>;
  using difference_type = std::ptrdiff_t;
  using pointer = Value*;
  using reference = Value&;

  ListWalker() = default;
  ListWalker(Table* table, std::ptrdiff_t index) : table_(table), index_(index) {}
  // A walker that writes passes for one that only reads.
  template <typename OtherTable, typename OtherValue>
  requires(std::is_const_v<Value> && !std::is_const_v<OtherValue>)
      ListWalker(const ListWalker<OtherTable, OtherValue>& other)
      : table_(other.table_), index_(other.index_) {}

  reference operator*() const { return (*table_)[static_cast<std::size_t>(index_)]; }
  pointer operator->() const { return &**this; }
  reference operator[](difference_type n) const { return *(*this + n); }
  ListWalker& operator++() { return ++index_, *this; }
  ListWalker operator++(int) { return {table_, index_++}; }
  ListWalker& operator--() { return --index_, *this; }
  ListWalker operator--(int) { return {table_, index_--}; }
  ListWalker& operator+=(difference_type n) { return index_ += n, *this; }
  ListWalker& operator-=(difference_type n) { return index_ -= n, *this; }
  friend ListWalker operator+(ListWalker w, difference_type n) { return w += n; }
  friend ListWalker operator+(difference_type n, ListWalker w) { return w += n; }
  friend ListWalker operator-(ListWalker w, difference_type n) { return w -= n; }
  friend difference_type operator-(const ListWalker& a, const ListWalker& b) {
    return a.index_ - b.index_;
  }
  friend bool operator==(const ListWalker& a, const ListWalker& b) { return a.index_ == b.index_; }
  friend auto operator<=>(const ListWalker& a, const ListWalker& b) {
    return a.index_ <=> b.index_;
  }

 private:
  template <typename, typename>
  friend class ListWalker;
  Table* table_ = nullptr;
  std::ptrdiff_t index_ = 0;
};

template <typename T, std::size_t SIZE, std::size_t RING>
class RingTable {
  static_assert(RING >= 1 && RING < SIZE);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = ListWalker<RingTable, T>;
  using const_iterator = ListWalker<const RingTable, const T>;

  T& operator[](std::size_t index) { return slots_[slotOf(index)]; }
  const T& operator[](std::size_t index) const { return slots_[slotOf(index)]; }
  static constexpr std::size_t size() { return SIZE; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, static_cast<std::ptrdiff_t>(SIZE)}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(SIZE)}; }

  // Entries 2..RING become 1..RING-1 and the old entry 1 becomes entry RING, as it was.
  void turn() { start_ = nextTurn(start_, RING); }

 protected:
  std::size_t slotOf(std::size_t index) const { return ringSlot(index, start_, RING); }
  // The slot entry 1 is held in: entries 1..RING fill the slots from it up to slot RING, then
  // go on from slot 1.
  std::size_t firstRingSlot() const { return start_ + 1; }

  std::array<T, SIZE> slots_{};
  std::size_t start_ = 0;
};

// A ring of station records searched by callsign on every line heard. It keeps a one-byte tag
// made from each record's columns 1-9 and, for every tag, the set of slots that bear it, so a
// search looks at the few slots of its tag instead of every record. Any entry handed out for
// writing has its tag made again before the next search; a reference to an entry is therefore
// never kept across a search and written after it.
template <typename Record, std::size_t SIZE, std::size_t RING>
class StationRing : public RingTable<Record, SIZE, RING> {
  using Base = RingTable<Record, SIZE, RING>;

 public:
  using iterator = ListWalker<StationRing, Record>;
  using const_iterator = ListWalker<const StationRing, const Record>;

  using Base::operator[];
  Record& operator[](std::size_t index) {
    const std::size_t slot = this->slotOf(index);
    markStale(slot);
    return this->slots_[slot];
  }

  // Entry `index` changed by `change` (called with the record), its tag made again only where
  // the change left columns 1-9 other than they were: a new text or receive time under the same
  // callsign, written on nearly every line heard, leaves the tag sets as they stand.
  template <typename Change>
  void edit(std::size_t index, Change&& change) {
    const std::size_t slot = this->slotOf(index);
    Record& record = this->slots_[slot];
    const std::uint64_t head = headOf(record);
    const char ninth = record.view()[8];
    change(record);
    if (headOf(record) != head || record.view()[8] != ninth) markStale(slot);
  }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, static_cast<std::ptrdiff_t>(SIZE)}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(SIZE)}; }

  // The first entry 0..count whose columns 1-9 read `call9` (a callsign padded to 9), or -1.
  int find(std::string_view call9, int count) const {
    if (call9.size() != 9 || count < 0) return -1;
    refreshKeys();
    std::uint64_t head;
    std::memcpy(&head, call9.data(), sizeof head);
    const char ninth = call9[8];
    const SlotSet& candidates = slotsByTag_[tagOf(head, ninth)];
    // Of the slots that hold the callsign (seldom more than one), the one first in list order;
    // when that one lies beyond the count, so do all the others.
    std::size_t best = SIZE;
    for (std::size_t w = 0; w < WORDS; ++w) {
      for (std::uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (heads_[slot] != head || this->slots_[slot].view()[8] != ninth) continue;
        best = std::min(best, entryOf(slot));
      }
    }
    return best < SIZE && best <= static_cast<std::size_t>(count) ? static_cast<int>(best) : -1;
  }

 private:
  static constexpr std::size_t WORDS = (SIZE + 63) / 64;
  using SlotSet = std::array<std::uint64_t, WORDS>;

  void markStale(std::size_t slot) { stale_[slot / 64] |= std::uint64_t{1} << (slot % 64); }

  // A record's first eight characters at once.
  static std::uint64_t headOf(const Record& record) {
    std::uint64_t head;
    std::memcpy(&head, record.view().data(), sizeof head);
    return head;
  }

  // One byte made from all nine characters: slots whose tag differs cannot hold the callsign.
  static std::uint64_t tagOf(std::uint64_t head, char ninth) {
    return ((head ^ static_cast<unsigned char>(ninth)) * 0x9E3779B97F4A7C15ULL) >> 56;
  }

  // The entry held in `slot`: the inverse of ringSlot.
  std::size_t entryOf(std::size_t slot) const {
    if (slot - 1 >= RING) return slot;  // slot 0 (the subtraction wraps) or beyond the ring
    const std::size_t first = this->firstRingSlot();
    return slot >= first ? slot - first + 1 : slot + RING - first + 1;
  }

  void refreshKeys() const {
    for (std::size_t w = 0; w < WORDS; ++w) {
      for (std::uint64_t bits = stale_[w]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        const std::string_view text = this->slots_[slot].view();
        std::memcpy(&heads_[slot], text.data(), sizeof heads_[slot]);
        const auto tag = static_cast<std::uint8_t>(tagOf(heads_[slot], text[8]));
        if (tag == tags_[slot]) continue;  // most writes leave the callsign as it was
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        slotsByTag_[tags_[slot]][w] &= ~bit;
        tags_[slot] = tag;
        slotsByTag_[tag][w] |= bit;
      }
      stale_[w] = 0;
    }
  }

  static constexpr SlotSet allSlots() {
    SlotSet bits{};
    for (std::size_t slot = 0; slot < SIZE; ++slot)
      bits[slot / 64] |= std::uint64_t{1} << (slot % 64);
    return bits;
  }
  static constexpr std::array<SlotSet, 256> allTaggedZero() {
    std::array<SlotSet, 256> sets{};
    sets[0] = allSlots();
    return sets;
  }

  // Each slot's first eight characters and tag, and the slots of each tag, as the slots read
  // when their stale marks were last cleared.
  mutable std::array<std::uint64_t, SIZE> heads_{};
  mutable std::array<std::uint8_t, SIZE> tags_{};
  mutable std::array<SlotSet, 256> slotsByTag_ = allTaggedZero();
  mutable SlotSet stale_ = allSlots();
};

namespace reference {

// StationRing's search the plain way: the entries 0..count read one after the other.
template <typename Table>
int findFirst(const Table& table, std::string_view call9, int count) {
  if (call9.size() != 9) return -1;
  for (int i = 0; i <= count && static_cast<std::size_t>(i) < table.size(); ++i)
    if (table[static_cast<std::size_t>(i)].view().substr(0, 9) == call9) return i;
  return -1;
}

}  // namespace reference

}  // namespace zeko
