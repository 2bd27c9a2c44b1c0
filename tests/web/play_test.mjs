// The browser build played in headless Chromium, twice. Each first visit's privacy question is
// declined as a player may (screens.mjs passes every launch screen).
// As a desktop browser (mouse): the lobby appears, PLAY starts level 1, the hero is dragged onto the
// enemy floors until the level is won, the page is reloaded and the progress is still there.
// As a phone (390x844 at 3 device pixels per CSS pixel, touch only): a cold first visit with a 4x
// slower CPU and a fast-4G network (time to the first lobby frame, bytes sent); the web app
// manifest and its installability; the service worker; sound running after the first tap; the
// backing store's pixel ratio; level 1 played by touch with the frame rate of a fight; an offline
// start with the HTTP cache disabled; a new build served and taken over through the update notice;
// the "turn your phone" prompt in landscape. On the desktop, hiding the page pauses the level and
// Escape resumes it; on both, the fight's hits vibrate (navigator.vibrate). The console stays quiet
// throughout (warnings and errors only). Screenshots go to OUT_DIR.
// Usage: node play_test.mjs URL OUT_DIR SITE_DIR ACCESS_LOG
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { FRAME_CLOCK, PHONE, coldVisit, firstFrame, launch, median, medianFps, sleep } from "./browser.mjs";
import { PLAY, playFights } from "./level1.mjs";
import { PageProbe } from "./page_probe.mjs";
import { MousePlayer, TouchPlayer, playArea } from "./player.mjs";
import { reachLobby } from "./screens.mjs";

const [url, outDir, siteDir, accessLog] = process.argv.slice(2);
if (!url || !outDir || !siteDir || !accessLog) {
  console.error("usage: node play_test.mjs URL OUT_DIR SITE_DIR ACCESS_LOG");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const LEVEL_LABEL = { x: 20, y: 30, width: 160, height: 55 };  // "Level N" in the lobby's top bar
// Lines the advertisement code writes at the error level although nothing failed.
const ERROR_LEVEL_DIAGNOSTICS = ["Banner refresh time = ", "OnBannerAdLoadedEvent", "OnBannerComplete",
  "Interstitial Ads for continue not ready", "Rewarded ads not ready"];
// The goals. Only the bytes are checked: times depend on the machine and are reported, not tested.
const GOALS = { bytes: 3.5e6, coldStartMs: 5000, fightFps: 50 };

const problems = [];
const figures = [];

// Console messages by kind; what a quiet console may not hold becomes a problem at the end.
function watchConsole(page, who) {
  const warnings = new Set();
  page.on("console", (message) => {
    const type = message.type(), text = message.text();
    if (type === "error") {
      if (!ERROR_LEVEL_DIAGNOSTICS.some((d) => text.startsWith(d))) problems.push(`${who}: console error: ${text}`);
    } else if (type === "warn" || type === "warning") {
      warnings.add(text.slice(0, 160));
    } else {
      problems.push(`${who}: console ${type} (only warnings and errors belong there): ${text}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`${who}: page error: ${error.message}`));
  return warnings;
}

// The page hidden (another tab, the phone's home screen) pauses the level; back on the page the
// pause screen waits under the return's app-open advertisement: Escape closes that, then resumes
// the level as the Resume button would.
async function pauseByHiding(page, probe, shot, who) {
  const showPage = (hidden) =>
    page.evaluate((h) => {
      for (const [name, value] of [["hidden", h], ["visibilityState", h ? "hidden" : "visible"]])
        Object.defineProperty(document, name, { get: () => value, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  const from = await probe.mark();
  await showPage(true);
  if (!(await probe.waitForLog("Game paused", 5000, from))) problems.push(`${who}: a hidden page did not pause the level`);
  const shown = await probe.mark();
  await showPage(false);
  if (await probe.waitForLog("Displayed app open ad", 5000, shown)) {
    await sleep(500);
    await page.keyboard.press("Escape");
    if (!(await probe.waitForLog("Closed app open ad", 5000, shown)))
      problems.push(`${who}: Escape did not close the advertisement`);
  }
  await sleep(800);
  await shot("paused");
  const paused = await probe.mark();
  await page.keyboard.press("Escape");
  if (!(await probe.waitForLog("Game resumed", 5000, paused))) problems.push(`${who}: Escape did not resume the paused level`);
  await sleep(500);
}

async function playLevel1(probe, player, shot, who, { beforeFights } = {}) {
  const from = await probe.mark();
  await player.tap(PLAY);
  await sleep(2500);
  await shot("level-1");
  if (beforeFights) await beforeFights();
  await sleep(2000);  // a screenshot slows the next frames of a software GPU: not a fight's own cost
  const fights = await playFights(probe, player);
  if (!(await probe.waitForLog("Game Won", 15000, from))) problems.push(`${who}: level 1 was not won`);
  if ((await probe.value("window.powerspireVibrations.length")) === 0)
    problems.push(`${who}: the fight's hits did not vibrate (navigator.vibrate)`);
  await sleep(1500);
  await shot("won");
  return fights;
}

// Every vibration the page asks for (each hit of a fight is one).
const VIBRATION_LOG = `window.powerspireVibrations = [];
  (() => {
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => {
      window.powerspireVibrations.push(pattern);
      return vibrate ? vibrate(pattern) : true;
    };
  })();`;

async function desktop() {
  const view = { width: 1280, height: 800 };
  const { browser, close } = await launch(view.width, view.height);
  try {
    const page = await browser.newPage();
    await page.setViewport(view);
    await page.evaluateOnNewDocument(FRAME_CLOCK);
    await page.evaluateOnNewDocument(VIBRATION_LOG);
    watchConsole(page, "desktop");
    const probe = new PageProbe(await page.createCDPSession());
    const shot = (name) => page.screenshot({ path: path.join(outDir, `desktop-${name}.png`) });
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(probe);
    const area = await playArea(probe);
    const player = new MousePlayer(page, area);
    const met = await reachLobby(probe, player, problems, { shot });
    if (!met.has("the privacy question")) problems.push("desktop: a first visit asked no privacy question");
    await shot("lobby");
    const labelClip = (a) => ({ x: a.x + LEVEL_LABEL.x * a.width / 540, y: a.y + LEVEL_LABEL.y * a.width / 540,
      width: LEVEL_LABEL.width * a.width / 540, height: LEVEL_LABEL.height * a.width / 540 });
    const labelBefore = await page.screenshot({ clip: labelClip(area) });
    await playLevel1(probe, player, shot, "desktop", { beforeFights: () => pauseByHiding(page, probe, shot, "desktop") });

    await page.reload({ waitUntil: "load" });
    probe.reset();
    await firstFrame(probe);
    await reachLobby(probe, player, problems);
    await shot("after-reload");
    const labelAfter = await page.screenshot({ clip: labelClip(area) });
    if (Buffer.compare(labelBefore, labelAfter) === 0) problems.push("desktop: after the reload the lobby still shows level 1");
    const stored = await probe.value(`(() => {
      const text = (name) => { try { return new TextDecoder("latin1").decode(FS.readFile(name)); } catch (e) { return ""; } };
      return (text("/data/preferences.db") + text("/data/preferences.db-wal")).includes("PlayerData");
    })()`);
    if (!stored) problems.push("desktop: after the reload the preference store holds no player record");
  } finally {
    await close();
  }
}

// Bytes the server sent since `offset` of its access log, and where the log ends now.
function serverBytes(offset) {
  const text = fs.readFileSync(accessLog, "utf8");
  let bytes = 0;
  for (const line of text.slice(offset).split("\n")) {
    const fields = line.split(" ");
    if (fields.length >= 4) bytes += Number(fields[3]) || 0;
  }
  return { bytes, end: text.length };
}

// A new build on the server: the same files under a new version (what a changed page would be).
function serveNewBuild(oldVersion) {
  const newVersion = [...oldVersion].reverse().join("") === oldVersion ? "0".repeat(12) : [...oldVersion].reverse().join("");
  for (const name of ["index.html", "sw.js"]) {
    const file = path.join(siteDir, name);
    const text = fs.readFileSync(file, "utf8").split(oldVersion).join(newVersion);
    fs.writeFileSync(file, text);
    fs.writeFileSync(file + ".gz", zlib.gzipSync(text));
    fs.writeFileSync(file + ".br", zlib.brotliCompressSync(text));
  }
  return newVersion;
}

async function phone() {
  const view = PHONE.viewport;
  const { browser, close } = await launch(view.width, view.height);
  try {
    const page = await browser.newPage();
    await page.emulate(PHONE);
    await page.evaluateOnNewDocument(FRAME_CLOCK);
    await page.evaluateOnNewDocument(VIBRATION_LOG);
    const warnings = watchConsole(page, "phone");
    const cdp = await page.createCDPSession();
    const probe = new PageProbe(cdp);
    const shot = (name) => page.screenshot({ path: path.join(outDir, `phone-${name}.png`) });

    // A cold first visit on a slow phone.
    const logStart = serverBytes(0).end;
    const { ms: coldMs, bytes } = await coldVisit(page, cdp, probe, url);
    await shot("first-frame");

    // Installable: the manifest as the browser reads it, and nothing it holds against installing.
    const manifest = await cdp.send("Page.getAppManifest");
    if (manifest.errors.length) problems.push(`phone: manifest errors: ${JSON.stringify(manifest.errors)}`);
    const parsed = JSON.parse(manifest.data || "{}");
    const sizes = (parsed.icons || []).map((icon) => `${icon.sizes}/${icon.purpose || "any"}`);
    for (const wanted of ["192x192/any", "512x512/any", "512x512/maskable"])
      if (!sizes.includes(wanted)) problems.push(`phone: the manifest has no ${wanted} icon`);
    if (!["standalone", "fullscreen"].includes(parsed.display) || parsed.orientation !== "portrait" ||
        !parsed.name || !parsed.short_name || !parsed.theme_color || !parsed.background_color)
      problems.push(`phone: the manifest lacks a field a phone asks for: ${manifest.data}`);

    // The service worker: registered after the first frame, controlling the page, every file kept.
    await probe.waitFor("navigator.serviceWorker.controller !== null", 60000, "the service worker");
    const version = await probe.value("PowerspireBuild.version");
    const kept = await probe.value(`caches.open("powerspire-${version}").then((c) => c.keys()).then((k) => k.length)`);
    if (kept < 8) problems.push(`phone: the service worker keeps ${kept} files`);
    const installability = await cdp.send("Page.getInstallabilityErrors");
    const refused = installability.installabilityErrors.map((e) => e.errorId);
    if (refused.length) problems.push(`phone: not installable: ${refused.join(", ")}`);
    await sleep(2000);
    const sent = serverBytes(logStart);
    figures.push(`bytes of a first visit: ${(bytes / 1e6).toFixed(2)} MB received by the page` +
      ` (${(sent.bytes / 1e6).toFixed(2)} MB sent by the server, service worker included; goal ${GOALS.bytes / 1e6} MB)`);
    figures.push(`cold start to the first lobby frame, 4x CPU slowdown and fast 4G: ${(coldMs / 1000).toFixed(2)} s` +
      ` (goal ${GOALS.coldStartMs / 1000} s)`);
    if (bytes > GOALS.bytes) problems.push(`phone: a first visit receives ${bytes} bytes`);

    // Sound: suspended before any touch (the browser's policy), running after the first tap.
    const area = await playArea(probe);
    const player = new TouchPlayer(cdp, area);
    const before = await probe.value("powerspireAudio.states()");
    if (!before.length) problems.push("phone: the game made no audio context");
    if (before.includes("running")) problems.push(`phone: sound ran before any touch (${before}): the check proves nothing`);
    await reachLobby(probe, player, problems, { shot });
    await probe.waitFor(`powerspireAudio.states().length && powerspireAudio.states().every((s) => s === "running")`, 5000,
      "sound after the first tap").catch(async () =>
      problems.push(`phone: after the first tap the audio is ${await probe.value("powerspireAudio.states()")}`));
    await shot("lobby");

    // The backing store: at most 2 device pixels per CSS pixel on a screen of 3.
    const store = await probe.value(`(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, css: r.width, cssHeight: r.height, dpr: devicePixelRatio };
    })()`);
    const ratio = store.width / store.css;
    figures.push(`backing store ${store.width}x${store.height} for ${store.css}x${store.cssHeight} CSS px at device ratio ${store.dpr}: ${ratio.toFixed(2)}`);
    if (Math.abs(ratio - 2) > 0.02) problems.push(`phone: the backing store has ${ratio} pixels per CSS pixel, not 2`);
    if (store.css < 389 || store.cssHeight < 843) problems.push(`phone: the game fills ${store.css}x${store.cssHeight} of 390x844`);

    const fights = await playLevel1(probe, player, shot, "phone");
    const fps = fights.map((fight) => medianFps(fight.frames));
    const work = fights.map((fight) => median(fight.work));
    figures.push(`fights at 390x844@3: ${fps.map((f) => f.toFixed(0)).join(" and ")} fps median (goal ${GOALS.fightFps}),` +
      ` ${work.map((w) => w.toFixed(1)).join(" and ")} ms of the game's main thread per frame`);

    // Offline, honestly: no HTTP cache, no network; only the service worker can answer.
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await page.setOfflineMode(true);
    let fromWorker = 0;
    const countWorker = (event) => { if (event.response.fromServiceWorker) ++fromWorker; };
    cdp.on("Network.responseReceived", countWorker);
    await page.reload({ waitUntil: "load" });
    probe.reset();
    await firstFrame(probe);
    cdp.off("Network.responseReceived", countWorker);
    const offline = await probe.value(`({ protocol: location.protocol, title: document.title, build: PowerspireBuild.version })`);
    if (offline.protocol !== "http:" || offline.title !== "Powerspire" || offline.build !== version || fromWorker < 4)
      problems.push(`phone: the offline start was not the game's (${JSON.stringify(offline)}, ${fromWorker} answers from the worker)`);
    await reachLobby(probe, player, problems);
    await shot("offline-lobby");
    figures.push(`offline start after one visit: ${fromWorker} files from the service worker, level kept`);
    await page.setOfflineMode(false);
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });

    // A new build on the server: the page offers it, "Restart" takes it, the old cache goes.
    const next = serveNewBuild(version);
    await probe.value("navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)");
    await probe.waitFor(`!document.getElementById("update").hidden`, 30000, "the update notice");
    await shot("update-ready");
    const restart = await probe.value(`(() => { const r = document.getElementById("restart").getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
    await player.tapAt(restart);
    await sleep(1000);
    probe.reset();
    await probe.waitFor(`window.PowerspireBuild && PowerspireBuild.version === "${next}" && window.powerspireFirstFrame`, 60000,
      "the new build after Restart");
    const caches = await probe.value("caches.keys()");
    if (caches.join() !== `powerspire-${next}`) problems.push(`phone: after the update the caches are ${caches.join(", ")}`);
    await reachLobby(probe, player, problems);

    // On its side: the game asks to be held upright.
    await page.setViewport({ ...view, width: view.height, height: view.width, isLandscape: true });
    await sleep(800);
    if ((await probe.value(`getComputedStyle(document.getElementById("turn")).display`)) === "none")
      problems.push("phone: no prompt to turn the phone in landscape");
    await shot("landscape");
    await page.setViewport(view);
    await sleep(800);
    if ((await probe.value(`getComputedStyle(document.getElementById("turn")).display`)) !== "none")
      problems.push("phone: the turn prompt stays in portrait");
    if (warnings.size) figures.push(`console warnings (browser and game): ${[...warnings].join(" | ")}`);
  } finally {
    await close();
  }
}

try {
  await desktop();
  await phone();
} catch (error) {
  problems.push(`test stopped: ${error.message}`);
}
for (const figure of figures) console.log(figure);
for (const problem of problems) console.error(`FAIL ${problem}`);
console.log(problems.length ? "web test failed"
  : "web test passed: desktop and phone played level 1 (a hidden page paused, the hits vibrated), progress kept, installable, offline, updated");
process.exit(problems.length ? 1 : 0);
