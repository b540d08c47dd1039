// The situation page: the map with every station, the lists, the messages, the beacon log,
// the lines heard and the operator's own screen, kept up to date by the event stream.
'use strict';

(() => {
  const { el, SortableTable } = Zeko;
  const HEARD_SHOWN = 200;
  const map = Zeko.newMap('map');
  const stationLayer = L.layerGroup().addTo(map);
  const trackLayer = L.layerGroup().addTo(map);
  let situation = null;
  let viewSet = false;
  let screenSerial = -1;

  const openStation = (row) => { window.location.href = Zeko.stationPage(row.call); };
  const tables = {
    latest: new SortableTable(document.getElementById('latest'), openStation),
    posits: new SortableTable(document.getElementById('posits'), openStation),
    all: new SortableTable(document.getElementById('all'), openStation),
    messages: new SortableTable(document.getElementById('messages')),
    log: new SortableTable(document.getElementById('log'), openStation),
  };

  document.querySelectorAll('#tabs button').forEach((button) => {
    button.addEventListener('click', () => {
      document.querySelectorAll('#tabs button').forEach((b) => b.classList.toggle('active', b === button));
      document.querySelectorAll('.tab').forEach((t) => t.classList.toggle('active', t.id === 'tab-' + button.dataset.tab));
      if (button.dataset.tab === 'map') map.invalidateSize();
      if (button.dataset.tab === 'screen') refreshScreen(true);
      if (button.dataset.tab === 'log') refreshLog(true);
    });
  });

  const withCall = (row) => Object.assign(row, { call: row.unit });

  function drawStations() {
    stationLayer.clearLayers();
    trackLayer.clearLayers();
    if (!situation) return;
    const colours = new Map(situation.stations.map((s) => [s.call, s.colour]));
    for (const station of situation.stations) {
      if (!station.position) continue;
      const marker = L.marker([station.position.lat, station.position.lon],
        { icon: Zeko.stationIcon(station), title: station.call, riseOnHover: true });
      marker.on('click', () => openStation(station));
      stationLayer.addLayer(marker);
      const heading = Zeko.headingLine(map, station);
      if (heading) stationLayer.addLayer(heading);
    }
    Zeko.getJson('api/tracks.geojson').then((tracks) => {
      trackLayer.clearLayers();
      L.geoJSON(tracks, {
        style: (f) => ({ color: colours.get(f.properties.call) || '#aaaaaa', weight: 2, opacity: 0.7, dashArray: '4 3' }),
      }).addTo(trackLayer);
    }).catch(() => {});
  }

  function refreshScreen(force) {
    if (!situation || (!force && !document.getElementById('tab-screen').classList.contains('active'))) return;
    if (situation.serial === screenSerial) return;
    screenSerial = situation.serial;
    document.getElementById('screen').src = 'api/screen.png?serial=' + situation.serial;
  }

  function show(now) {
    situation = now;
    document.getElementById('mycall').textContent = now.myCall;
    document.getElementById('clock').textContent = now.time;
    if (!viewSet) {
      map.setView([now.view.lat, now.view.lon], Zeko.zoomForRange(now.view.range, now.view.lat));
      viewSet = true;
    }
    drawStations();
    tables.latest.set(now.latest.map(withCall));
    tables.posits.set(now.stations.map((s) => Object.assign({}, s)));
    tables.all.set(now.all.map(withCall));
    refreshLog(false);
    tables.messages.set(now.messages.map((m) => Object.assign({}, m, {
      direction: m.direction === 'out' ? 'OUT' : 'IN',
      cellClass: (key) => (key === 'state' ? 'state-' + m.state : ''),
    })));
    const heard = document.getElementById('heard');
    if (heard.childElementCount === 0) now.heard.forEach(addHeard);
    refreshScreen(false);
  }

  // The beacon log grows with the session: it is fetched while its tab is open, when it grew.
  let logShown = -1;
  let logFetching = false;
  function refreshLog(force) {
    if (!situation || logFetching || (!force && !document.getElementById('tab-log').classList.contains('active'))) return;
    if (situation.beaconsLogged === logShown) return;
    logFetching = true;
    Zeko.getJson('api/beacon-log').then((log) => {
      logShown = log.beaconsLogged;
      tables.log.set(log.lines.map(withCall));
    }).catch(() => {}).finally(() => { logFetching = false; });
  }

  let lastHeard = 0;
  function addHeard(h) {
    if (h.serial <= lastHeard) return;
    lastHeard = h.serial;
    const list = document.getElementById('heard');
    list.appendChild(el('li', 'heard-line', h.line));
    while (list.childElementCount > HEARD_SHOWN) list.removeChild(list.firstChild);
  }

  map.on('zoomend', drawStations);
  map.setView([0, 0], 2);
  Zeko.addBackground(map).catch(() => {});
  Zeko.connect({ onSituation: show, onHeard: addHeard, live: Zeko.showLive });
})();
