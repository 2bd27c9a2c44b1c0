// Headless Chromium as the browser tests and the measurement use it: a fresh profile per launch, a
// phone (390x844 at 3 device pixels per CSS pixel, touch only), the page's frame clock, and a cold
// first visit on a slow phone (4x slower CPU, fast 4G).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer, { PredefinedNetworkConditions } from "puppeteer-core";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36",
};

/// A browser with a profile of its own (gone with close()); sound waits for the page's first gesture.
export async function launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "powerspire-chromium-"));
  const args = [
    "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--autoplay-policy=document-user-activation-required", `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args, protocolTimeout: 120000,
  });
  return { browser, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// Every frame's time, for the frame rate of a fight (the browser's frames, so a slow game shows).
export const FRAME_CLOCK = `window.powerspireFrameTimes = [];
  requestAnimationFrame(function tick(t) {
    const times = window.powerspireFrameTimes;
    times.push(t);
    if (times.length > 4000) times.splice(0, 2000);
    requestAnimationFrame(tick);
  });`;

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
}

/// The value below which `share` (0 to 1) of the values lie.
export function quantile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))] : 0;
}

export function medianFps(times) {
  const gap = median(times.slice(1).map((t, i) => t - times[i]));
  return gap > 0 ? 1000 / gap : 0;
}

/// performance.now() of the game's first frame, once there is one.
export async function firstFrame(probe) {
  await probe.waitFor("window.powerspireFirstFrame", 90000, "the first frame");
  return probe.value("window.powerspireFirstFrame");
}

/// Opens `url` as a first visit on a slow phone: milliseconds to the game's first frame and the
/// bytes the page received meanwhile (compressed, as sent). The page runs at full speed afterwards.
export async function coldVisit(page, cdp, probe, url) {
  await cdp.send("Network.enable");
  let bytes = 0;
  const count = (event) => { bytes += event.encodedDataLength; };
  cdp.on("Network.loadingFinished", count);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.emulateNetworkConditions(PredefinedNetworkConditions["Fast 4G"]);
  await page.goto(url, { waitUntil: "load" });
  const ms = await firstFrame(probe);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await page.emulateNetworkConditions(null);
  cdp.off("Network.loadingFinished", count);
  return { ms, bytes };
}
