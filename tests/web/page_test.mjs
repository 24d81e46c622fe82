// The web page in headless Chromium, against the native headless program:
// the first visit opens on the demo world, as the desktop's demo does; the
// same keys give the same screens and the same saved bytes; the folder
// survives a reload and the page opens offline; the keys the program uses
// stay with it; leaving with unsaved edits asks first, and the next start
// offers them back; the page ends as the program does; a new version of the
// site is taken on the next load; a folder opened in the page serves as the
// stored one does; names the program could not hold are refused; a full or
// silent storage is said and stops nothing; one tab at a time has the
// folder. Throughout, the console shows no error and no request goes to
// another origin or to a file the site lacks.
//
// THARN_SITE is the built site, THARN_RENDER_HEADLESS the native
// render-headless and THARN_MAKE_DEMO_WORLD the native make-demo-world.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startSiteServer } from "../../tools/site_server.mjs";
import { launchChromium } from "./browser.mjs";
import { keyPresses } from "./key_presses.mjs";
import { expectCanvas, nativeScreens } from "./native_screens.mjs";

const site = process.env.THARN_SITE;
const renderHeadless = process.env.THARN_RENDER_HEADLESS;
const makeDemoWorld = process.env.THARN_MAKE_DEMO_WORLD;
assert.ok(site && renderHeadless && makeDemoWorld, "THARN_SITE, THARN_RENDER_HEADLESS and THARN_MAKE_DEMO_WORLD must be set");

const work = mkdtempSync(join(tmpdir(), "tharnwold-web-test-"));
const { demoFolder, headlessScreen } = nativeScreens({ work, makeDemoWorld, renderHeadless });
let server;
let chromium;
const problems = [];  // console errors, failed or foreign requests, missing files

before(async () => {
  server = await startSiteServer(site);
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A page of the site in a browser context of its own (its own storage, as
// a new user's) or in `context`, beside the pages there; it reports every console error, page error and request
// that leaves the site.
async function openPage(context = null) {
  context ??= await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(server.origin + "/") && !url.startsWith("blob:")) problems.push(`request elsewhere: ${url}`);
  });
  page.on("requestfailed", (request) => {
    if (!server.offline) problems.push(`request failed: ${request.url()}`);
  });
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
  return page;
}

async function load(page) {
  await page.goto(server.origin + "/", { waitUntil: "load" });
  await waitFor(page, "waiting");
}

async function waitFor(page, state) {
  await page.waitForFunction((wanted) => document.documentElement.dataset.program === wanted, { timeout: 10000 }, state);
}

async function type(page, script) {
  for (const press of keyPresses(script)) {
    for (const held of press.held) await page.keyboard.down(held);
    await page.keyboard.press(press.key);
    for (const held of [...press.held].reverse()) await page.keyboard.up(held);
  }
}

// Gives the page files (name and text) through #add-files, as a file
// picker would; the names need not be ones a disk could hold.
async function giveFiles(page, files) {
  await page.evaluate((given) => {
    const transfer = new DataTransfer();
    for (const [name, text] of given) transfer.items.add(new File([text], name));
    const input = document.getElementById("add-files");
    input.files = transfer.files;
    input.dispatchEvent(new Event("change"));
  }, files);
}

// Makes the browser's storage fail from now on in the page's document as
// `window.storageTrouble` asks: "full" aborts every write with
// QuotaExceededError, as a full storage does; "silent" lets the program's
// storage code never hear that a write ended.
async function allowStorageTrouble(page) {
  await page.evaluateOnNewDocument(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      const made = transaction.call(this, stores, mode, ...rest);
      if (mode !== "readwrite") return made;
      if (window.storageTrouble === "full") {
        const full = new DOMException("The quota has been exceeded.", "QuotaExceededError");
        Object.defineProperty(made, "error", { get: () => full });
        queueMicrotask(() => made.abort());
      } else if (window.storageTrouble === "silent") {
        Object.defineProperty(made, "oncomplete", { get: () => null, set: () => {} });
      }
      return made;
    };
  });
}

async function fileList(page) {
  return page.$$eval("#files [data-file]", (items) => items.map((item) => item.dataset.file));
}

// Downloads a file through its link (by default the folder list's), as the user would.
async function download(page, name, link = `#files [data-file="${name}"] a`) {
  const folder = mkdtempSync(join(work, "download-"));
  const session = await page.createCDPSession();
  const context = page.browserContext();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder,
    ...(context.id ? { browserContextId: context.id } : {}) });
  await page.click(link);
  const path = join(folder, name);
  for (let tries = 0; !existsSync(path) && tries < 100; ++tries) await new Promise((r) => setTimeout(r, 50));
  assert.ok(existsSync(path), `${name} was not downloaded`);
  await new Promise((r) => setTimeout(r, 100));
  return readFileSync(path);
}

test("the first visit opens on the demo world; the menu and the editor screens are the headless program's, pixel for pixel", async () => {
  const folder = demoFolder("screens");
  const page = await openPage();
  await load(page);
  assert.deepEqual(await fileList(page), ["l1.sna", "tharnwld.com"]);
  // l1.sna is loaded before the menu shows, as the desktop's demo opens:
  // the menu says the world is in.
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - l1.sna");
  const opened = { open: "l1.sna" };
  await expectCanvas(page, headlessScreen(folder, "", opened), "the menu");
  // One script after another, each going on from the last.
  const steps = [
    ["E", "the editor on the demo world's map"],
    ["{Right}{Right}dd{Down}e5", "edits"],
    ["a{Left}{Left}{Up}", "the domain view"],
    ["{Esc}", "back at the menu"],
  ];
  let script = "";
  for (const [keys, what] of steps) {
    script += keys;
    await type(page, keys);
    await expectCanvas(page, headlessScreen(folder, script, opened), what);
  }
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - *l1.sna");
  // The page's demo world is make-demo-world's.
  assert.deepEqual(await download(page, "l1.sna"), readFileSync(join(folder, "l1.sna")));
  await page.browserContext().close();
});

test("a world added through #add-files is loaded, edited and saved as the headless program saves it", async () => {
  // The user's world: the demo world edited and saved natively as mine.sna.
  const native = demoFolder("added");
  headlessScreen(native, "l{Enter}E{Down}{Down}{Left}cccc{Down}t{Esc}smine{Enter}");
  const mine = join(work, "mine.sna");
  writeFileSync(mine, readFileSync(join(native, "mine.sna")));
  writeFileSync(join(work, "a..b.sna"), "refused");

  const page = await openPage();
  await load(page);
  const input = await page.$("#add-files");
  await input.uploadFile(mine, join(work, "a..b.sna"));
  await page.waitForSelector('#files [data-file="mine.sna"]');
  assert.match(await page.$eval("#refused", (list) => list.textContent), /a\.\.b\.sna/);
  assert.deepEqual(await fileList(page), ["l1.sna", "mine.sna", "tharnwld.com"]);

  const keys = "lmine{Enter}E{Right}{Right}{Right}ff{Up}n9{Esc}sout{Enter}";
  await page.click("#screen");
  await type(page, keys);
  await page.waitForSelector('#files [data-file="out.sna"].saved');
  assert.match(await page.$eval("#saved", (line) => line.textContent), /Saved out\.sna/);
  headlessScreen(native, keys);
  const saved = await download(page, "out.sna");
  assert.deepEqual(saved, readFileSync(join(native, "out.sna")));
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - out.sna");

  // The Picture button saves the screen into the folder.
  await page.click("#picture");
  await page.waitForSelector('#files [data-file="tharnwold-0001.png"]');
  const picture = await download(page, "tharnwold-0001.png");
  assert.equal(picture.subarray(1, 4).toString("latin1"), "PNG");

  // A reload keeps the folder; with the network gone, the page still opens.
  await page.evaluate(() => navigator.serviceWorker.ready);
  server.offline = true;
  try {
    await load(page);
    assert.deepEqual(await fileList(page), ["l1.sna", "mine.sna", "out.sna", "tharnwld.com", "tharnwold-0001.png"]);
    assert.deepEqual(await download(page, "out.sna"), saved);
    await expectCanvas(page, headlessScreen(native, ""), "the menu offline");
  } finally {
    server.offline = false;
  }
  // Deleting a file takes it out of the folder for good.
  await page.click('#files [data-file="mine.sna"] button.delete');
  await page.waitForFunction(() => !document.querySelector('#files [data-file="mine.sna"]'));
  await load(page);
  assert.ok(!(await fileList(page)).includes("mine.sna"));
  await page.browserContext().close();
});

test("Delete and Restore the demo world can be undone, in words that name the page's folder", async () => {
  const folder = demoFolder("restored");
  const page = await openPage();
  await load(page);
  const l1 = await download(page, "l1.sna");
  assert.deepEqual(l1, readFileSync(join(folder, "l1.sna")));
  // A control beside the screen leads to the folder's list.
  assert.equal(await page.$eval("#bar #to-folder", (link) => link.getAttribute("href")), "#folder");

  await page.click('#files [data-file="l1.sna"] button.delete');
  await page.waitForFunction(() => !document.querySelector('#files [data-file="l1.sna"]'));
  assert.equal(await page.$eval("#undo-text", (line) => line.textContent), "l1.sna was deleted from the page's folder.");
  await page.click("#undo-button");
  await page.waitForSelector('#files [data-file="l1.sna"]');
  assert.ok(await page.$eval("#undo", (line) => line.hidden));
  assert.deepEqual(await download(page, "l1.sna"), l1);

  // Restore puts the demo world back over a broken one, and Undo takes the broken one back.
  const broken = join(work, "l1.sna");
  writeFileSync(broken, "broken");
  await (await page.$("#add-files")).uploadFile(broken);
  await page.waitForFunction(() => document.querySelector('#files [data-file="l1.sna"] span').textContent === "6 bytes");
  await page.click("#restore-demo");
  await page.waitForFunction(() => !document.querySelector("#undo").hidden);
  assert.match(await page.$eval("#undo-text", (line) => line.textContent),
    /^The demo world is back in the page's folder: l1\.sna and tharnwld\.com\.$/);
  assert.deepEqual(await download(page, "l1.sna"), l1);
  await page.click("#undo-button");
  await page.waitForFunction(() => document.querySelector('#files [data-file="l1.sna"] span').textContent === "6 bytes");
  await page.browserContext().close();
});

test("#add-files refuses the names the program could not hold, and says why", async () => {
  // Names no disk gives a file picker, so made in the page; the program
  // must see each as the page would store it.
  const table = [
    ["nul\u0000x.sna", "nul<U+0000>x.sna: name holds a NUL character"],
    ["c1\u0080.sna", "c1<U+0080>.sna: name holds a C1 control character"],
    ["next\u0085line.sna", "next<U+0085>line.sna: name holds a C1 control character"],
    ["c1\u009f.sna", "c1<U+009F>.sna: name holds a C1 control character"],
    ["tab\tx.sna", "tab<U+0009>x.sna: name holds a control character"],
    ["a..b.sna", "a..b.sna: name holds \"..\""],
    ["no\u00a0break.sna", null],
    ["caf\u00e9.sna", null],
  ];
  const page = await openPage();
  await load(page);
  await giveFiles(page, table.map(([name]) => [name, "world"]));
  await page.waitForSelector('#files [data-file="caf\u00e9.sna"]');
  const refused = await page.$$eval("#refused li", (items) => items.map((item) => item.textContent));
  const expected = table.filter(([, refusal]) => refusal !== null);
  assert.equal(refused.length, expected.length, refused.join("\n"));
  expected.forEach(([, refusal], k) => assert.ok(refused[k].startsWith("Not added: " + refusal), refused[k]));
  assert.deepEqual(await fileList(page), ["caf\u00e9.sna", "l1.sna", "no\u00a0break.sna", "tharnwld.com"]);
  await page.browserContext().close();
});

test("a full browser storage is said, and the program, the list and the downloads go on", async () => {
  const native = demoFolder("full");
  const keys = "l{Enter}E{Right}d{Esc}sl2{Enter}";
  headlessScreen(native, keys);
  const page = await openPage();
  await allowStorageTrouble(page);
  await load(page);
  const trouble = (kind) => page.evaluate((wanted) => { window.storageTrouble = wanted; }, kind);
  const notice = () => page.$eval("#storage-notice", (line) => (line.hidden ? "" : line.textContent));
  const stored = (outcome, timeout = 10000) => page.waitForFunction(
    (wanted) => document.documentElement.dataset.storage === wanted, { timeout }, outcome);
  const full = "The browser's storage is full: download your worlds.";

  // S saves and returns to the program; the saved file is listed and
  // downloads; a file added is listed.
  await trouble("full");
  await page.click("#screen");
  await type(page, keys);
  await page.waitForSelector('#files [data-file="l2.sna"].saved');
  await waitFor(page, "waiting");
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - l2.sna");
  await stored("full");
  assert.equal(await notice(), full);
  assert.equal(await page.$eval("#status", (line) => line.textContent), full);
  assert.deepEqual(await download(page, "l2.sna"), readFileSync(join(native, "l2.sna")));
  await giveFiles(page, [["mine.sna", "mine"]]);
  await page.waitForSelector('#files [data-file="mine.sna"]');
  assert.equal(await notice(), full);

  // With room again the next change stores the whole folder, and the
  // notice goes.
  await trouble(null);
  await giveFiles(page, [["more.sna", "more"]]);
  await stored("kept");
  assert.equal(await notice(), "");
  await load(page);
  assert.deepEqual(await fileList(page), ["l1.sna", "l2.sna", "mine.sna", "more.sna", "tharnwld.com"]);

  // A storage that never answers is given up after a while, and said.
  await trouble("silent");
  await giveFiles(page, [["late.sna", "late"]]);
  await stored("timeout", 30000);
  assert.equal(await notice(), "The browser's storage does not answer: download your worlds.");
  await page.waitForSelector('#files [data-file="late.sna"]');
  await page.click("#screen");
  await type(page, "l{Enter}E{Right}d{Esc}sl4{Enter}");
  await page.waitForSelector('#files [data-file="l4.sna"].saved');
  await waitFor(page, "waiting");
  await page.browserContext().close();
});

test("one tab at a time works in the stored folder; another waits, says so and writes nothing", async () => {
  const context = await chromium.browser.createBrowserContext();
  const first = await openPage(context);
  await load(first);
  const second = await openPage(context);
  await second.goto(server.origin + "/", { waitUntil: "load" });
  await waitFor(second, "elsewhere");
  const elsewhere = /The page's folder is open in another tab of this browser: the editor starts here when that tab is closed\./;
  assert.match(await second.$eval("#where", (line) => line.textContent), elsewhere);

  // The first tab saves l2.sna and keeps edits unsaved (a recovery copy);
  // the second takes no file meanwhile. (Puppeteer clicks only in the
  // tab in front.)
  await first.bringToFront();
  await first.click("#screen");
  await type(first, "l{Enter}E{Right}d{Esc}sl2{Enter}");
  await first.waitForSelector('#files [data-file="l2.sna"].saved');
  await type(first, "E{Down}d");
  await first.waitForFunction(() => document.title.includes("*"));
  await giveFiles(second, [["mine.sna", "mine"]]);
  assert.match(await second.$eval("#status", (line) => line.textContent), elsewhere);
  assert.deepEqual(await fileList(second), []);
  await first.waitForFunction(() => document.documentElement.dataset.storage === "kept");
  assert.deepEqual(await fileList(first), ["l1.sna", "l2.sna", "tharnwld.com"]);

  // Closed, the first tab hands the folder over as it left it, edits too.
  await first.close();
  await second.bringToFront();
  await second.waitForSelector("#question[open]");
  assert.match(await second.$eval("#question", (dialog) => dialog.textContent), /Restore/);
  await second.keyboard.press("Enter");
  await waitFor(second, "waiting");
  assert.equal(await second.title(), "MAP EDITOR FOR THARNWOLD - *l2.sna");
  assert.deepEqual(await fileList(second), ["l1.sna", "l2.sna", "tharnwld.com"]);
  // And it is the second tab's own now.
  await second.click("#screen");
  await type(second, "sl3{Enter}");
  await second.waitForSelector('#files [data-file="l3.sna"].saved');
  await giveFiles(second, [["mine.sna", "mine"]]);
  await second.waitForSelector('#files [data-file="mine.sna"]');
  await second.waitForFunction(() => document.documentElement.dataset.storage === "kept");
  await load(second);
  assert.deepEqual(await fileList(second), ["l1.sna", "l2.sna", "l3.sna", "mine.sna", "tharnwld.com"]);
  await context.close();
});

test("a new version of the site is taken on the next load", async () => {
  const page = await openPage();
  await load(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const version = await page.evaluate(async () => (await caches.keys()).find((name) => name.startsWith("tharnwold-")));
  // The next version: another page and a service worker whose cache has
  // another name, as the build writes one for changed files.
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  assert.ok(worker.includes(`"${version}"`));
  const next = readFileSync(join(site, "index.html"), "utf8").replace("<body>", '<body data-version="next">');
  server.replaced.set("/sw.js", worker.replace(`"${version}"`, '"tharnwold-next"'));
  server.replaced.set("/index.html", next);
  try {
    // This load still runs the version in the cache, and brings in the next.
    await load(page);
    assert.equal(await page.$eval("body", (body) => body.dataset.version ?? "cached"), "cached");
    await page.waitForFunction(async () => (await caches.keys()).join() === "tharnwold-next");
    await load(page);
    assert.equal(await page.$eval("body", (body) => body.dataset.version ?? "cached"), "next");
  } finally {
    server.replaced.clear();
  }
  await page.browserContext().close();
});

test("a folder opened in the page is where the editor reads and saves", async () => {
  // The origin's private file system hands over the same kind of directory
  // handle as "Open a folder…" does, without a picker.
  const native = demoFolder("opened");
  headlessScreen(native, "l{Enter}E{Up}{Up}{Left}dd{Esc}smine{Enter}");
  const page = await openPage();
  await load(page);
  const give = (name) => page.evaluate(async (file, base64) => {
    const folder = await navigator.storage.getDirectory();
    const writable = await (await folder.getFileHandle(file, { create: true })).createWritable();
    await writable.write(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    await writable.close();
  }, name, readFileSync(join(native, name)).toString("base64"));
  await give("l1.sna");
  await give("mine.sna");
  await page.evaluate(async () => window.tharnwoldUseFolder(await navigator.storage.getDirectory()));
  assert.deepEqual(await fileList(page), ["l1.sna", "mine.sna"]);

  const keys = "lmine{Enter}E{Down}{Right}u7{Esc}sout{Enter}";
  await type(page, keys);
  await page.waitForSelector('#files [data-file="out.sna"].saved');
  headlessScreen(native, keys);
  const saved = await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const bytes = new Uint8Array(await (await (await folder.getFileHandle("out.sna")).getFile()).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
  assert.deepEqual(Buffer.from(saved, "base64"), readFileSync(join(native, "out.sna")));
  // The template is never a save's output.
  await type(page, "sl1{Enter}");
  await waitFor(page, "waiting");
  assert.deepEqual(await download(page, "l1.sna"), readFileSync(join(native, "l1.sna")));
  await page.browserContext().close();
});

test("a world changed on the disk by another program is asked about in a dialog of the page", async () => {
  // The origin's private file system stands for the folder of the disk, and
  // the test for the other program that writes into it.
  const l1 = readFileSync(join(demoFolder("changed"), "l1.sna"));
  const changed = (value) => {
    const bytes = Buffer.from(l1);
    bytes[10121 + 2194 + 29 * 64 + 29] = value;  // the map byte of (30, 30)
    return bytes.toString("base64");
  };
  const page = await openPage();
  await load(page);
  const write = (file, base64) => page.evaluate(async (name, text) => {
    const folder = await navigator.storage.getDirectory();
    const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
    await writable.write(Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
    await writable.close();
  }, file, base64);
  const read = async (file) => Buffer.from(await page.evaluate(async (name) => {
    const folder = await navigator.storage.getDirectory();
    const bytes = new Uint8Array(await (await (await folder.getFileHandle(name)).getFile()).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  }, file), "base64");
  await write("l1.sna", l1.toString("base64"));
  await write("l2.sna", l1.toString("base64"));
  await page.evaluate(async () => window.tharnwoldUseFolder(await navigator.storage.getDirectory()));
  await type(page, "ll2{Enter}");
  await page.waitForFunction(() => document.title === "MAP EDITOR FOR THARNWOLD - l2.sna");
  await waitFor(page, "waiting");

  // Enter loads it...
  const start = Date.now();
  await write("l2.sna", changed(2));
  await page.waitForSelector("#question[open]", { timeout: 5000 });
  console.log(`reload: the page's question came ${((Date.now() - start) / 1000).toFixed(2)} s after the write`);
  assert.match(await page.$eval("#question", (dialog) => dialog.textContent),
    /l2\.sna changed on disk\. Load it\? Your edits can be undone\./);
  await page.keyboard.press("Enter");
  await waitFor(page, "waiting");
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - l2.sna");
  await type(page, "sl2{Enter}");
  await waitFor(page, "waiting");
  assert.deepEqual(await read("l2.sna"), Buffer.from(changed(2), "base64"));
  // ...the editor's own save asks nothing, and Esc keeps the world.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await page.$eval("#question", (dialog) => dialog.open), false);
  await write("l2.sna", changed(3));
  await page.waitForSelector("#question[open]", { timeout: 5000 });
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => document.title === "MAP EDITOR FOR THARNWOLD - l2.sna - changed on the disk, not loaded");
  await page.browserContext().close();
});

test("the keys the program uses stay with it, and the browser keeps the rest", async () => {
  const page = await openPage();
  // A later visit starts with no world, where F5 plays nothing.
  await load(page);
  await load(page);
  await page.evaluate(() => {
    window.prevented = [];
    // The modifiers held for a key are pressed on their own first.
    window.addEventListener("keydown", (event) => {
      if (event.key !== "Control" && event.key !== "Alt") window.prevented.push(`${event.code} ${event.defaultPrevented}`);
    });
    window.stillHere = true;
  });
  // Each key: taken from the browser or not. None of them does anything at
  // the menu, which draws itself again.
  const table = [
    ["{F5}", "F5", true], ["{Backspace}", "Backspace", true], ["{Tab}", "Tab", true], ["{F1}", "F1", true],
    ["{F12}", "F12", true], ["{Alt+X}", "KeyX", true], ["{Ctrl+S}", "KeyS", true], ["{Up}", "ArrowUp", true],
    ["{Ctrl+Tab}", "Tab", false], ["{Shift}", "ShiftLeft", false],
  ];
  for (const [keys] of table) await type(page, keys);
  assert.deepEqual(await page.evaluate(() => window.prevented), table.map(([, code, taken]) => `${code} ${taken}`));
  assert.equal(await page.evaluate(() => window.stillHere), true, "a key reloaded the page");
  await page.browserContext().close();
});

test("leaving the page with unsaved edits asks first", async () => {
  const page = await openPage();
  await load(page);
  const questions = [];
  page.on("dialog", async (dialog) => {
    questions.push(dialog.type());
    await dialog.accept();
  });
  await page.click("#screen");
  await type(page, "l{Enter}E{Right}d{Esc}");
  await page.waitForFunction(() => document.title.includes("*"));
  await waitFor(page, "waiting");
  // Left anyway: the next start offers the edits back; Esc lets them go.
  await page.goto(server.origin + "/", { waitUntil: "load" });
  await page.waitForSelector("#question[open]");
  await page.keyboard.press("Escape");
  await waitFor(page, "waiting");
  assert.deepEqual(questions, ["beforeunload"]);
  // Once saved, nothing is asked.
  await page.click("#screen");
  await type(page, "l{Enter}E{Right}d{Esc}sl3{Enter}");
  await page.waitForSelector('#files [data-file="l3.sna"].saved');
  await load(page);
  assert.deepEqual(questions, ["beforeunload"]);
  await page.browserContext().close();
});

test("edits not saved are offered back at the next start, in a dialog of the page", async () => {
  const page = await openPage();
  page.on("dialog", (dialog) => dialog.accept());
  await load(page);
  const edit = async () => {
    await page.click("#screen");
    await type(page, "l{Enter}E{Right}d");
    await page.waitForFunction(() => document.title.includes("*"));
    await waitFor(page, "waiting");
  };
  const question = async () => {
    await page.goto(server.origin + "/", { waitUntil: "load" });
    await page.waitForSelector("#question[open]");
    return page.$eval("#question", (dialog) => dialog.textContent);
  };
  // Enter restores the edits...
  await edit();
  assert.match(await question(), /Restore[\s\S]*Discard/);
  await page.keyboard.press("Enter");
  await waitFor(page, "waiting");
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD - *l1.sna");
  // ...a dialog closed without an answer keeps them, to be asked again...
  assert.match(await question(), /Restore/);
  await page.$eval("#question", (dialog) => dialog.close());
  await waitFor(page, "waiting");
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD");
  // ...Esc discards them, and nothing is asked again.
  assert.match(await question(), /Restore/);
  await page.keyboard.press("Escape");
  await waitFor(page, "waiting");
  assert.equal(await page.title(), "MAP EDITOR FOR THARNWOLD");
  await load(page);
  assert.equal(await page.$eval("#question", (dialog) => dialog.open), false);
  await page.browserContext().close();
});

test("when the program ends the page says so and starts it again", async () => {
  const page = await openPage();
  const endings = [["q", /The editor has ended\./], ["{PgDn}", /The editor has ended/], ["{Break}", /exit code 255/]];
  for (const [keys, words] of endings) {
    await load(page);
    await type(page, keys);
    await waitFor(page, "ended");
    assert.match(await page.$eval("#ended", (box) => (box.hidden ? "" : box.textContent)), words);
    await page.click("#start-again");
    await waitFor(page, "waiting");
  }
  await page.browserContext().close();
});

// The colours on the player's canvas, and whether it shows the Spectrum
// running: more than its border's one colour.
async function playerColours(page) {
  return page.evaluate(() => {
    const player = document.getElementById("player");
    const pixels = player.getContext("2d").getImageData(0, 0, player.width, player.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return colours.size;
  });
}

async function playerState(page, state) {
  await page.waitForFunction((wanted) => document.documentElement.dataset.player === wanted, { timeout: 10000 }, state);
}

const playerBuilt = existsSync(join(site, "player", "zx-player.wasm"));
const playerFiles = () => server.requests.filter((path) => path.startsWith("/player/"));

test("the first visit fetches no player file, and F5 without a world says so", async () => {
  const page = await openPage();
  const before = server.requests.length;
  await load(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.deepEqual(server.requests.slice(before).filter((path) => path.startsWith("/player/")), []);
  // A later visit starts with no world.
  await load(page);
  await type(page, "{F5}");
  await page.waitForFunction(() => /No world is loaded/.test(document.getElementById("status").textContent));
  assert.equal(await page.$("#player-box"), null);
  await page.browserContext().close();
});

test("the bar has Play where the site has its player, and in its place says there is none where it has not", async () => {
  const page = await openPage();
  await load(page);
  const shown = (selector) => page.$eval(selector, (element) => element.checkVisibility());
  assert.equal(await shown("#play"), playerBuilt, "button#play");
  assert.equal(await shown("#no-player"), !playerBuilt, "#no-player");
  assert.equal(await page.$eval("#no-player", (line) => line.textContent), "This page has no player.");
  await page.browserContext().close();
});

test("F5 and Play run the world in memory on a Spectrum; Esc and #stop-play return to the editor as it was",
  { skip: !playerBuilt && "the site was built without its player" }, async () => {
    const folder = demoFolder("play");
    const page = await openPage();
    await load(page);
    const editing = "l{Enter}E{Right}{Right}d{Down}";
    await type(page, editing);
    await expectCanvas(page, headlessScreen(folder, editing), "the editor before playing");
    const title = await page.title();

    await type(page, "{F5}");
    await playerState(page, "playing");
    assert.ok(await page.$eval("#player", (player) => player.checkVisibility()), "canvas#player is shown");
    assert.ok(playerFiles().includes("/player/zx-player.wasm") && playerFiles().includes("/player/opense.rom"));
    assert.match(await page.$eval("#player-box", (box) => box.textContent), /OpenSE BASIC.*GPL-2\+ or CC-BY-SA-3\.0/);
    await page.waitForFunction(() => document.getElementById("player").getContext("2d")
      .getImageData(0, 0, 320, 256).data.some((value, i) => i % 4 !== 3 && value !== 0), { timeout: 5000 });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.ok(await playerColours(page) > 1, "the Spectrum's screen shows more than its border");
    if (process.env.THARN_PLAYER_SCREENSHOT) {
      await (await page.$("#player-box")).screenshot({ path: process.env.THARN_PLAYER_SCREENSHOT });
    }
    // The keys are the Spectrum's now, screen keys included; none reaches the editor.
    await type(page, "dd{Up}5{Enter}");
    await page.click('#player-box [data-key="ArrowLeft"]');
    await type(page, "{Esc}");
    await playerState(page, "stopped");
    assert.equal(await page.$("#player"), null);
    await expectCanvas(page, headlessScreen(folder, editing), "the editor after playing");
    assert.equal(await page.title(), title);

    // The Play button does the same, and #stop-play ends it; the editor goes on.
    await page.click("#play");
    await playerState(page, "playing");
    await page.click("#stop-play");
    await playerState(page, "stopped");
    await type(page, "e5");
    await expectCanvas(page, headlessScreen(folder, editing + "e5"), "the editor going on");
    await page.browserContext().close();
  });

test("a 48.rom of the folder is the Spectrum's ROM; a .COM world is offered for DOSBox",
  { skip: !playerBuilt && "the site was built without its player" }, async () => {
    const rom = join(work, "48.rom");
    writeFileSync(rom, readFileSync(join(site, "player", "opense.rom")));
    const page = await openPage();
    await load(page);
    await (await page.$("#add-files")).uploadFile(rom);
    await page.waitForSelector('#files [data-file="48.rom"]');
    await page.click("#screen");
    await type(page, "l{Enter}{F5}");
    await playerState(page, "playing");
    assert.match(await page.$eval("#player-box", (box) => box.textContent), /ROM: 48\.rom from the folder/);
    await type(page, "{Esc}");
    await playerState(page, "stopped");

    await type(page, "m{Enter}{F5}");
    await playerState(page, "offered");
    assert.equal(await page.$("#player"), null);
    assert.match(await page.$eval("#player-box", (box) => box.textContent), /DOSBox[\s\S]*dosbox tharnwld\.com/);
    const offered = await download(page, "tharnwld.com", "#play-download");
    assert.deepEqual(offered, readFileSync(join(demoFolder("com"), "tharnwld.com")));
    await type(page, "{Esc}");
    await playerState(page, "stopped");

    // Without its template a world cannot be written to play: the bar says why.
    await type(page, "l{Enter}");
    await page.click('#files [data-file="l1.sna"] button.delete');
    await page.waitForFunction(() => !document.querySelector('#files [data-file="l1.sna"]'));
    await page.click("#play");
    await page.waitForFunction(() => /Cannot read the template "l1\.sna"/.test(document.getElementById("status").textContent));
    assert.equal(await page.$("#player-box"), null);
    await page.browserContext().close();
  });

test("no console errors, no request elsewhere, no missing file", () => {
  assert.deepEqual(problems, []);
  const missing = server.requests.filter((path) => !existsSync(join(site, path.endsWith("/") ? path + "index.html" : path)));
  assert.deepEqual(missing, []);
  assert.ok(readdirSync(join(site, "icons")).includes("tharnwold-edit-32.png"));
});
