// Measures browser builds side by side, as a phone meets them (390x844 at 3 device pixels per CSS
// pixel, touch only): per build and round, a cold first visit with a 4x slower CPU and fast 4G (the
// time to the first frame and the bytes received), then level 1's two fights played by touch (the
// browser's frame rate and the game's own main-thread work per frame, median and 90th percentile).
// The builds take turns in every round, so a busy machine weighs on each alike.
// Usage: node measure.mjs ROUNDS NAME=URL [NAME=URL ...]
import { PHONE, FRAME_CLOCK, coldVisit, launch, median, medianFps, quantile, sleep } from "./browser.mjs";
import { PLAY, playFights } from "./level1.mjs";
import { PageProbe } from "./page_probe.mjs";
import { TouchPlayer, playArea } from "./player.mjs";
import { reachLobby } from "./screens.mjs";

const [roundsArg, ...named] = process.argv.slice(2);
const rounds = Number(roundsArg);
const builds = named.map((arg) => {
  const at = arg.indexOf("=");
  return { name: arg.slice(0, at), url: arg.slice(at + 1), runs: [] };
});
if (!(rounds >= 1) || !builds.length || builds.some((b) => !b.name || !/^https?:/.test(b.url))) {
  console.error("usage: node measure.mjs ROUNDS NAME=URL [NAME=URL ...]");
  process.exit(2);
}

async function measure(url) {
  const { browser, close } = await launch(PHONE.viewport.width, PHONE.viewport.height);
  try {
    const page = await browser.newPage();
    await page.emulate(PHONE);
    await page.evaluateOnNewDocument(FRAME_CLOCK);
    const cdp = await page.createCDPSession();
    const probe = new PageProbe(cdp);
    const cold = await coldVisit(page, cdp, probe, url);
    const player = new TouchPlayer(cdp, await playArea(probe));
    const problems = [];
    await reachLobby(probe, player, problems);
    await player.tap(PLAY);
    await sleep(4500);  // the level's entrance
    const fights = await playFights(probe, player);
    if (problems.length) throw new Error(problems.join("; "));
    const work = fights.flatMap((fight) => fight.work);
    return {
      coldMs: cold.ms, bytes: cold.bytes, fps: median(fights.map((fight) => medianFps(fight.frames))),
      workMedian: median(work), workP90: quantile(work, 0.9), frames: work.length,
    };
  } finally {
    await close();
  }
}

for (let round = 1; round <= rounds; ++round) {
  for (const build of builds) {
    const run = await measure(build.url);
    build.runs.push(run);
    console.log(`round ${round} ${build.name}: first frame ${(run.coldMs / 1000).toFixed(2)} s, ` +
      `${(run.bytes / 1e6).toFixed(2)} MB, fights ${run.fps.toFixed(0)} fps, ` +
      `work per frame ${run.workMedian.toFixed(2)} ms median, ${run.workP90.toFixed(2)} ms p90 (${run.frames} frames)`);
  }
}

const of = (build, key) => median(build.runs.map((run) => run[key]));
console.log(`\nmedians of ${rounds} round(s):`);
console.log("build      first frame   received   fight fps   work/frame median   work/frame p90");
for (const build of builds)
  console.log(`${build.name.padEnd(10)} ${(of(build, "coldMs") / 1000).toFixed(2).padStart(9)} s ` +
    `${(of(build, "bytes") / 1e6).toFixed(2).padStart(8)} MB ${of(build, "fps").toFixed(0).padStart(11)} ` +
    `${of(build, "workMedian").toFixed(2).padStart(16)} ms ${of(build, "workP90").toFixed(2).padStart(13)} ms`);
