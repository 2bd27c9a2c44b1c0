// The privacy question of a first visit, answered as a player would: a click on the button of the
// answer, found where the game draws it (the 9:16 play area letter-boxed in the canvas), then the
// answer read back from the page's preference store.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The buttons' centres on the game's 1080x1920 reference canvas.
const BUTTONS = { granted: { x: 755, y: 1460 }, denied: { x: 325, y: 1460 } };

// Clicks `answer` ("granted" or "denied") once the first frame is up; returns whether the page
// then holds that answer.
export async function answerPrivacyQuestion(page, answer) {
  await page.waitForFunction("window.powerspireFirstFrame", { timeout: 90000 });
  await sleep(800);  // the question's first frames
  const box = await page.evaluate(() => {
    const r = document.querySelector("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / 1080, box.height / 1920);
  const left = box.x + (box.width - 1080 * scale) / 2;
  const top = box.y + (box.height - 1920 * scale) / 2;
  const at = BUTTONS[answer];
  await page.mouse.click(left + at.x * scale, top + at.y * scale);
  const end = Date.now() + 5000;
  while (Date.now() < end) {
    const stored = await page.evaluate(() => {
      const text = (name) => {
        try {
          return new TextDecoder("latin1").decode(FS.readFile(name));
        } catch (e) {
          return "";
        }
      };
      return text("/data/preferences.db") + text("/data/preferences.db-wal");
    });
    if (stored.includes("PrivacyConsent") && stored.includes(answer)) return true;
    await sleep(200);
  }
  return false;
}
