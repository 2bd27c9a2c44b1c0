// The browser build's upload queue: the page sends its events to a collector (collector_stand_in.py)
// through the page's fetch, gzip-compressed, each line with its event id, install id, session id and
// app version; after a reload the new session's events follow and none is sent twice. Nothing is sent
// before the first visit's privacy question is accepted (with a click, as a player would).
// Usage: node upload_test.mjs PAGE_URL COLLECTOR_URL RECEIVED_FILE
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { answerPrivacyQuestion } from "./privacy_question.mjs";

const [pageUrl, collectorUrl, receivedFile] = process.argv.slice(2);
if (!pageUrl || !collectorUrl || !receivedFile) {
  console.error("usage: node upload_test.mjs PAGE_URL COLLECTOR_URL RECEIVED_FILE");
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const received = () => {
  const text = fs.existsSync(receivedFile) ? fs.readFileSync(receivedFile, "utf8") : "";
  return text.split("\n").filter((line) => line.trim()).map((line) => JSON.parse(line));
};
const waitFor = async (done, ms) => {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (done()) return true;
    await sleep(200);
  }
  return done();
};

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "powerspire-chromium-"));
const args = ["--enable-unsafe-swiftshader", "--no-first-run", `--user-data-dir=${profile}`, "--window-size=540,960"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args, protocolTimeout: 60000,
});
const problems = [];
try {
  const page = await browser.newPage();
  const url = `${pageUrl}?analytics.collector_url=${encodeURIComponent(collectorUrl)}&analytics.upload_batch_seconds=1`;
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.powerspireFirstFrame", { timeout: 90000 });
  await sleep(3000);  // a batch would be due by now
  if (received().length > 0) problems.push("events were sent before the privacy question was answered");
  if (!(await answerPrivacyQuestion(page, "granted"))) problems.push("the privacy question did not take the answer");
  if (!(await waitFor(() => received().length > 0, 60000))) problems.push("no event reached the collector");
  const first = received();
  for (const event of first)
    for (const member of ["event_id", "install_id", "session_id", "app_version", "time", "name", "params"])
      if (!(member in event)) problems.push(`an event line has no ${member}: ${JSON.stringify(event)}`);
  await sleep(1500);  // the upload cursor reaches IndexedDB with the next frames

  await page.reload({ waitUntil: "load" });
  const sessions = () => new Set(received().map((event) => event.session_id)).size;
  if (!(await waitFor(() => sessions() >= 2, 60000))) problems.push("the second session's events did not arrive");
  const all = received();
  const ids = new Set(all.map((event) => event.event_id));
  if (ids.size !== all.length) problems.push(`${all.length - ids.size} events arrived twice`);
  if (new Set(all.map((event) => event.install_id)).size !== 1) problems.push("the install id changed with the reload");
  console.log(`upload test: ${all.length} events from ${sessions()} sessions, each once`);
} catch (error) {
  problems.push(`test stopped: ${error.message}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const problem of problems) console.error(`FAIL ${problem}`);
console.log(problems.length ? "upload test failed" : "upload test passed");
process.exit(problems.length ? 1 : 0);
