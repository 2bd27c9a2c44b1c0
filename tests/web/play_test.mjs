// The browser build played in headless Chromium: the lobby appears, PLAY starts level 1, the hero is
// dragged onto the enemy floors with real mouse events until the level is won, the page is reloaded
// and the progress is still there. The first visit's privacy question is declined with a click, as a
// player may; hiding the page pauses the level and Escape resumes it; the fight's hits vibrate. No console error may appear.
// Screenshots go to OUT_DIR.
// Usage: node play_test.mjs URL OUT_DIR PAGE_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { answerPrivacyQuestion } from "./privacy_question.mjs";

const [url, outDir, pageDir] = process.argv.slice(2);
if (!url || !outDir || !pageDir) {
  console.error("usage: node play_test.mjs URL OUT_DIR PAGE_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Play-area points in a 540x960 window (the page fills it with the portrait canvas).
const VIEW = { width: 540, height: 960 };
const PLAY = { x: 270, y: 700 };
// The launch's app-open advertisement: its "Continue to app" button.
const CONTINUE = { x: 270, y: 790 };
// Level 1: the hero onto the lower enemy (2), then from that floor onto the upper one (6).
const DROPS = [
  { from: { x: 198, y: 615 }, to: { x: 390, y: 600 } },
  { from: { x: 440, y: 615 }, to: { x: 390, y: 470 } },
];
const LEVEL_LABEL = { x: 20, y: 30, width: 160, height: 55 };  // "Level N" in the lobby's top bar

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "powerspire-chromium-"));
const args = [
  "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", `--user-data-dir=${profile}`, `--window-size=${VIEW.width},${VIEW.height}`,
];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

const problems = [];
const logLines = [];
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args, protocolTimeout: 60000,
});
let failed = false;
try {
  const page = await browser.newPage();
  // Every vibration the page asks for (each hit of a fight is one).
  await page.evaluateOnNewDocument(() => {
    window.powerspireVibrations = [];
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => {
      window.powerspireVibrations.push(pattern);
      return vibrate ? vibrate(pattern) : true;
    };
  });
  await page.setViewport(VIEW);
  page.on("console", (message) => {
    logLines.push(message.text());
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));

  const waitForLog = async (text, ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (logLines.some((line) => line.includes(text))) return true;
      await sleep(100);
    }
    return false;
  };
  const shot = async (name) => page.screenshot({ path: path.join(outDir, name) });
  const drag = async (from, to) => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 12; ++i)
      await page.mouse.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
    await sleep(100);
    await page.mouse.up();
  };
  const lobby = async (answer) => {
    await page.waitForFunction("window.powerspireFirstFrame", { timeout: 90000 });
    const firstFrame = await page.evaluate(() => window.powerspireFirstFrame);
    if (answer) {
      await shot("0-privacy-question.png");
      if (!(await answerPrivacyQuestion(page, answer))) problems.push(`the privacy question did not take "${answer}"`);
    }
    // Every launch shows an app-open advertisement once it has loaded: close it as a player would.
    if (await waitForLog("Displayed app open ad", 10000)) {
      await sleep(500);
      await page.mouse.click(CONTINUE.x, CONTINUE.y);
      if (!(await waitForLog("Closed app open ad", 5000))) problems.push("the app-open advertisement did not close");
    }
    await sleep(1500);  // the lobby's entrance animations
    return firstFrame;
  };

  await page.goto(url, { waitUntil: "load" });
  const firstFrameMs = await lobby("denied");
  await shot("1-lobby.png");
  const labelBefore = await page.screenshot({ clip: LEVEL_LABEL });

  await page.mouse.click(PLAY.x, PLAY.y);
  await sleep(2500);
  await shot("2-level-1.png");
  // The page hidden (another tab, the phone's home screen) pauses the level; back on the page the
  // pause screen waits under the return's app-open advertisement: Escape closes that, then resumes
  // the level as the Resume button would.
  const showPage = (hidden) =>
    page.evaluate((h) => {
      for (const [name, value] of [["hidden", h], ["visibilityState", h ? "hidden" : "visible"]])
        Object.defineProperty(document, name, { get: () => value, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  logLines.length = 0;
  await showPage(true);
  if (!(await waitForLog("Game paused", 5000))) problems.push("a hidden page did not pause the level");
  await showPage(false);
  if (await waitForLog("Displayed app open ad", 5000)) {
    await sleep(500);
    await page.keyboard.press("Escape");
    if (!(await waitForLog("Closed app open ad", 5000))) problems.push("Escape did not close the advertisement");
  }
  await sleep(800);
  await shot("2b-paused.png");
  await page.keyboard.press("Escape");
  if (!(await waitForLog("Game resumed", 5000))) problems.push("Escape did not resume the paused level");
  await sleep(500);
  for (const drop of DROPS) {
    await drag(drop.from, drop.to);
    await sleep(3500);  // the fight, and the hero back at the ready
  }
  if (!(await waitForLog("Game Won", 15000))) problems.push("level 1 was not won");
  if ((await page.evaluate(() => window.powerspireVibrations.length)) === 0)
    problems.push("the fight's hits did not vibrate (navigator.vibrate)");
  await sleep(1500);
  await shot("3-won.png");

  logLines.length = 0;
  await page.reload({ waitUntil: "load" });
  await lobby();
  await shot("4-after-reload.png");
  const labelAfter = await page.screenshot({ clip: LEVEL_LABEL });
  if (Buffer.compare(labelBefore, labelAfter) === 0) problems.push("after the reload the lobby still shows level 1");
  const stored = await page.evaluate(() => {
    const text = (name) => {
      try {
        return new TextDecoder("latin1").decode(FS.readFile(name));
      } catch (e) {
        return "";
      }
    };
    return (text("/data/preferences.db") + text("/data/preferences.db-wal")).includes("PlayerData");
  });
  if (!stored) problems.push("after the reload the preference store holds no player record");

  let bytes = 0;
  const sizes = [];
  for (const name of ["index.html", "index.js", "index.wasm", "index.data"]) {
    const size = fs.statSync(path.join(pageDir, name)).size;
    bytes += size;
    sizes.push(`${name} ${(size / 1024).toFixed(0)} KiB`);
  }
  console.log(`page download: ${(bytes / 1048576).toFixed(2)} MiB (${sizes.join(", ")})`);
  console.log(`first lobby frame: ${(firstFrameMs / 1000).toFixed(2)} s after navigation`);
} catch (error) {
  problems.push(`test stopped: ${error.message}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const problem of problems) console.error(`FAIL ${problem}`);
if (problems.length) failed = true;
console.log(failed ? "web test failed" : "web test passed: lobby, a hidden page paused, level 1 won with vibrations, progress kept after a reload");
process.exit(failed ? 1 : 0);
