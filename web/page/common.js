// What the situation page and a station's page share: text-only DOM building, sortable
// tables, the station's own maps as the map's background, station markers and the event
// stream. Every text from the air goes into the page as text (textContent), never as markup.
'use strict';

const Zeko = (() => {
  function el(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }

  async function getJson(path) {
    const response = await fetch(path, { cache: 'no-store', credentials: 'same-origin' });
    if (!response.ok) throw new Error(path + ': ' + response.status);
    return response.json();
  }

  // A table whose header cells name the keys of its rows; a click on a header sorts by it,
  // a second click the other way. The order holds while the rows are replaced.
  class SortableTable {
    constructor(table, onRowClick) {
      this.table = table;
      this.keys = [...table.querySelectorAll('thead th')].map((th) => th.dataset.key);
      this.sortKey = null;
      this.sortUp = true;
      this.rows = [];
      this.onRowClick = onRowClick;
      table.querySelectorAll('thead th').forEach((th) => {
        th.addEventListener('click', () => {
          if (this.sortKey === th.dataset.key) this.sortUp = !this.sortUp;
          else { this.sortKey = th.dataset.key; this.sortUp = true; }
          table.querySelectorAll('thead th').forEach((h) => h.classList.remove('sorted-up', 'sorted-down'));
          th.classList.add(this.sortUp ? 'sorted-up' : 'sorted-down');
          this.render();
        });
      });
    }

    set(rows) {
      this.rows = rows;
      this.render();
    }

    render() {
      let rows = this.rows.slice();
      if (this.sortKey) {
        const key = this.sortKey;
        const direction = this.sortUp ? 1 : -1;
        rows.sort((a, b) => direction * compareValues(a[key], b[key]));
      }
      const body = document.createElement('tbody');
      for (const row of rows) {
        const tr = el('tr');
        for (const key of this.keys) {
          const td = el('td', row.cellClass ? row.cellClass(key) : '', row[key]);
          tr.appendChild(td);
        }
        if (this.onRowClick && row.call) {
          tr.classList.add('station-link');
          tr.dataset.call = row.call;
          tr.addEventListener('click', () => this.onRowClick(row));
        }
        body.appendChild(tr);
      }
      this.table.replaceChild(body, this.table.tBodies[0]);
    }
  }

  function compareValues(a, b) {
    const x = a === undefined || a === null ? '' : String(a).trim();
    const y = b === undefined || b === null ? '' : String(b).trim();
    const nx = Number(x);
    const ny = Number(y);
    if (x !== '' && y !== '' && !Number.isNaN(nx) && !Number.isNaN(ny)) return nx - ny;
    return x < y ? -1 : x > y ? 1 : 0;
  }

  // The zoom at which `range` statute miles span 200 pixels, as on the station's map.
  function zoomForRange(range, lat) {
    const metresPerPixel = (range * 1609.344) / 200;
    const z = Math.log2((156543.03 * Math.cos((lat * Math.PI) / 180)) / metresPerPixel);
    return Math.max(1, Math.min(18, Math.round(z)));
  }

  function newMap(element) {
    return L.map(element, { attributionControl: false, zoomSnap: 1, preferCanvas: false });
  }

  // The statute miles that 200 pixels span at the centre of the view, as the station's range.
  function viewRange(map) {
    const centre = map.getCenter();
    const metresPerPixel = (40075016.686 * Math.cos((centre.lat * Math.PI) / 180)) / (256 * 2 ** map.getZoom());
    return (metresPerPixel * 200) / 1609.344;
  }

  // The station's own choice of map for a view: the last map of the catalogue whose area holds
  // the centre with the range to spare (the range in statute miles against a size in nautical
  // miles, as the station compares them), else the first.
  function chooseMap(catalogue, centre, range) {
    let chosen = catalogue.length > 0 ? catalogue[0].map : null;
    const cosLat = Math.cos(centre.lat / 57.296);
    for (const e of catalogue) {
      if (Math.abs(centre.lng - e.lon) * 60 * cosLat + range < e.size && Math.abs(centre.lat - e.lat) * 60 + range < e.size) chosen = e.map;
    }
    return chosen;
  }

  // The catalogue's maps in their colours under everything else: as on the station, the map
  // chosen for the view, with the place names whose range reaches the view's.
  async function addBackground(map) {
    const maps = await getJson('api/maps.geojson');
    const layers = new Map();
    const layerOf = (name) => {
      if (!layers.has(name)) layers.set(name, { lines: [], labels: [] });
      return layers.get(name);
    };
    for (const f of maps.features) {
      const layer = layerOf(f.properties.map);
      if (f.geometry.type === 'LineString') {
        const points = f.geometry.coordinates.map(([lon, lat]) => [lat, lon]);
        layer.lines.push(L.polyline(points, { color: f.properties.colour, weight: 1, opacity: 0.9, interactive: false }));
      } else {
        const [lon, lat] = f.geometry.coordinates;
        const icon = L.divIcon({ className: 'map-label', html: el('span', '', f.properties.label), iconSize: null });
        layer.labels.push({ maxRange: f.properties.maxRange, marker: L.marker([lat, lon], { icon, interactive: false, keyboard: false }) });
      }
    }
    const background = L.layerGroup().addTo(map);
    const show = () => {
      background.clearLayers();
      const range = viewRange(map);
      const chosen = layers.get(chooseMap(maps.catalogue || [], map.getCenter(), range));
      if (!chosen) return;
      chosen.lines.forEach((line) => background.addLayer(line));
      chosen.labels.filter((l) => range <= l.maxRange).forEach((l) => background.addLayer(l.marker));
    };
    map.on('moveend', show);
    show();
  }

  // A station as the map shows it: its symbol in its colour and its callsign.
  function stationIcon(station) {
    const box = el('div', 'station-marker');
    box.dataset.call = station.call;
    const symbol = el('span', 'symbol', station.symbol);
    symbol.style.background = station.colour;
    box.appendChild(symbol);
    box.appendChild(el('span', 'call', station.call));
    box.querySelector('.call').style.color = station.colour;
    return L.divIcon({ className: 'station-icon', html: box, iconSize: null, iconAnchor: [7, 7] });
  }

  // The heading vector: from the station along its course, longer the faster it goes.
  function headingLine(map, station) {
    if (!station.position || !(station.course > 0) || !(station.speed >= 0) || station.symbol === '\\') return null;
    const start = map.latLngToLayerPoint([station.position.lat, station.position.lon]);
    const length = 9 * Math.log(station.speed + 2);
    const angle = (station.course * Math.PI) / 180;
    const end = L.point(start.x + Math.sin(angle) * length, start.y - Math.cos(angle) * length);
    return L.polyline([map.layerPointToLatLng(start), map.layerPointToLatLng(end)],
      { color: '#ffffff', weight: 1, interactive: false });
  }

  // The event stream: `onSituation` with every whole situation, `onHeard` with each line heard.
  // A page that fell behind, or that (re)connects, fetches the whole situation again.
  function connect({ onSituation, onHeard, live }) {
    let serial = 0;
    const take = (situation) => {
      if (situation.serial < serial) return;
      serial = situation.serial;
      onSituation(situation);
    };
    const refetch = () => getJson('api/situation').then(take).catch(() => setTimeout(refetch, 500));
    const events = new EventSource('api/events');
    events.addEventListener('hello', () => { live(true); refetch(); });
    events.addEventListener('behind', refetch);
    events.addEventListener('situation', (e) => take(JSON.parse(e.data)));
    events.addEventListener('heard', (e) => onHeard && onHeard(JSON.parse(e.data)));
    events.addEventListener('error', () => live(false));
    return events;
  }

  function showLive(on) {
    const live = document.getElementById('live');
    live.textContent = on ? 'live' : 'reconnecting';
    live.className = 'live ' + (on ? 'on' : 'off');
  }

  function stationPage(call) {
    return 'station.html?call=' + encodeURIComponent(call);
  }

  return { el, getJson, SortableTable, zoomForRange, newMap, addBackground, stationIcon, headingLine, connect, showLive, stationPage };
})();
