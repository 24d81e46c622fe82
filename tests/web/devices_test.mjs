// The page on the screens people own, in headless Chromium: a phone
// (390 x 844, touch), a tablet (1366 x 768, touch) and a desktop with a
// mouse (1366 x 768, a fine pointer). On each: nothing is cut or scrolls
// sideways, the status line is seen whole, every visible control is the
// element at its own centre (none covers another), the first visit opens on
// the demo world, the zoom (button#zoom, and a pinch where there is touch)
// makes a map cell 8 CSS pixels or more and keeps the cursor's cell in view
// while the bar and the keys stay where they are, the name prompt's field
// shows what the program holds after every key, and while a world plays the
// editor's keys give way to the player's, large enough to tap. It saves
// pictures of the phone, the phone zoomed and the tablet playing into
// THARN_WEB_PICTURES, when set.
//
// THARN_SITE as for page_test.mjs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { startSiteServer } from "../../tools/site_server.mjs";
import { launchChromium } from "./browser.mjs";

const site = process.env.THARN_SITE;
const pictures = process.env.THARN_WEB_PICTURES;
assert.ok(site, "THARN_SITE must be set");
const playerBuilt = existsSync(join(site, "player", "zx-player.wasm"));

// Chromium reports the pointer its flags name: 2 coarse, 4 fine; hover 1
// none, 2 hover.
const pointerFlags = (pointer, hover) =>
  `--blink-settings=primaryPointerType=${pointer},availablePointerTypes=${pointer},` +
  `primaryHoverType=${hover},availableHoverTypes=${hover}`;
const kDevices = [
  { name: "phone", touch: true, flags: [pointerFlags(2, 1)],
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "tablet", touch: true, flags: [pointerFlags(2, 1)],
    viewport: { width: 1366, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: "desktop", touch: false, flags: [pointerFlags(4, 2)],
    viewport: { width: 1366, height: 768, deviceScaleFactor: 1 } },
];
const kCellPixels = 7;  // a map cell on the program's screen
const kZoomedCell = 8;  // CSS pixels a zoomed cell has at least

let server;
const problems = [];

before(async () => {
  server = await startSiteServer(site);
});

after(async () => {
  await server?.close();
  assert.deepEqual(problems, []);
});

// A new user's page on `device`, in a browser of its own (which reports the
// device's pointer), loaded and waiting; `close()` ends both.
async function openDevice(device) {
  const chromium = await launchChromium({ args: device.flags });
  const page = await chromium.browser.newPage();
  await page.setViewport(device.viewport);
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`${device.name}: console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`${device.name}: page error: ${error.message}`));
  await load(page);
  return { page, close: () => chromium.close() };
}

async function load(page) {
  await page.goto(server.origin + "/", { waitUntil: "load" });
  await waiting(page);
}

async function waiting(page) {
  await page.waitForFunction(() => document.documentElement.dataset.program === "waiting", { timeout: 10000 });
}

// A tap where there is touch, a click elsewhere.
async function press(page, device, selector) {
  if (device.touch) await page.tap(selector);
  else await page.click(selector);
}

async function pressKey(page, device, key) {
  if (device.touch) await page.tap(`#keys [data-key="${key}"]`);
  else await page.keyboard.press(key);
}

async function save(page, name) {
  if (!pictures) return;
  mkdirSync(pictures, { recursive: true });
  await page.screenshot({ path: join(pictures, name) });
}

// The boxes of the visible controls of the screen's area (buttons, links,
// fields, canvases), with the element found at the middle of the part of
// each that is in view; the page's scroll sizes.
function layout(page) {
  return page.evaluate(() => {
    const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    const clip = (a, b) => ({ left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
      right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom) });
    const name = (element) => element.id ? `#${element.id}` :
      element.dataset.key ? `[data-key="${element.dataset.key}"]` : `${element.tagName.toLowerCase()} "${element.textContent}"`;
    const controls = [...document.querySelectorAll("#screen-area :is(button, a, input, canvas)")]
      .filter((element) => element.checkVisibility({ visibilityProperty: true }))
      .map((element) => {
        const rect = element.getBoundingClientRect();
        let seen = clip(rect, view);
        const scroller = element.closest("#screen-view");
        if (scroller) seen = clip(seen, scroller.getBoundingClientRect());
        const hit = document.elementFromPoint((seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2);
        return { name: name(element), left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
          width: rect.width, height: rect.height, hitsItself: hit !== null && element.contains(hit),
          hit: hit === null ? "nothing" : name(hit), inScroller: scroller !== null };
      });
    const status = document.getElementById("status");
    const box = (id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
    };
    return { controls, scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
      status: { ...box("status"), cut: status.scrollWidth > status.clientWidth, text: status.textContent },
      bar: box("bar"), keys: document.getElementById("keys").hidden ? null : box("keys"),
      screen: box("screen") };
  });
}

// Nothing cut, nothing covered: each control inside the viewport (the
// screen, which may be zoomed larger, within its view) and the element at
// its own middle.
function checkLayout(device, what, seen) {
  const where = `${device.name}, ${what}`;
  assert.ok(seen.scrollWidth <= seen.width, `${where}: the page scrolls sideways (${seen.scrollWidth} > ${seen.width})`);
  assert.ok(seen.controls.length > 0, `${where}: no controls`);
  for (const control of seen.controls) {
    assert.ok(control.hitsItself, `${where}: ${control.name} is covered by ${control.hit}`);
    if (control.inScroller) continue;
    assert.ok(control.left >= 0 && control.right <= device.viewport.width + 0.5 &&
      control.top >= 0 && control.bottom <= device.viewport.height + 0.5,
    `${where}: ${control.name} is cut (${control.left}, ${control.top}, ${control.right}, ${control.bottom})`);
  }
}

// Where cell (x, y) of the map (from 1) is shown, and the view it must be in.
function cellShown(page, x, y) {
  return page.evaluate((x, y, cell) => {
    const screen = document.getElementById("screen").getBoundingClientRect();
    const view = document.getElementById("screen-view").getBoundingClientRect();
    const scale = screen.width / 640;
    return { left: screen.left + (x - 1) * cell * scale, top: screen.top + (y - 1) * cell * scale,
      right: screen.left + x * cell * scale, bottom: screen.top + y * cell * scale,
      view: { left: view.left, top: view.top, right: view.right, bottom: view.bottom } };
  }, x, y, kCellPixels);
}

// The cursor's cell is in view once the page has followed it.
async function expectCellInView(page, x, y, what) {
  let cell = null;
  for (let tries = 0; tries < 40; ++tries) {
    cell = await cellShown(page, x, y);
    if (cell.left >= cell.view.left - 0.5 && cell.right <= cell.view.right + 0.5 &&
      cell.top >= cell.view.top - 0.5 && cell.bottom <= cell.view.bottom + 0.5) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`${what}: the cursor's cell (${x}, ${y}) at ${JSON.stringify(cell)} is out of view`);
}

async function cellSize(page) {
  return kCellPixels * await page.$eval("#screen", (canvas) => canvas.getBoundingClientRect().width / canvas.width);
}

// The canvas's pixels, as one string to compare.
function screenPixels(page) {
  return page.$eval("#screen", (canvas) => canvas.toDataURL());
}

async function zoomPressed(page) {
  return page.$eval("#zoom", (button) => button.getAttribute("aria-pressed"));
}

// Two fingers on the screen's middle, going `from` apart to `to` apart.
async function pinch(page, from, to) {
  const middle = await page.$eval("#screen-view", (view) => {
    const rect = view.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  const session = await page.createCDPSession();
  const fingers = (apart) => [{ x: middle.x - apart / 2, y: middle.y, id: 0 }, { x: middle.x + apart / 2, y: middle.y, id: 1 }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(from) });
  for (let step = 1; step <= 5; ++step) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(from + (to - from) * step / 5) });
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

for (const device of kDevices) {
  test(`${device.name}: the layout, the zoom and the name prompt`, async () => {
    const { page, close } = await openDevice(device);
    try {
      // The first visit opens on the demo world, as the desktop's demo does.
      assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - l1.sna");
      assert.equal(await page.$eval("#keys", (keys) => keys.hidden), !device.touch, "the on-screen keys show on touch alone");
      checkLayout(device, "at the menu", await layout(page));
      if (device.name === "phone") await save(page, "phone.png");

      // A later visit has no world: F5 says so, in a line seen whole.
      await load(page);
      await pressKey(page, device, "F5");
      await page.waitForFunction(() => /No world is loaded/.test(document.getElementById("status").textContent));
      const said = await layout(page);
      checkLayout(device, "with a long status line", said);
      assert.ok(!said.status.cut && said.status.left >= 0 && said.status.left + said.status.width <= device.viewport.width,
        `${device.name}: the status line is cut: ${JSON.stringify(said.status)}`);

      // The name prompt: the field holds what the program holds, a Q for
      // the Backspace included.
      await pressKey(page, device, "l");
      await page.waitForFunction(() => document.activeElement?.id === "text-entry");
      const typed = [["a", "a"], ["b", "ab"], ["Backspace", "abQ"], ["c", "abQc"]];
      for (const [key, held] of typed) {
        await page.keyboard.press(key);
        await page.waitForFunction((wanted) => document.getElementById("text-entry").value === wanted, { timeout: 5000 }, held)
          .catch(async () => assert.fail(`${device.name}: after ${key} the field holds ` +
            `"${await page.$eval("#text-entry", (field) => field.value)}", not "${held}"`));
      }
      checkLayout(device, "with the name field", await layout(page));
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.getElementById("text-row").hidden);
      await waiting(page);
      await page.keyboard.press("Escape");  // past the failure screen: there is no abQc.sna

      // The world in, the editor open; the zoom makes a cell large and
      // follows the cursor, and nothing else moves.
      await pressKey(page, device, "l");
      await page.waitForFunction(() => document.activeElement?.id === "text-entry");
      await page.keyboard.press("Enter");
      await waiting(page);
      await pressKey(page, device, "e");
      await waiting(page);
      const unzoomed = await layout(page);
      assert.equal(await zoomPressed(page), "false");
      await press(page, device, "#zoom");
      assert.equal(await zoomPressed(page), "true");
      assert.ok(await cellSize(page) >= kZoomedCell, `${device.name}: a zoomed cell is ${await cellSize(page)} CSS pixels`);
      // The editor opens with its cursor on cell (22, 37).
      const cursor = { x: 22, y: 37 };
      await expectCellInView(page, cursor.x, cursor.y, `${device.name}, zoomed`);
      const zoomed = await layout(page);
      assert.deepEqual(zoomed.bar, unzoomed.bar, `${device.name}: the bar moved`);
      assert.deepEqual(zoomed.keys, unzoomed.keys, `${device.name}: the keys moved`);
      checkLayout(device, "zoomed", zoomed);
      const moves = { ArrowRight: [1, 0], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowUp: [0, -1] };
      for (const [key, times] of [["ArrowRight", 30], ["ArrowDown", 20], ["ArrowLeft", 45], ["ArrowUp", 40]]) {
        for (let k = 0; k < times; ++k) await pressKey(page, device, key);
        cursor.x += moves[key][0] * times;
        cursor.y += moves[key][1] * times;
        await waiting(page);
        await expectCellInView(page, cursor.x, cursor.y, `${device.name}, zoomed, after ${times} x ${key}`);
      }
      if (device.name === "phone") await save(page, "phone-zoomed.png");
      await press(page, device, "#zoom");
      assert.equal(await zoomPressed(page), "false");
      assert.ok(await cellSize(page) < kZoomedCell || device.name !== "phone");

      if (device.touch) {
        // Fingers apart zoom in, together zoom out; the screen stays as it
        // was (the first finger down moved no cursor).
        const before = await screenPixels(page);
        await pinch(page, 60, 200);
        await page.waitForFunction(() => document.getElementById("zoom").getAttribute("aria-pressed") === "true");
        assert.ok(await cellSize(page) >= kZoomedCell);
        await pinch(page, 200, 60);
        await page.waitForFunction(() => document.getElementById("zoom").getAttribute("aria-pressed") === "false");
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await screenPixels(page), before, `${device.name}: a pinch changed the screen`);
      }
    } finally {
      await close();
    }
  });

  test(`${device.name}: while a world plays, the player's keys alone, none covered`,
    { skip: !playerBuilt && "the site was built without its player" }, async () => {
      const { page, close } = await openDevice(device);
      try {
        await press(page, device, "#play");
        await page.waitForFunction(() => document.documentElement.dataset.player === "playing", { timeout: 10000 });
        const seen = await layout(page);
        assert.equal(seen.keys, null, `${device.name}: the editor's keys stay up while the world plays`);
        checkLayout(device, "playing", seen);
        const spectrumKeys = seen.controls.filter((control) => control.name.startsWith("[data-key="));
        assert.deepEqual(spectrumKeys.map((key) => key.name).sort(),
          ['[data-key=" "]', '[data-key="ArrowDown"]', '[data-key="ArrowLeft"]', '[data-key="ArrowRight"]',
            '[data-key="ArrowUp"]', '[data-key="Control"]', '[data-key="Enter"]']);
        for (const key of spectrumKeys) {
          assert.ok(key.width >= 24 && key.height >= 24, `${device.name}: ${key.name} is ${key.width} x ${key.height}`);
        }
        if (device.name === "tablet" && pictures) {
          await new Promise((resolve) => setTimeout(resolve, 2000));  // the snapshot's program draws its map
          await save(page, "tablet-playing.png");
        }
        await press(page, device, "#stop-play");
        await page.waitForFunction(() => document.documentElement.dataset.player === "stopped");
        assert.equal(await page.$eval("#keys", (keys) => keys.hidden), !device.touch, "the keys are back");
      } finally {
        await close();
      }
    });
}
