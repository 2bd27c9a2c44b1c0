// Level 1 as a player plays it, by mouse or touch (player.mjs): PLAY in the lobby, then the hero
// onto the lower enemy (2) and from that floor onto the upper one (6). Each fight's frames are kept:
// the browser's frame times and the game's own main-thread time of each frame.
import { sleep } from "./browser.mjs";

// Design-space points (540x960; see player.mjs for the anchors).
export const PLAY = { x: 270, y: 700, anchor: "bottom" };
export const DROPS = [
  { from: { x: 198, y: 615 }, to: { x: 390, y: 600 } },
  { from: { x: 440, y: 615 }, to: { x: 390, y: 470 } },
];

/// Plays both drops; returns per fight { frames: browser frame times, work: the game's ms per frame }.
export async function playFights(probe, player) {
  const fights = [];
  for (const drop of DROPS) {
    const start = await probe.value("performance.now()");
    await player.drag(drop.from, drop.to);
    await sleep(3500);  // the fight, and the hero back at the ready
    fights.push({
      frames: await probe.value(`window.powerspireFrameTimes.filter((t) => t > ${start})`),
      work: await probe.value(`powerspireFrameMeter.work(${start})`),
    });
  }
  return fights;
}
