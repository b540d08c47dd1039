// The situation snapshot: each table read into plain copies, the own screen as its pixels, and
// the catalogue's map files as polylines in their colours.
#include "situation/situation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text.h"
#include "map/map_file.h"
#include "map/plot.h"
#include "platform/error.h"
#include "stations/lists.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// Where a weather report's parts sit, from the symbol column (44) of the record.
constexpr int WEATHER_COLUMN = 44;

SituationWeather weatherFrom(const StationRecord& record) {
  const std::string w = record.textFrom(WEATHER_COLUMN);
  SituationWeather wx;
  wx.windDirection = readNumber(midView(w, 2, 3));
  wx.windSpeed = readNumber(midView(w, 6, 3));
  wx.temperature = readNumber(midView(w, 11, 3));
  wx.hasRain = midView(w, 15, 4) != "None";
  if (wx.hasRain) wx.rain = readNumber(midView(w, 16, 3));
  return wx;
}

SituationStation stationFrom(State& s, int index) {
  const StationRecord& record = s.tables.PositList[static_cast<std::size_t>(index)];
  const StationFields r = unpackStationRecord(s.tables, index);
  SituationStation st;
  st.index = index;
  st.call = rtrim(r.recCall);
  st.positsLine = rtrim(positsLine(s, index));
  st.received = r.recReceived;
  st.entered = r.recEntered;
  st.latitudeText = record.latitudeText();
  st.longitudeText = record.longitudeText();
  // A record without course and speed has its comment from where they would stand.
  if (r.recCommentCol == StationRecord::COMMENT_COLUMN) {
    st.courseText = record.courseText();
    st.speedText = record.speedText();
  }
  st.comment = rtrim(r.recComment);
  st.flag = positFlag(s, index);
  st.marker = r.recMarker;
  st.symbol = r.recSymbol;
  st.colour = stationColourNow(s, r);
  st.hasPosition = !(r.stationLat == 0 && r.stationLon == 0);
  st.lat = r.stationLat;
  st.lon = -r.stationLon;
  st.course = r.recCourse;
  st.speed = r.recSpeed;
  st.hasWeather = r.recSymbol == '_';
  if (st.hasWeather) st.weather = weatherFrom(record);
  return st;
}

SituationTrackPoint trackPointFrom(const StationRecord& record) {
  const StationFields r = unpackFields(record, 0);
  return {rtrim(r.recCall), r.recReceived, r.stationLat, -r.stationLon};
}

// An outgoing message: addressee, ":" and the text, or "*ACK* " / "*REJ* " once finished; "{"
// and its number at the end. An incoming one: sender, ":", the text and its number.
SituationMessage messageFrom(const std::string& entry, bool outgoing) {
  SituationMessage m;
  m.outgoing = outgoing;
  m.line = rtrim(entry);
  m.call = rtrim(left(entry, 9));
  std::string text = mid(entry, 11);
  const std::string finish = mid(entry, 10, 6);
  if (outgoing) {
    m.state = finish == "*ACK* " ? "acknowledged" : finish == "*REJ* " ? "rejected" : "pending";
    if (m.state != "pending") text = mid(entry, 16);
  } else {
    m.state = "received";
  }
  const std::size_t brace = text.rfind('{');
  if (brace != std::string::npos) {
    m.number = text.substr(brace + 1);
    text.erase(brace);
  }
  m.text = rtrim(text);
  return m;
}

std::vector<SituationMessage> messagesFrom(const TransmitState& t) {
  std::vector<SituationMessage> messages;
  for (int i = 1; i <= t.outMsgCount; ++i)
    messages.push_back(messageFrom(t.OutMsgList[static_cast<std::size_t>(i)], true));
  for (int i = 1; i <= t.inMsgCount; ++i) {
    SituationMessage m = messageFrom(t.InMsgList[static_cast<std::size_t>(i)], false);
    m.repeats = t.inMsgDupes[static_cast<std::size_t>(i)];
    messages.push_back(std::move(m));
  }
  return messages;
}

// A map file's vectors as the redraw draws them: a marker starts a polyline in its colour, the
// records before the first marker are not drawn.
SituationMap mapFrom(const CatalogueEntry& entry, const MapSlot& slot) {
  SituationMap map;
  map.name = entry.mapName;
  map.lat = entry.mapLat;
  map.lon = -entry.mapLon;
  map.size = entry.mapSize;
  SituationMapLine* line = nullptr;
  for (int i = 1; i <= slot.slotPointCount; ++i) {
    const MapPoint& p = slot.points[static_cast<std::size_t>(i)];
    if (p.x == 0) {
      map.lines.push_back({p.y, {}});
      line = &map.lines.back();
      continue;
    }
    if (!line || slot.slotScale == 0) continue;
    line->points.push_back(slot.slotOriginLat - p.y / slot.slotScale);
    line->points.push_back(-(slot.slotOriginLon - p.x / slot.slotScale));
  }
  std::erase_if(map.lines, [](const SituationMapLine& l) { return l.points.size() < 4; });
  for (int j = 1; j <= slot.slotLabelCount; ++j) {
    const MapLabel& label = slot.labels[static_cast<std::size_t>(j)];
    map.labels.push_back({rtrim(label.name), label.lat, -label.lon, label.maxRange});
  }
  return map;
}

// Every map of the catalogue that reads; one that does not is left out of the page, as the
// station itself reports it when it comes to draw it.
std::shared_ptr<const std::vector<SituationMap>> readCatalogueMaps(State& s) {
  auto maps = std::make_shared<std::vector<SituationMap>>();
  const auto slot = std::make_unique<MapSlot>();
  for (int i = 1; i <= s.map.mapCount; ++i) {
    const CatalogueEntry& entry = s.map.catalogue[static_cast<std::size_t>(i)];
    try {
      *slot = MapSlot{};
      if (parseMapFile(s.platform.files.read(entry.mapName, MAP_FILE_BYTES_MOST), 1, *slot))
        maps->push_back(mapFrom(entry, *slot));
    } catch (const ZekoError&) {
    }
  }
  return maps;
}

}  // namespace

Situation buildSituation(State& s) {
  const Tables& t = s.tables;
  Situation n;
  n.myCall = s.settings.myCall;
  n.time = s.frame.dayTimeStamp;
  n.screenName = screenKindName(s.frame.currentScreen);
  n.centreLat = s.map.mapCentreLat;
  n.centreLon = -s.map.mapCentreLon;
  n.viewRange = s.map.viewRange;
  for (int i = 0; i <= t.positCount; ++i) n.stations.push_back(stationFrom(s, i));
  for (int i = 0; i <= t.latestCount; ++i)
    n.latest.push_back(t.LatestList[static_cast<std::size_t>(i)].trimmedText());
  for (int i = 1; i <= t.allCount; ++i)
    n.all.push_back(t.AllBeaconList[static_cast<std::size_t>(i)].trimmedText());
  for (int i = 1; i <= t.trackCount; ++i)
    n.track.push_back(trackPointFrom(t.TrackMemory[static_cast<std::size_t>(i)]));
  n.messages = messagesFrom(s.transmit);
  n.trackPercent = static_cast<int>(intPart(t.trackCount / 2.0));
  const Screen& screen = s.platform.screen;
  n.screenWidth = Screen::WIDTH;
  n.screenHeight = screen.height();
  const std::uint8_t* pixels = screen.pixels();
  n.screen.assign(pixels, pixels + static_cast<std::size_t>(Screen::WIDTH * screen.height()));
  if (!s.situation.maps) s.situation.maps = readCatalogueMaps(s);
  n.maps = s.situation.maps;
  return n;
}

void publishSituation(State& s) {
  SituationSink* sink = s.platform.situation;
  if (!sink) return;
  SituationState& st = s.situation;
  const double now = s.timer();
  // The clock runs from midnight again: a reading behind the last one is a new day.
  if (st.published && std::fabs(now - st.lastLooked) < SITUATION_PERIOD) {
    st.checkPending = true;
    return;
  }
  st.checkPending = false;
  st.lastLooked = now;
  Situation n = buildSituation(s);
  if (st.published && n.sameTables(st.last) && n.screen == st.last.screen) return;
  st.published = true;
  st.last = n;
  sink->publish(std::move(n));
}

double situationDue(const State& s) {
  return s.situation.checkPending ? s.situation.lastLooked + SITUATION_PERIOD : 0;
}

}  // namespace zeko
