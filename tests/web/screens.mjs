// The screens a player meets from the launch to the lobby, and how a player gets past each: the
// first visit's privacy question (answered "denied" unless told otherwise) and the launch's app-open
// advertisement ("Continue to app"). A new one is one more entry: the log line that shows it, the
// point a player taps (for the answer asked for), the log line that says it is done.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const LAUNCH_SCREENS = [
  {
    name: "the privacy question",
    shown: "Privacy: the question is put to the player",
    tap: (answers) => (answers.privacy === "granted" ? { x: 377, y: 730, anchor: "middle" }
                                                     : { x: 163, y: 730, anchor: "middle" }),
    done: "Privacy: recording and attribution",
  },
  {
    name: "the app-open advertisement",
    shown: "Displayed app open ad",
    tap: () => ({ x: 270, y: 790, anchor: "middle" }),
    done: "Closed app open ad",
  },
];

/// From the first frame to the lobby, answering each launch screen that shows within `ms`;
/// `shot(name)` keeps a picture of each before it is answered.
export async function reachLobby(probe, player, problems, { answers = { privacy: "denied" }, shot, ms = 10000 } = {}) {
  const waiting = [...LAUNCH_SCREENS];
  const passed = new Set();
  const end = Date.now() + ms;
  while (waiting.length && Date.now() < end) {
    await probe.readLog();
    const i = waiting.findIndex((screen) => probe.lines.some((line) => line.includes(screen.shown)));
    if (i < 0) {
      await sleep(100);
      continue;
    }
    const [screen] = waiting.splice(i, 1);
    await sleep(600);  // its entrance
    if (shot) await shot(screen.name.replace(/^the /, "").replace(/[^a-z]+/g, "-"));
    await player.tap(screen.tap(answers));
    if (!(await probe.waitForLog(screen.done, 5000))) problems.push(`${screen.name} did not close`);
    passed.add(screen.name);
  }
  await sleep(1500);  // the lobby's entrance animations
  return passed;
}
