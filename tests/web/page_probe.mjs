// Reads the page as a script of its own would, never as a player: Runtime.evaluate without a user
// gesture, so no check passes because the test itself activated the page (puppeteer's evaluate
// would grant one). Also follows the game's log (powerspireLog, kept by the page).
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class PageProbe {
  constructor(cdp) {
    this.cdp = cdp;
    this.lines = [];
    this.next = 0;
  }

  /// The value of a JavaScript expression (promises awaited).
  async value(expression) {
    const r = await this.cdp.send("Runtime.evaluate", {
      expression, userGesture: false, awaitPromise: true, returnByValue: true,
    });
    if (r.exceptionDetails)
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  /// Polls until the expression is truthy (a page that is navigating is asked again).
  async waitFor(expression, ms, what = expression) {
    const end = Date.now() + ms;
    for (;;) {
      try {
        const v = await this.value(expression);
        if (v) return v;
      } catch (e) {
        if (!/context|navigat|Cannot find/i.test(e.message)) throw e;
      }
      if (Date.now() > end) throw new Error(`timed out after ${ms / 1000} s waiting for ${what}`);
      await sleep(100);
    }
  }

  /// A new page: its log starts again.
  reset() {
    this.lines = [];
    this.next = 0;
  }

  async readLog() {
    const got = await this.value(`({ origin: performance.timeOrigin,
      ...(window.powerspireLog ? powerspireLog.since(${this.next}) : { lines: [], next: ${this.next} }) })`);
    if (this.origin !== undefined && got.origin !== this.origin) {
      // Another page (a reload): its log starts again.
      this.origin = got.origin;
      this.reset();
      return this.readLog();
    }
    this.origin = got.origin;
    this.lines.push(...got.lines);
    this.next = got.next;
  }

  /// Where the log stands now: waitForLog(text, ms, mark) only looks at later lines.
  async mark() {
    await this.readLog();
    return this.lines.length;
  }

  async waitForLog(text, ms, from = 0) {
    const end = Date.now() + ms;
    for (;;) {
      try {
        await this.readLog();
      } catch (e) {
        if (!/context|navigat|Cannot find/i.test(e.message)) throw e;
      }
      if (this.lines.slice(from).some((line) => line.includes(text))) return true;
      if (Date.now() > end) return false;
      await sleep(100);
    }
  }
}
