// The tag index of the station rings held to reading the entries one by one, through long runs
// of random writes, edits and turns: names heard twice, names alike but for the ninth
// character, names with high bytes, blank slots, and more names than there are tags.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "state/records.h"
#include "state/ring_table.h"

namespace zeko {
namespace {

// `count` names of nine characters: related in pairs (the same first eight characters, or the
// same but for one high byte), with the blank name among them.
std::vector<std::string> someNames(std::mt19937& random, int count) {
  std::vector<std::string> names = {std::string(9, ' ')};
  while (static_cast<int>(names.size()) < count) {
    std::string name =
        "K" + std::to_string(random() % 100000) + "-" + std::to_string(random() % 16);
    name.resize(9, ' ');
    names.push_back(name);
    std::string alike = name;
    if (random() % 2)
      alike[8] = static_cast<char>('A' + random() % 26);
    else
      alike[random() % 9] = static_cast<char>(0x80 + random() % 128);
    names.push_back(alike);
  }
  names.resize(static_cast<std::size_t>(count));
  return names;
}

template <typename Record, std::size_t SIZE, std::size_t RING>
void expectSearchesAgree(std::mt19937& random, int nameCount) {
  SCOPED_TRACE(std::to_string(SIZE) + " slots, " + std::to_string(nameCount) + " names");
  const std::vector<std::string> names = someNames(random, nameCount);
  const auto someName = [&] { return names[random() % names.size()]; };
  StationRing<Record, SIZE, RING> ring;
  const auto& reading = ring;
  for (int step = 0; step < 20000; ++step) {
    const std::size_t index = random() % SIZE;
    switch (random() % 8) {
      case 0:
      case 1:  // a plain write, as a new entry is stored
        ring[index] = Record({someName(), " 141200 heard"});
        break;
      case 2:  // an edit that keeps the name, as most lines heard write
        ring.edit(index, [](Record& r) { r.keepAndAssign(10, {"141300 again"}); });
        break;
      case 3:  // an edit that renames the entry
        ring.edit(index, [&](Record& r) { r.assign({someName(), " 141400 renamed"}); });
        break;
      case 4:  // the oldest dropped
        ring.turn();
        break;
      case 5:  // a write through a reference taken and let go before any search
      {
        Record& entry = ring[index];
        entry.clear();
        if (random() % 2) entry.assign({someName(), " 141500 moved"});
        break;
      }
      default:  // only searched
        break;
    }
    for (int query = 0; query < 4; ++query) {
      const std::string name = query == 3 ? std::string(9, ' ') : someName();
      const int count = static_cast<int>(random() % (SIZE + 2)) - 1;
      ASSERT_EQ(reading.find(name, count), reference::findFirst(reading, name, count))
          << "step " << step << " \"" << name << "\" up to " << count;
    }
  }
  // A name of any other length is never found.
  ring[1] = Record({"K1ABCDEFG", " 141200 full"});
  for (const std::string& name :
       {std::string("K1ABCDEF"), std::string("K1ABCDEFG "), std::string()})
    EXPECT_EQ(reading.find(name, static_cast<int>(SIZE)),
              reference::findFirst(reading, name, static_cast<int>(SIZE)));
}

TEST(StationRingSearch, TheTagIndexFindsWhatReadingOneByOneFinds) {
  std::mt19937 random(60);
  // Few names, so most are held many times; then more names than the 256 tags.
  expectSearchesAgree<StationRecord, 62, 60>(random, 12);
  expectSearchesAgree<StationRecord, 62, 60>(random, 600);
  expectSearchesAgree<BeaconRecord, 82, 80>(random, 30);
  expectSearchesAgree<BeaconRecord, 82, 80>(random, 900);
  expectSearchesAgree<StationRecord, 130, 7>(random, 300);  // words of slots beyond the first
}

}  // namespace
}  // namespace zeko
