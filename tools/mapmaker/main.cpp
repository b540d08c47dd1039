// zeko-mapmaker: writes a station map file for an area from GMT line data and a place list,
// and adds the map to a MAPLIST.map catalogue.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text.h"
#include "mapmaker/catalogue.h"
#include "mapmaker/gmt_lines.h"
#include "mapmaker/map_maker.h"

namespace {

using namespace zeko::mapmaker;

// Turns the command line into a MapRequest, has makeMap build the map, writes its text and, if
// asked, enters the map in a catalogue. parseOptions collects and checks the options, and run then
// carries out the steps in order, handing the finished map to addToCatalogue. Problems travel as
// exceptions to main, where the exception's type decides the exit code and whether the usage text
// is shown.
constexpr const char* USAGE = R"(usage: zeko-mapmaker --centre LAT,LON --size NM [options]

Writes a map file of the area SIZE nautical miles either side of the centre (degrees, north
and west positive, as the station writes them) from line data in GMT's multi-segment text
(gmt coast -M, ogr2ogr -f GMT; longitudes east positive as GMT writes them).

  --lines COLOUR FILE    a class of lines drawn in EGA colour COLOUR (water 11, borders 6,
                         roads 12, 4 or 7); may be given again for more classes
  --coarser FACTOR       simplify the class just given FACTOR times more than the others
  --places FILE          place names: "name,latitude,longitude,maximum range" lines
  --output FILE          the map file to write
  --title TEXT           the map's title line
  --catalogue FILE       add the map to this MAPLIST.map, made when missing
  --name NAME            the map's name in the catalogue (default: the output's file name)
  --default-view LAT,LON,RANGE
                         the view a new catalogue starts with (default: the map's centre)
  --zulu-offset HOURS    hours added to a zulu time stamp in a new catalogue (default 0)
  --max-records N        vector records at most (default and limit 1000)
  --min-tolerance NM     drop detail finer than this (default: size / 2000)
  --gmt-region           print GMT's region option for the area and stop
)";

// The optional fields tell "not given" from a real value, since 0,0 is a valid centre. For the
// strings, empty means not given.
struct Options {
  std::optional<std::vector<double>> centre;
  std::optional<double> size;
  struct Lines {
    int colour = 0;
    std::string path;
    double coarseness = 1;
  };
  std::vector<Lines> lines;
  std::string places, output, title, catalogue, name;
  std::optional<std::vector<double>> defaultView;
  double zuluOffset = 0;
  int maxRecords = zeko::MAX_MAP_POINTS;
  // At 0 makeMap picks its own starting tolerance, the map's size divided by 2000.
  double minTolerance = 0;
  bool gmtRegion = false;
};

double parseNumber(const std::string& text, const std::string& option) {
  double value = 0;
  // from_chars refuses a leading plus, so it is skipped. The emptiness test guards the look at the
  // first character.
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  // The number must reach the end of the text: "12x" parses as 12 but stops one character early
  // and is refused.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw std::invalid_argument(option + ": \"" + text + "\" is not a number");
  return value;
}

std::vector<double> parseNumbers(const std::string& text, std::size_t count,
                                 const std::string& option) {
  std::vector<double> values;
  std::stringstream fields(text);
  for (std::string field; std::getline(fields, field, ',');)
    values.push_back(parseNumber(zeko::trim(field), option));
  // "40,-75" yields two values, which fits --centre but not --default-view, which asks for three.
  if (values.size() != count)
    throw std::invalid_argument(option + " takes " + std::to_string(count) +
                                " comma-separated numbers");
  return values;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Takes the next argument and moves the loop past it, so each call uses up one argument. The
    // argument is taken whatever it begins with, which lets "-33.9,18.4" follow --centre.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
      return argv[++i];
    };
    if (option == "--centre") {
      options.centre = parseNumbers(value(), 2, option);
    } else if (option == "--size") {
      options.size = parseNumber(value(), option);
    } else if (option == "--lines") {
      const double colour = parseNumber(value(), option);
      if (colour != std::floor(colour))
        throw std::invalid_argument("--lines takes a colour number");
      options.lines.push_back({static_cast<int>(colour), value(), 1});
    } else if (option == "--coarser") {
      // Applies to the latest --lines, so its place on the command line matters, unlike that of
      // the other options.
      if (options.lines.empty()) throw std::invalid_argument("--coarser follows a --lines");
      options.lines.back().coarseness = parseNumber(value(), option);
    } else if (option == "--places") {
      options.places = value();
    } else if (option == "--output") {
      options.output = value();
    } else if (option == "--title") {
      options.title = value();
    } else if (option == "--catalogue") {
      options.catalogue = value();
    } else if (option == "--name") {
      options.name = value();
    } else if (option == "--default-view") {
      options.defaultView = parseNumbers(value(), 3, option);
    } else if (option == "--zulu-offset") {
      options.zuluOffset = parseNumber(value(), option);
    } else if (option == "--max-records") {
      options.maxRecords = static_cast<int>(parseNumber(value(), option));
    } else if (option == "--min-tolerance") {
      options.minTolerance = parseNumber(value(), option);
    } else if (option == "--gmt-region") {
      options.gmtRegion = true;
    } else {
      throw std::invalid_argument("unknown option " + option);
    }
  }
  // Checked after the loop so that the options may come in any order. The tests below dereference
  // both values and rely on this one.
  if (!options.centre || !options.size)
    throw std::invalid_argument("--centre and --size are needed");
  if (*options.size <= 0) throw std::invalid_argument("--size must be above 0");
  if (std::fabs((*options.centre)[0]) > 90) throw std::invalid_argument("latitude beyond 90");
  return options;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Written beside the old file and moved over it, so a failure leaves the old one whole.
void writeFile(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << contents;
    // Flushing brings out errors of writes still held in the buffer. The enclosing block then
    // closes the stream before the rename.
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path);
}

// The largest power of two at or below half the size: a view that the map holds.
double defaultRange(double sizeNm) {
  // For a size of 100 the half is 50, its log2 about 5.64, rounded down to 5, which gives 32. Tiny
  // maps stop at 0.125.
  return std::max(0.125, std::exp2(std::floor(std::log2(sizeNm / 2))));
}

// The entry takes its numbers from the map's area, already rounded to what their text reads back
// as, so the catalogue agrees with the head lines of the map file.
void addToCatalogue(const Options& options, const MapFile& map) {
  zeko::CatalogueEntry entry{options.name, map.area.centreLat(), map.area.centreLon(),
                             map.area.sizeNm()};
  // The directory is dropped: "maps/coast.map" is entered as "coast.map".
  if (entry.mapName.empty())
    entry.mapName = std::filesystem::path(options.output).filename().string();
  std::string catalogue;
  if (std::filesystem::exists(options.catalogue)) {
    catalogue = readFile(options.catalogue);
  } else {
    // The view and the zulu offset go into a new catalogue only; an existing one keeps its head,
    // whatever the options say.
    CatalogueView view{entry.mapLat, entry.mapLon, defaultRange(entry.mapSize), options.zuluOffset};
    if (options.defaultView)
      view = {(*options.defaultView)[0], (*options.defaultView)[1], (*options.defaultView)[2],
              options.zuluOffset};
    catalogue = newCatalogueText(view);
  }
  // This may throw for a name or entry that cannot be kept. Nothing has been written by then, so
  // an existing catalogue stays as it was.
  catalogue = withCatalogueEntry(catalogue, entry);
  writeFile(options.catalogue, catalogue);
  // Counted from the updated text, so the new entry is included.
  const auto kept = readCatalogueEntries(catalogue).size();
  if (kept >= static_cast<std::size_t>(CATALOGUE_WARNING_ENTRIES))
    std::cerr << "zeko-mapmaker: " << options.catalogue << " holds " << kept
              << " maps; the station warns of too many maps from " << CATALOGUE_WARNING_ENTRIES
              << " on\n";
}

int run(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  MapRequest request;
  request.area = MapArea((*options.centre)[0], (*options.centre)[1], *options.size);
  // Comes before the --output check because printing the region needs just the centre and the
  // size.
  if (options.gmtRegion) {
    std::cout << request.area.gmtRegion() << "\n";
    return 0;
  }
  if (options.output.empty()) throw std::invalid_argument("--output is needed");
  request.title = options.title;
  request.maxRecords = options.maxRecords;
  request.minToleranceNm = options.minTolerance;
  for (const auto& lines : options.lines) {
    try {
      // Each --lines becomes a class of its own, in command-line order, even when two share a
      // colour.
      request.classes.push_back(
          {lines.colour, readGmtLines(readFile(lines.path)), lines.coarseness});
    } catch (const std::runtime_error& error) {
      // readGmtLines knows the line number but not the file, so the path is put in front here.
      throw std::runtime_error(lines.path + ": " + error.what());
    }
  }
  if (!options.places.empty()) request.places = readPlaces(readFile(options.places));
  const MapFile map = makeMap(request);
  writeFile(options.output, mapFileText(map));
  std::cout << options.output << ": " << recordCount(map.polylines) << " vector records, "
            << map.labels.size() << " labels, bends smaller than" << zeko::numText(map.toleranceNm)
            << " nautical miles smoothed away\n";
  // Comes last, so a failure to build or write the map leaves no new catalogue entry behind.
  if (!options.catalogue.empty()) addToCatalogue(options, map);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // This handler must stand before the one for std::exception, which would otherwise catch
    // invalid_argument too. It also serves errors from makeMap, such as a colour outside 1 to 15,
    // so those show the usage text as well.
    return run(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << "zeko-mapmaker: " << error.what() << "\n\n" << USAGE;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "zeko-mapmaker: " << error.what() << "\n";
    return 1;
  }
}
