// Writing and reading the entries of the map catalogue.
#include "mapmaker/catalogue.h"

#include <stdexcept>

#include "core/text.h"
#include "mapmaker/text_lines.h"

namespace zeko::mapmaker {

namespace {

// Nothing is quoted or escaped here; withCatalogueEntry refuses names that would break the line.
std::string entryLine(const CatalogueEntry& entry) {
  return entry.mapName + "," + numTextTrim(entry.mapLat) + "," + numTextTrim(entry.mapLon) + "," +
         numTextTrim(entry.mapSize);
}

// The name of an entry line: its text up to the first comma, leading blanks skipped.
std::string entryName(std::string_view line) {
  // Without a comma, find returns npos and the whole line is the name.
  return rtrim(ltrim(line.substr(0, line.find(','))));
}

// Index of the "* BEGIN *" line among the lines.
std::size_t beginLine(const std::vector<std::string_view>& lines) {
  // The search starts at index 4, past the four number lines that open a catalogue, and the marker
  // must match exactly.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (i >= 4 && lines[i] == CATALOGUE_BEGIN_LINE) return i;
  throw std::runtime_error("the catalogue has no \"* BEGIN *\" line");
}

}  // namespace

// The four numbers must stay first and in this order, and the marker must stay last, since every
// line after it is read as an entry.
std::string newCatalogueText(const CatalogueView& view) {
  return numberLine(view.lat, "default latitude, degrees north") +
         numberLine(view.lon, "default longitude, degrees west") +
         numberLine(view.range, "default range, statute miles") +
         numberLine(view.zuluOffsetHours,
                    "hours added to a zulu time stamp to give the PC clock's time") +
         "Map catalogue. Every line after the BEGIN line names one map file and its area:\n"
         "file name, centre latitude (north positive), centre longitude (west positive) and\n"
         "half-size in nautical miles. The station shows the last map in the list that holds\n"
         "the whole view, so large maps come before the detailed maps inside them. A \"*\"\n"
         "before a file name leaves that map out.\n" +
         std::string(CATALOGUE_BEGIN_LINE) + "\n";
}

std::vector<CatalogueEntry> readCatalogueEntries(std::string_view catalogue) {
  const std::vector<std::string_view> lines = textLines(catalogue);
  std::vector<CatalogueEntry> entries;
  for (std::size_t i = beginLine(lines) + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Numbers missing from a line stay 0: "BAY,38.5" gives latitude 38.5, longitude 0 and size 0.
    CatalogueEntry entry{entryName(line), 0, 0, 0};
    // The name is already trimmed, so a "*" after leading blanks also leaves the map out.
    if (entry.mapName.empty() || entry.mapName[0] == '*') continue;
    double* numbers[] = {&entry.mapLat, &entry.mapLon, &entry.mapSize};
    std::size_t at = line.find(',');
    for (double* number : numbers) {
      if (at == std::string_view::npos) break;
      *number = readNumber(line.substr(at + 1));
      at = line.find(',', at + 1);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// An existing entry is replaced where it stands, because the order of the list decides which map
// is shown. The result is a new text; the one passed in is not changed.
std::string withCatalogueEntry(std::string_view catalogue, const CatalogueEntry& entry) {
  const std::string& name = entry.mapName;
  // These are names that reading would not give back: a comma would cut them short, outer blanks
  // would be trimmed and a leading "*" would hide the entry.
  if (name.empty() || name[0] == '*' || name != trim(name) ||
      name.find_first_of(",\r\n") != std::string::npos)
    throw std::invalid_argument("\"" + name + "\" cannot be a catalogue entry's name");
  const std::vector<std::string_view> lines = textLines(catalogue);
  std::vector<std::string> out(lines.begin(), lines.end());
  bool replaced = false;
  for (std::size_t i = beginLine(lines) + 1; i < out.size() && !replaced; ++i) {
    // Case is ignored, and only the first match is replaced. A left-out "*BAY" keeps its star in
    // the comparison, so it does not match "BAY" and stays beside the new line.
    if (upper(entryName(out[i])) == upper(name)) {
      out[i] = entryLine(entry);
      replaced = true;
    }
  }
  if (!replaced) {
    // Only entries that are read count towards the limit, not blank or starred lines. A
    // replacement skips this test, so a full catalogue can still be updated.
    if (readCatalogueEntries(catalogue).size() >= static_cast<std::size_t>(MAX_CATALOGUE_INDEX))
      throw std::runtime_error("the catalogue already holds the " +
                               std::to_string(MAX_CATALOGUE_INDEX) + " maps the station keeps");
    out.push_back(entryLine(entry));
  }
  std::string text;
  for (const std::string& line : out) text += line + "\n";
  return text;
}

}  // namespace zeko::mapmaker
