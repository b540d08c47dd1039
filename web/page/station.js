// A station's page: its reports in order, its track on the map and, for a weather station,
// plots of temperature, wind and rain over the session; fetched again as the situation moves.
'use strict';

(() => {
  const call = new URLSearchParams(window.location.search).get('call') || '';
  document.getElementById('call').textContent = call;
  document.title = 'ZEKO ' + call;
  const map = Zeko.newMap('station-map');
  const trackLayer = L.layerGroup().addTo(map);
  const reports = new Zeko.SortableTable(document.getElementById('reports'));
  const charts = {};
  let viewSet = false;
  let fetching = false;
  let again = false;

  function chart(id, label, colour, values, labels) {
    if (!charts[id]) {
      charts[id] = new Chart(document.getElementById(id), {
        type: 'line',
        data: { labels: [], datasets: [{ label, data: [], borderColor: colour, backgroundColor: colour, pointRadius: 2 }] },
        options: { animation: false, maintainAspectRatio: false, scales: { x: { ticks: { color: '#aaa' } }, y: { ticks: { color: '#aaa' } } },
          plugins: { legend: { labels: { color: '#fff' } } } },
      });
    }
    charts[id].data.labels = labels;
    charts[id].data.datasets[0].data = values;
    charts[id].update();
  }

  function show(history) {
    reports.set(history.reports);
    trackLayer.clearLayers();
    const points = history.track.map(([lon, lat]) => [lat, lon]);
    const last = history.reports[history.reports.length - 1];
    if (points.length > 0) {
      L.polyline(points, { color: last ? last.colour : '#fff', weight: 2 }).addTo(trackLayer);
      if (last && last.position) L.marker(points[points.length - 1], { icon: Zeko.stationIcon(last) }).addTo(trackLayer);
      if (!viewSet) {
        map.setView(points[points.length - 1], 11);
        viewSet = true;
      }
    }
    const weather = history.weather;
    document.getElementById('weather').hidden = weather.length === 0;
    if (weather.length > 0) {
      const labels = weather.map((w) => w.received);
      chart('temperature', 'Temperature (°F)', '#ff5555', weather.map((w) => w.temperature), labels);
      chart('wind', 'Wind (MPH)', '#55ffff', weather.map((w) => w.windSpeed), labels);
      chart('rain', 'Rain (in)', '#5555ff', weather.map((w) => w.rain), labels);
    }
  }

  function refresh() {
    if (fetching) { again = true; return; }
    fetching = true;
    Zeko.getJson('api/station?call=' + encodeURIComponent(call)).then(show).catch(() => {}).finally(() => {
      fetching = false;
      if (again) { again = false; refresh(); }
    });
  }

  map.setView([0, 0], 2);
  Zeko.addBackground(map).catch(() => {});
  Zeko.connect({ onSituation: refresh, live: Zeko.showLive });
})();
