// The screens a player meets from the launch to the lobby, and how a player gets past each: the
// launch's app-open advertisement ("Continue to app"). A new one (a consent question) is one more
// entry: the log line that shows it, the point a player taps, the log line that says it is done.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const LAUNCH_SCREENS = [
  {
    name: "the app-open advertisement",
    shown: "Displayed app open ad",
    tap: { x: 270, y: 790, anchor: "middle" },
    done: "Closed app open ad",
  },
];

/// From the first frame to the lobby, answering each launch screen that shows within `ms`.
export async function reachLobby(probe, player, problems, from = 0, ms = 10000) {
  const waiting = [...LAUNCH_SCREENS];
  const end = Date.now() + ms;
  while (waiting.length && Date.now() < end) {
    await probe.readLog();
    const lines = probe.lines.slice(from);
    const i = waiting.findIndex((screen) => lines.some((line) => line.includes(screen.shown)));
    if (i < 0) {
      await sleep(100);
      continue;
    }
    const [screen] = waiting.splice(i, 1);
    await sleep(500);  // its entrance
    await player.tap(screen.tap);
    if (!(await probe.waitForLog(screen.done, 5000, from))) problems.push(`${screen.name} did not close`);
  }
  await sleep(1500);  // the lobby's entrance animations
}
