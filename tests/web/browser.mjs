// Debian's Chromium, headless, in a fresh profile, driven by puppeteer-core
// (which never downloads a browser). THARN_CHROMIUM names another binary;
// `args` are flags of the browser's own beyond those below (the pointer it
// reports, say).
import { accessSync, constants } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

function chromiumPath() {
  if (process.env.THARN_CHROMIUM) return process.env.THARN_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    const path = join(folder, "chromium");
    try {
      accessSync(path, constants.X_OK);
      return path;
    } catch {
      // not in this folder
    }
  }
  throw new Error("chromium is not on PATH (or set THARN_CHROMIUM)");
}

export async function launchChromium({ args: extra = [] } = {}) {
  const profile = await mkdtemp(join(tmpdir(), "tharnwold-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, ...extra];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    // A fresh profile each time: puppeteer's own defaults are left out so
    // that nothing but the flags above shape the browser.
    ignoreDefaultArgs: true,
  });
  const close = async () => {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
