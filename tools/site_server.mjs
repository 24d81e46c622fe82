// A static file server for the built site on 127.0.0.1, as any plain server
// would serve it (port 0: any free one); it records the paths asked for.
// `offline` makes it refuse every request, as a machine without a network
// would; `replaced` maps paths to other contents, as a new version of the
// site would have.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, resolve, sep } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The file that `path` (decoded) names inside `root`, or null when it leads
// out of it. The root itself counts with a separator after it, or a request
// for "/../site-other/x" would reach a sibling folder "site-other".
export function fileInside(root, path) {
  const base = resolve(root);
  const file = resolve(base, "." + path);
  return file === base || file.startsWith(base + sep) ? file : null;
}

export async function startSiteServer(root, port = 0) {
  const state = { offline: false, requests: [], replaced: new Map() };
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      // A malformed escape ("%zz") names no file.
      response.writeHead(400).end();
      return;
    }
    state.requests.push(path);
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    const name = path.endsWith("/") ? path + "index.html" : path;
    if (state.replaced.has(name)) {
      response.writeHead(200, { "Content-Type": kTypes[extname(name)], "Cache-Control": "no-cache" });
      response.end(state.replaced.get(name));
      return;
    }
    const file = fileInside(root, name);
    if (file === null) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  state.origin = `http://127.0.0.1:${server.address().port}`;
  state.close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return state;
}
