// Prints the web page's figures (nothing here is a test):
//   node tools/measure-web.mjs SITE-FOLDER EDITOR-PASS-JS
// - the whole site's size after gzip -9, and that of the files a first
//   visit fetches (the page's and the service worker's, which leave the
//   player's files for the first Play);
// - navigation to the whole menu on the canvas, in headless Chromium from
//   the local server (first visit, and again with the service worker);
// - the main thread's task time during 5 s idle at the menu;
// - the main thread's time per cursor key in the editor;
// - the main thread's time for a paste of the whole map (Ctrl+V), mirrored
//   so that most cells change;
// - the editor's pass in WebAssembly under node (EDITOR-PASS-JS).
// make measure-web builds what it needs and runs it.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
import { startSiteServer } from "./site_server.mjs";
import { launchChromium } from "../tests/web/browser.mjs";

const [site, editorPass] = process.argv.slice(2);
if (!site || !editorPass) {
  console.error("usage: node tools/measure-web.mjs SITE-FOLDER EDITOR-PASS-JS");
  process.exit(2);
}

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const gzipped = new Map();
let total = 0;
for (const path of filesUnder(site).sort()) {
  const size = gzipSync(readFileSync(path), { level: 9 }).length;
  gzipped.set("/" + relative(site, path), size);
  total += size;
  console.log(`  ${relative(site, path).padEnd(32)} ${(size / 1024).toFixed(1).padStart(7)} KiB gzip -9`);
}
console.log(`whole site, gzip -9: ${(total / 1024).toFixed(1)} KiB`);
const player = [...gzipped].filter(([path]) => path.startsWith("/player/")).reduce((sum, [, size]) => sum + size, 0);
if (player > 0) console.log(`the player (player/, fetched at the first Play), gzip -9: ${(player / 1024).toFixed(1)} KiB`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await startSiteServer(site);
const chromium = await launchChromium();
try {
  // The time from the start of navigation to the program's first wait for a
  // key, which comes when the whole menu is on the canvas.
  const firstWait = (page) => page.evaluate(() => performance.getEntriesByName("tharnwold-first-wait")[0].startTime);
  const waiting = (page) => page.waitForFunction(() => document.documentElement.dataset.program === "waiting");
  {
    // Everything the first visit fetches, once the service worker has
    // installed and taken the page.
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const start = server.requests.length;
    await page.goto(server.origin + "/");
    await waiting(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const fetched = new Set(server.requests.slice(start).map((path) => (path.endsWith("/") ? path + "index.html" : path)));
    const size = [...fetched].reduce((sum, path) => sum + (gzipped.get(path) ?? 0), 0);
    console.log(`first visit, gzip -9: ${(size / 1024).toFixed(1)} KiB (${fetched.size} files)`);
    await context.close();
  }
  const first = [];
  const again = [];
  for (let run = 0; run < 5; ++run) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.origin + "/");
    await waiting(page);
    first.push(await firstWait(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waiting(page);
    again.push(await firstWait(page));
    await context.close();
  }
  console.log(`navigation to the whole menu: ${median(first).toFixed(0)} ms first visit, ` +
    `${median(again).toFixed(0)} ms from the service worker (median of 5)`);

  const page = await chromium.browser.newPage();
  await page.goto(server.origin + "/");
  await waiting(page);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const taskTime = async () => (await page.metrics()).TaskDuration * 1000;
  let before = await taskTime();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  console.log(`main-thread task time, 5 s idle at the menu: ${((await taskTime()) - before).toFixed(1)} ms`);

  await page.keyboard.press("l");
  await page.keyboard.press("Enter");
  await page.keyboard.press("e");
  await page.waitForFunction(() => document.title.endsWith("l1.sna"));
  await waiting(page);
  const keys = 200;
  before = await taskTime();
  for (let k = 0; k < keys; ++k) await page.keyboard.press(k % 2 === 0 ? "ArrowRight" : "ArrowLeft");
  await waiting(page);
  console.log(`main-thread time per cursor key in the editor: ${(((await taskTime()) - before) / keys).toFixed(2)} ms ` +
    `(mean of ${keys})`);

  // The whole map marked from (1, 1) to (64, 61), copied, mirrored left to
  // right and pasted back at (1, 1); then undone, to paste again.
  const press = async (key, times = 1) => {
    for (let k = 0; k < times; ++k) await page.keyboard.press(key);
  };
  await press("ArrowLeft", 21);
  await press("ArrowUp", 36);
  await press("F3");
  await press("ArrowLeft");
  await press("ArrowUp");
  await page.keyboard.down("Control");
  await press("c");
  await page.keyboard.up("Control");
  await press("ArrowRight");
  await press("ArrowDown");
  await press("F6");
  await waiting(page);
  const pastes = 5;
  const paste = [];
  for (let k = 0; k < pastes; ++k) {
    before = await taskTime();
    await page.keyboard.down("Control");
    await press("v");
    await page.keyboard.up("Control");
    // The program may not have woken yet: task time counts only its work.
    await new Promise((resolve) => setTimeout(resolve, 300));
    await waiting(page);
    paste.push((await taskTime()) - before);
    await page.keyboard.down("Control");
    await press("z");
    await page.keyboard.up("Control");
    await waiting(page);
  }
  console.log(`main-thread time for a 64 x 61 paste (Ctrl+V) in the page: ${median(paste).toFixed(1)} ms ` +
    `(median of ${pastes})`);
} finally {
  await chromium.close();
  await server.close();
}

process.stdout.write(execFileSync("node", ["--no-experimental-fetch", editorPass], { encoding: "utf8" })
  .replace(/^editor pass/, "the editor's pass in WebAssembly, node"));
