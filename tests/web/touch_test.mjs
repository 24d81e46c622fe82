// The page on a phone and on desktops, in headless Chromium: taps, drags,
// marks (a finger with Mark, the mouse with Ctrl or Mark) and on-screen keys
// do what the native headless program does with the same pointer and key
// script; the on-screen keys all fit below the screen of a
// 390 x 844 phone; a prompt gives its text field the focus; the screen fills
// a desktop window and keeps whole factors on request. It saves pictures of
// the phone's layout and of the views into THARN_WEB_PICTURES, when set.
//
// THARN_SITE, THARN_RENDER_HEADLESS and THARN_MAKE_DEMO_WORLD as for page_test.mjs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startSiteServer } from "../../tools/site_server.mjs";
import { launchChromium } from "./browser.mjs";
import { expectCanvas, nativeScreens } from "./native_screens.mjs";

const site = process.env.THARN_SITE;
const renderHeadless = process.env.THARN_RENDER_HEADLESS;
const makeDemoWorld = process.env.THARN_MAKE_DEMO_WORLD;
const pictures = process.env.THARN_WEB_PICTURES;
assert.ok(site && renderHeadless && makeDemoWorld, "THARN_SITE, THARN_RENDER_HEADLESS and THARN_MAKE_DEMO_WORLD must be set");

const work = mkdtempSync(join(tmpdir(), "tharnwold-touch-test-"));
const { demoFolder, headlessScreen } = nativeScreens({ work, makeDemoWorld, renderHeadless });
let server;
let chromium;
const problems = [];

before(async () => {
  server = await startSiteServer(site);
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
  assert.deepEqual(problems, []);
});

async function openPage(viewport) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  await page.goto(server.origin + "/", { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.program === "waiting", { timeout: 10000 });
  return page;
}

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The page's point of screen pixel (x, y): its middle, on the canvas as shown.
async function pointOf(page, x, y) {
  const box = await page.$eval("#screen", (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
  return { x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 480 };
}

async function tap(page, x, y) {
  const point = await pointOf(page, x, y);
  await page.touchscreen.tap(point.x, point.y);
}

async function drag(page, places) {
  const first = await pointOf(page, ...places[0]);
  await page.touchscreen.touchStart(first.x, first.y);
  for (const place of places.slice(1)) {
    const point = await pointOf(page, ...place);
    await page.touchscreen.touchMove(point.x, point.y);
  }
  await page.touchscreen.touchEnd();
}

async function tapKey(page, key) {
  await page.tap(`#keys [data-key="${key}"]`);
}

async function save(page, name) {
  if (!pictures) return;
  mkdirSync(pictures, { recursive: true });
  await page.screenshot({ path: join(pictures, name) });
}

test("on a phone every on-screen key is in view below the screen, 24 CSS pixels at least", async () => {
  const page = await openPage(kPhone);
  const layout = await page.evaluate(() => {
    const screen = document.getElementById("screen").getBoundingClientRect();
    const keys = [...document.querySelectorAll("[data-key]")].map((element) => {
      const rect = element.getBoundingClientRect();
      return { key: element.dataset.key, top: rect.top, bottom: rect.bottom, width: rect.width, height: rect.height };
    });
    return { screenBottom: screen.bottom, screenWidth: screen.width, keys, scrolled: window.scrollY,
      shown: !document.getElementById("keys").hidden };
  });
  assert.ok(layout.shown, "the keys show by themselves on a phone");
  const keys = layout.keys.map((key) => key.key);
  for (const wanted of ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "Escape", "e", "l", "m", "c", "s",
    "q", "d", "f", "i", "j", "k", "n", "o", "r", "t", "u", "0", "9", "w", "x", "y", "z", "g", "a", "b",
    "Control+z", "Control+y", "F2", "Tab", "F5", "F3", "F4", "F6", "Control+c", "Control+x", "Control+v"])
    assert.ok(keys.includes(wanted), `no key ${wanted}`);
  for (const key of layout.keys) {
    assert.ok(key.width >= 24 && key.height >= 24, `${key.key} is ${key.width} x ${key.height}`);
    assert.ok(key.top >= layout.screenBottom && key.bottom <= kPhone.height, `${key.key} is out of view`);
  }
  assert.equal(layout.scrolled, 0);
  assert.equal(Math.round(layout.screenWidth), kPhone.width);
  await save(page, "phone-menu.png");
  await page.browserContext().close();
});

test("taps, drags and on-screen keys on a phone do what the same script does natively, the map's views too", async () => {
  const folder = demoFolder("phone");
  const page = await openPage(kPhone);
  // The menu's L line, tapped: the prompt's field has the focus, and what is
  // typed there is the name.
  await tap(page, 200, 156);
  await page.waitForFunction(() => document.activeElement?.id === "text-entry");
  await page.keyboard.type("l1");
  await tapKey(page, "Enter");
  await expectCanvas(page, headlessScreen(folder, "{Click 200,156}l1{Enter}"), "loaded through the field");
  assert.equal(await page.$eval("#text-row", (row) => row.hidden), true);

  let script = "{Click 200,156}l1{Enter}";
  const steps = [
    [async () => tap(page, 200, 141), "{Click 200,141}", "the E line tapped"],
    [async () => tap(page, 100, 100), "{Click 100,100}", "a tap moves the cursor"],
    [async () => drag(page, [[100, 100], [130, 100], [130, 120]]), "{Drag 100,100 130,100 130,120}", "a drag moves along"],
    [async () => tapKey(page, "d"), "d", "an on-screen terrain key"],
    [async () => { await page.tap("#paint"); await drag(page, [[30, 30], [80, 30], [80, 60]]); },
      "{Drag R 30,30 80,30 80,60}", "a paint stroke with a finger"],
    [async () => tapKey(page, "Control+z"), "{Ctrl+z}", "the stroke undone"],
    [async () => tapKey(page, "Control+y"), "{Ctrl+y}", "and made again"],
    [async () => tapKey(page, "F2"), "{F2}", "object marks"],
  ];
  for (const [act, keys, what] of steps) {
    await act();
    script += keys;
    await expectCanvas(page, headlessScreen(folder, script), what);
  }
  assert.equal(await page.$eval("#paint", (button) => button.getAttribute("aria-pressed")), "true");
  await save(page, "phone-object-marks.png");
  await tapKey(page, "F2");
  script += "{F2}";
  await expectCanvas(page, headlessScreen(folder, script), "domain borders");
  await save(page, "phone-domain-borders.png");
  // The problems view, and the on-screen Tab to its first finding: the
  // view's name and legend lie below the map inside the screen, which is all
  // in view, and the finding is named in the bar, where the phone shows it.
  await tapKey(page, "F2");
  script += "{F2}";
  await expectCanvas(page, headlessScreen(folder, script), "the problems view");
  await tapKey(page, "Tab");
  script += "{Tab}";
  await expectCanvas(page, headlessScreen(folder, script), "Tab to the first finding");
  const shown = await page.evaluate(() => {
    const screen = document.getElementById("screen").getBoundingClientRect();
    return { left: screen.left, right: screen.right, top: screen.top, bottom: screen.bottom,
      status: document.getElementById("status").textContent, title: document.title };
  });
  assert.ok(shown.left >= 0 && shown.right <= kPhone.width && shown.top >= 0 && shown.bottom <= kPhone.height,
    `the screen with the view's caption is out of view: ${JSON.stringify(shown)}`);
  assert.match(shown.status, /^X = \d+, Y = \d+: [a-z-]+: /);
  assert.ok(shown.title.endsWith(shown.status), shown.title);
  await save(page, "phone-problems.png");
  await page.browserContext().close();
});

// `count` presses of a named key, as a script writes them.
const times = (count, key) => `{${key}}`.repeat(count);

test("a finger's mark and the region keys on a phone do what the keys do natively", async () => {
  const folder = demoFolder("phone-region");
  const page = await openPage(kPhone);
  await tap(page, 200, 156);
  await page.waitForFunction(() => document.activeElement?.id === "text-entry");
  await page.keyboard.type("l1");
  await tapKey(page, "Enter");
  await tap(page, 200, 141);
  let script = "{Click 200,156}l1{Enter}{Click 200,141}";
  // Pixels (100, 100), (130, 100) and (130, 120) are cells (15, 15), (19, 15)
  // and (19, 18); the cursor starts on (22, 37). The mark is F3 where the
  // finger goes down, the cursor's moves after it; a tap without Mark moves
  // the cursor to (29, 29).
  const steps = [
    [async () => { await page.tap("#mark"); await drag(page, [[100, 100], [130, 100], [130, 120]]); },
      times(7, "Left") + times(22, "Up") + "{F3}" + times(4, "Right") + times(3, "Down"), "a finger's mark"],
    [async () => tapKey(page, "Control+c"), "{Ctrl+c}", "the mark copied"],
    [async () => { await page.tap("#mark"); await tap(page, 200, 200); }, times(10, "Right") + times(11, "Down"),
      "a tap moves the cursor again"],
    [async () => tapKey(page, "F6"), "{F6}", "the clipboard mirrored"],
    [async () => tapKey(page, "Control+v"), "{Ctrl+v}", "pasted, mirrored"],
    [async () => { await tapKey(page, "F3"); await tapKey(page, "ArrowRight"); }, "{F3}{Right}", "a mark by its key"],
    [async () => tapKey(page, "Control+x"), "{Ctrl+x}", "the mark cut"],
    [async () => { await tapKey(page, "n"); await tapKey(page, "ArrowLeft"); await tapKey(page, "F4"); }, "n{Left}{F4}",
      "a stretch filled with the key typed last"],
    [async () => tapKey(page, "Control+z"), "{Ctrl+z}", "the fill undone"],
  ];
  for (const [act, keys, what] of steps) {
    await act();
    script += keys;
    await expectCanvas(page, headlessScreen(folder, script), what);
  }
  assert.equal(await page.$eval("#mark", (button) => button.getAttribute("aria-pressed")), "false");
  await page.browserContext().close();
});

test("the mouse marks with Ctrl and the left button, and with Mark pressed", async () => {
  const folder = demoFolder("desktop-region");
  const page = await openPage({ width: 1366, height: 768 });
  await page.keyboard.press("l");
  await page.keyboard.press("Enter");
  await page.keyboard.press("e");
  let script = "l{Enter}e";
  await expectCanvas(page, headlessScreen(folder, script), "the editor on l1.sna");
  const mouseDrag = async (places) => {
    const first = await pointOf(page, ...places[0]);
    await page.mouse.move(first.x, first.y);
    await page.mouse.down();
    for (const place of places.slice(1)) {
      const point = await pointOf(page, ...place);
      await page.mouse.move(point.x, point.y);
    }
    await page.mouse.up();
  };
  await page.keyboard.down("Control");
  await mouseDrag([[100, 100], [130, 120]]);
  await page.keyboard.up("Control");
  script += "{Drag Ctrl+L 100,100 130,120}";
  await expectCanvas(page, headlessScreen(folder, script), "a mark dragged with Ctrl");
  await page.click("#mark");
  await mouseDrag([[200, 200], [230, 240]]);
  script += "{Drag Ctrl+L 200,200 230,240}";
  await expectCanvas(page, headlessScreen(folder, script), "a mark dragged with Mark pressed");
  await page.browserContext().close();
});

test("Paint and Mark are never pressed together", async () => {
  const page = await openPage(kPhone);
  const pressed = () => page.evaluate(() =>
    ["paint", "mark"].map((id) => document.getElementById(id).getAttribute("aria-pressed")).join(" "));
  await page.tap("#paint");
  assert.equal(await pressed(), "true false");
  await page.tap("#mark");
  assert.equal(await pressed(), "false true");
  await page.tap("#paint");
  assert.equal(await pressed(), "true false");
  await page.tap("#paint");
  assert.equal(await pressed(), "false false");
  await page.browserContext().close();
});

test("the screen fills a desktop window, and whole factors stay a choice", async () => {
  for (const viewport of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
    const page = await openPage(viewport);
    const size = () => page.$eval("#screen", (canvas) => canvas.getBoundingClientRect().height);
    const keysHidden = () => page.$eval("#keys", (keys) => keys.hidden);
    // Headless Chromium has no pointer device at all, which counts as no
    // fine pointer: the keys show by themselves, and the toggle hides them
    // as it would show them on a desktop with a mouse.
    if (!(await keysHidden())) await page.click("#show-keys");
    assert.equal(await keysHidden(), true);
    assert.equal(await page.$eval("#show-keys", (button) => button.getAttribute("aria-pressed")), "false");
    assert.ok(await size() >= 0.7 * viewport.height, `${await size()} of ${viewport.height}`);
    await page.click("#whole-factors");
    assert.equal((await size()) % 480, 0);
    await page.click("#show-keys");
    assert.equal(await keysHidden(), false);
    if (viewport.width === 1366) await save(page, "desktop-keys-shown.png");
    await page.browserContext().close();
  }
});
