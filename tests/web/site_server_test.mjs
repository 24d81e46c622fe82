// The site's server serves the site's folder and nothing beside it: no
// escaped "../" reaches a sibling folder, even one whose name begins with
// the site's, and a malformed escape is answered rather than ending it.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startSiteServer } from "../../tools/site_server.mjs";

const work = mkdtempSync(join(tmpdir(), "tharnwold-site-server-test-"));
let server;

before(async () => {
  for (const folder of ["site", "site-other", "sitex"]) mkdirSync(join(work, folder));
  writeFileSync(join(work, "site", "index.html"), "the site");
  writeFileSync(join(work, "site-other", "x"), "a sibling's file");
  writeFileSync(join(work, "sitex", "x"), "a sibling's file");
  writeFileSync(join(work, "site.secret"), "a sibling's file");
  server = await startSiteServer(join(work, "site"));
});

after(async () => {
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// The path goes to the server as written: fetch() would resolve the dots.
function get(path) {
  return new Promise((resolve, reject) => {
    const { port } = new URL(server.origin);
    request({ host: "127.0.0.1", port, path }, (response) => {
      let body = "";
      response.on("data", (chunk) => { body += chunk; });
      response.on("end", () => resolve({ status: response.statusCode, body }));
    }).on("error", reject).end();
  });
}

test("a path out of the site's folder gets no file", async () => {
  const table = [
    "/%2e%2e/site-other/x",
    "/..%2fsite-other/x",
    "/%2e%2e%2fsite-other%2fx",
    "/%2E%2E%2Fsitex%2Fx",
    "/..%2fsite.secret",
    "/a/..%2f..%2fsite-other/x",
    "/..%2f..%2f..%2f..%2f..%2fetc/passwd",
    "/..%2fsite",
  ];
  for (const path of table) {
    const { status, body } = await get(path);
    assert.ok(status === 403 || status === 404, `${path}: ${status}`);
    assert.notEqual(body, "a sibling's file", path);
  }
});

test("a malformed escape is a bad request, and the server goes on", async () => {
  assert.equal((await get("/%zz")).status, 400);
  assert.equal((await get("/%")).status, 400);
  assert.deepEqual(await get("/"), { status: 200, body: "the site" });
  assert.deepEqual(await get("/index.html"), { status: 200, body: "the site" });
  assert.equal((await get("/%00")).status, 404);
});
