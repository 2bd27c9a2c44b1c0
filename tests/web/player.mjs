// A player's hands: taps and drags at points of the game's 540x960 design space, by mouse or by
// touch (DevTools touch events, never the mouse). On a phone taller than 9:16 the layout grows:
// the world and the top of the screen stay put, so a point says which edge it keeps to
// (anchor "top", the default, "middle" or "bottom").
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const DESIGN = { width: 540, height: 960 };

/// The play area in CSS pixels (the canvas).
export async function playArea(probe) {
  return probe.value(`(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  })()`);
}

/// CSS pixels of a design point.
export function onScreen(area, point) {
  const s = area.width / DESIGN.width;
  const y = point.anchor === "bottom" ? area.height - (DESIGN.height - point.y) * s
          : point.anchor === "middle" ? area.height / 2 + (point.y - DESIGN.height / 2) * s
          : point.y * s;
  return { x: area.x + point.x * s, y: area.y + y };
}

export class MousePlayer {
  constructor(page, area) {
    this.page = page;
    this.area = area;
  }
  async tap(point) {
    const p = onScreen(this.area, point);
    await this.page.mouse.click(p.x, p.y);
  }
  async drag(from, to) {
    const a = onScreen(this.area, from), b = onScreen(this.area, to);
    await this.page.mouse.move(a.x, a.y);
    await this.page.mouse.down();
    for (let i = 1; i <= 12; ++i) await this.page.mouse.move(a.x + ((b.x - a.x) * i) / 12, a.y + ((b.y - a.y) * i) / 12);
    await sleep(100);
    await this.page.mouse.up();
  }
}

export class TouchPlayer {
  constructor(cdp, area) {
    this.cdp = cdp;
    this.area = area;
  }
  async touch(type, p) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }],
    });
  }
  /// A tap at CSS pixels.
  async tapAt(p) {
    await this.touch("touchStart", p);
    await sleep(60);
    await this.touch("touchEnd", p);
  }
  async tap(point) {
    await this.tapAt(onScreen(this.area, point));
  }
  async drag(from, to) {
    const a = onScreen(this.area, from), b = onScreen(this.area, to);
    await this.touch("touchStart", a);
    for (let i = 1; i <= 12; ++i) {
      await sleep(16);
      await this.touch("touchMove", { x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12 });
    }
    await sleep(100);
    await this.touch("touchEnd", b);
  }
}
