// The situation page in a real browser: a station runs headless in real time with --web on a
// free loopback port, its TNC a TCP peer of this script that feeds it monitor lines; Chromium,
// driven by playwright-core, opens the page and checks the map, the live updates, the tables,
// hostile texts and the access token; the station then ends on SIGTERM and has saved.
// Usage: node situation_page.test.mjs ZEKO SOURCE_DIR ARTIFACT_DIR
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const [zeko, sourceDir, artifactDir] = process.argv.slice(2);
const require = createRequire(path.resolve(sourceDir, 'web', 'package.json'));
const { chromium } = require('playwright-core');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) passes += 1;
  else failures += 1;
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
}

// A TNC on loopback: the station connects to it. Like a TNC it answers "cmd:" in command mode
// (after a control-C, until "conv") and holds the monitor lines meanwhile, so that none is
// taken for its answer to the station's handshake.
function startTnc() {
  return new Promise((resolve) => {
    const peers = [];
    let commandMode = false;
    let held = [];
    let typed = '';
    const write = (text) => peers.forEach((p) => p.write(text));
    const server = net.createServer((socket) => {
      peers.push(socket);
      socket.on('data', (data) => {
        for (const c of data.toString('latin1')) {
          if (c === '\x03') {
            commandMode = true;
            typed = '';
            write('\r\ncmd:');
          } else if (c === '\r') {
            if (commandMode && typed.trim().toLowerCase() === 'conv') {
              commandMode = false;
              held.forEach((line) => write(line + '\r\n'));
              held = [];
            } else if (commandMode) {
              write('\r\ncmd:');
            }
            typed = '';
          } else {
            typed += c;
          }
        }
      });
      socket.on('error', () => {});
    });
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port,
      connected: () => peers.length > 0,
      send: (line) => (commandMode ? held.push(line) : write(line + '\r\n')),
      close: () => { peers.forEach((p) => p.destroy()); server.close(); },
    }));
  });
}

// A path of the station's server, with the page address's token if it has one.
function apiUrl(address, path) {
  const url = new URL(path, address);
  url.search = new URL(address).search;
  return url.href;
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('timed out waiting for ' + what);
}

// The station, headless, on the demo's maps and configuration with its TNC on `tncPort`.
async function startStation(tncPort, extra) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'zeko-web-state-'));
  const child = spawn(zeko, ['--demo', '--keep', '--headless', '--web', '127.0.0.1:0',
    '--com1', 'tcp:127.0.0.1:' + tncPort, ...extra],
  { env: { ...process.env, XDG_STATE_HOME: state, TZ: 'UTC' }, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { process.stderr.write(d); });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  await waitFor('the page address', () => /situation page is at (\S+)/.test(out), 20);
  const address = out.match(/situation page is at (\S+)/)[1];
  // The first snapshot comes from the main loop: the start-up, which empties the TNC's line
  // once it has set it up, is over.
  await waitFor('the first snapshot', async () => {
    try {
      return (await fetch(apiUrl(address, 'api/situation'))).status === 200;
    } catch {
      return false;
    }
  }, 30);
  return { child, exited, address, output: () => out };
}

const STATIONS = [
  'K1AAA>ZEKO:@010000/3925.00N/07702.00W>090/020/Mobile east',
  'K1BBB>ZEKO:@010000/3842.00N/07610.00W-Home station',
  'K1WX>ZEKO:@010000/3912.00N/07640.00W_180/010/T072/R0.5/WXstn(auto)',
];
const HOSTILE_SCRIPT = '<script>window.__hostile=1</script>';
const HOSTILE_IMG = '<img src=x onerror=window.__hostile=2>';
const HOSTILE = [
  'K9EVIL>ZEKO:' + HOSTILE_SCRIPT,
  'K9IMG>ZEKO:' + HOSTILE_IMG,
];
const MESSAGE = 'K1BBB>ZEKO:N0ZEK    :Net at 1900 <b>tonight</b>{1';

async function mainRun(browser) {
  const tnc = await startTnc();
  const station = await startStation(tnc.port, []);
  try {
    await waitFor('the TNC connection', () => tnc.connected(), 20);
    for (const line of [...STATIONS, ...HOSTILE, MESSAGE]) tnc.send(line);
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(station.address);

    // A marker for each station heard and the own station.
    const calls = ['N0ZEK', 'K1AAA', 'K1BBB', 'K1WX'];
    await waitFor('a marker per station', async () =>
      (await page.locator('.station-marker').evaluateAll((m) => m.map((e) => e.dataset.call)))
        .filter((c) => calls.includes(c)).length === calls.length, 10);
    check(true, 'the map shows a marker for each station heard');
    const mapLines = await page.locator('#map path.leaflet-interactive, #map svg path').count();
    check(mapLines > 10, 'the station\'s own maps are drawn under the stations (' + mapLines + ' lines)');

    // A station heard after the page opened comes without a reload.
    const heardAt = Date.now();
    tnc.send('K2NEW>ZEKO:@010000/3835.00N/07655.00W>045/030/Heard later');
    await page.locator('.station-marker[data-call="K2NEW"]').waitFor({ state: 'attached', timeout: 2000 })
      .catch(async (e) => {
        const now = await (await fetch(new URL('api/situation', station.address))).json();
        console.log(now.serial, now.heard.map((h) => h.line), now.stations.map((s) => s.call));
        throw e;
      });
    check(Date.now() - heardAt < 2000, 'a station heard after the page opened appears within 2 s (' +
      (Date.now() - heardAt) + ' ms)');

    // A station that moves leaves its track on the map.
    tnc.send('K1AAA>ZEKO:@010001/3920.00N/07650.00W>090/020/Mobile east');
    await waitFor('a track', async () => (await page.locator('#map path.leaflet-interactive').count()) > 0, 5);
    check(true, 'a station that moved has its track on the map');

    // The tables hold what the station's lists hold.
    const situation = await (await page.request.get(new URL('api/situation', station.address).href)).json();
    await page.click('button[data-tab="posits"]');
    const positsRows = await page.locator('#posits tbody tr').evaluateAll((rows) =>
      rows.map((r) => [...r.cells].map((c) => c.textContent)));
    const byCall = new Map(situation.stations.map((s) => [s.call, s]));
    check(positsRows.length === situation.stations.length &&
      positsRows.every((cells) => byCall.has(cells[0]) &&
        cells.slice(2).every((c) => byCall.get(cells[0]).positsLine.includes(c.trim()))),
    'the POSITS table holds the POSITS lines');
    await page.screenshot({ path: path.join(artifactDir, 'posits-tab.png') });
    await page.click('button[data-tab="latest"]');
    const latestRows = await page.locator('#latest tbody tr').evaluateAll((rows) =>
      rows.map((r) => [...r.cells].map((c) => c.textContent)));
    check(latestRows.length === situation.latest.length &&
      latestRows.every((cells, i) => situation.latest[i].line.startsWith(cells[0]) &&
        situation.latest[i].line.endsWith(cells[2])), 'the LATEST table holds the LATEST lines');
    await page.click('button[data-tab="all"]');
    const allCount = await page.locator('#all tbody tr').count();
    check(allCount === situation.all.length && allCount >= STATIONS.length, 'the ALL table holds the ALL lines');

    await page.click('button[data-tab="log"]');
    await waitFor('the beacon log', async () => (await page.locator('#log tbody tr').count()) === allCount, 5);
    check(true, 'the beacon log holds the beacons of the session');

    // Hostile texts show as the characters they are.
    await page.click('button[data-tab="latest"]');
    const texts = await page.locator('#latest tbody td').allTextContents();
    check(texts.includes(HOSTILE_SCRIPT), 'a <script> status shows literally');
    check(texts.includes(HOSTILE_IMG), 'an <img onerror> status shows literally');
    check(await page.evaluate(() => window.__hostile === undefined), 'no hostile text ran');
    check(await page.locator('main img:not(#screen)').count() === 0, 'no hostile element was made');

    // The message heard, as text, with its state.
    await page.click('button[data-tab="messages"]');
    const messages = await page.locator('#messages tbody tr').evaluateAll((rows) =>
      rows.map((r) => [...r.cells].map((c) => c.textContent)));
    check(messages.some((m) => m[0] === 'IN' && m[1] === 'K1BBB' && m[2] === 'Net at 1900 <b>tonight</b>' &&
      m[3] === '1' && m[4] === 'received'), 'the message heard is listed, literally, with its state');

    // Sorting by a column.
    await page.click('button[data-tab="latest"]');
    await page.click('#latest th[data-key="unit"]');
    await page.click('#latest th[data-key="unit"]');
    const units = await page.locator('#latest tbody tr td:first-child').allTextContents();
    check(units.join() === [...units].sort().reverse().join(), 'a second click sorts the other way');

    // The operator's screen.
    await page.click('button[data-tab="screen"]');
    await waitFor('the screen picture', () => page.locator('#screen').evaluate((i) => i.complete && i.naturalWidth === 640), 5);
    check(true, 'the operator\'s screen shows as a 640x350 picture');

    // A station's page: reports, track and weather.
    await page.click('button[data-tab="map"]');
    await page.locator('.station-marker[data-call="K1WX"]').click();
    await page.waitForURL(/station\.html\?call=K1WX$/, { timeout: 5000 });
    check(true, 'a click on a station opens its page');
    await page.locator('#reports tbody tr').first().waitFor({ timeout: 5000 });
    check(!(await page.locator('#weather').evaluate((w) => w.hidden)), 'a weather station\'s page plots its weather');
    await page.screenshot({ path: path.join(artifactDir, 'station-page.png') });

    await page.goto(station.address);
    await page.locator('.station-marker[data-call="K2NEW"]').waitFor({ timeout: 5000 });
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(artifactDir, 'situation-page.png') });
    check(errors.length === 0, 'no script errors or refused resources (' + errors.join('; ') + ')');

    // SIGTERM saves like Q and ends cleanly.
    station.child.kill('SIGTERM');
    const end = await station.exited;
    check(end.code === 0, 'SIGTERM ends the station with status 0');
    const kept = station.output().match(/scratch copy is kept in (\S+)/);
    check(kept && fs.existsSync(path.join(kept[1], 'data', 'BACKUP.BK')), 'the station saved BACKUP.BK on SIGTERM');
    if (kept) fs.rmSync(kept[1], { recursive: true, force: true });
  } finally {
    station.child.kill('SIGKILL');
    tnc.close();
  }
}

async function tokenRun(browser) {
  const tnc = await startTnc();
  const station = await startStation(tnc.port, ['--web-token']);
  try {
    const withToken = new URL(station.address);
    check(withToken.searchParams.get('token')?.length === 32, 'the address printed carries a token');
    const bare = withToken.origin + '/';
    const context = await browser.newContext();
    for (const [what, url] of [['no token', bare], ['a wrong token', bare + '?token=' + '0'.repeat(32)],
      ['no token, the events', bare + 'api/events'], ['no token, the situation', bare + 'api/situation']]) {
      const response = await context.request.get(url);
      check(response.status() === 403 && (await response.body()).length === 0, what + ' gets nothing');
    }
    const page = await context.newPage();
    await page.goto(station.address);
    await page.locator('#live.on').waitFor({ timeout: 5000 });
    check(true, 'the page opened with its token runs live');
    station.child.kill('SIGTERM');
    await station.exited;
    const kept = station.output().match(/scratch copy is kept in (\S+)/);
    if (kept) fs.rmSync(kept[1], { recursive: true, force: true });
  } finally {
    station.child.kill('SIGKILL');
    tnc.close();
  }
}

fs.mkdirSync(artifactDir, { recursive: true });
const browser = await chromium.launch({
  executablePath: CHROMIUM,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  await mainRun(browser);
  await tokenRun(browser);
} catch (e) {
  failures += 1;
  console.log('FAIL ' + e.message);
} finally {
  await browser.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
