// What the page is compared with: the native headless program's screens, in
// folders of the demo world that make-demo-world writes.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

// Folders and screens under `work`, made by the native tools named.
export function nativeScreens({ work, makeDemoWorld, renderHeadless }) {
  for (const program of [makeDemoWorld, renderHeadless]) {
    assert.ok(existsSync(program), `${program} is not built (make test-web builds it in the test tree)`);
  }
  // A folder holding the demo world, as make-demo-world writes it.
  function demoFolder(name) {
    const folder = join(work, name);
    mkdirSync(folder);
    const made = spawnSync(makeDemoWorld, [folder]);
    assert.equal(made.status, 0, String(made.stderr));
    return folder;
  }
  // The native headless program on `script` in `folder`: the screen it left,
  // as RGB bytes. `open`: a file of the folder loaded at the start, as the
  // page's first visit opens l1.sna.
  function headlessScreen(folder, script, { open = null } = {}) {
    const ppm = join(work, "screen.ppm");
    const run = spawnSync(renderHeadless, [...(open === null ? [] : ["--open", open]), ppm, script], { cwd: folder });
    assert.equal(run.status, 0, String(run.stderr));
    const bytes = readFileSync(ppm);
    const header = "P6\n640 480\n255\n";
    assert.equal(bytes.subarray(0, header.length).toString("latin1"), header);
    return bytes.subarray(header.length);
  }
  return { demoFolder, headlessScreen };
}

// Waits until the canvas shows `rgb` pixel for pixel (the program draws
// between keys at its own pace); fails with the first differing pixel.
export async function expectCanvas(page, rgb, what) {
  await page.evaluate((base64) => {
    window.expectedScreen = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  }, Buffer.from(rgb).toString("base64"));
  const compare = () => page.evaluate(() => {
    const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
    const expected = window.expectedScreen;
    for (let i = 0; i < 640 * 480; ++i) {
      for (let c = 0; c < 3; ++c) {
        if (pixels[i * 4 + c] !== expected[i * 3 + c]) return `pixel (${i % 640}, ${Math.floor(i / 640)}) differs`;
      }
    }
    return "";
  });
  let difference = await compare();
  for (let tries = 0; difference !== "" && tries < 100; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    difference = await compare();
  }
  assert.equal(difference, "", `${what}: the canvas is not the headless screen`);
}
