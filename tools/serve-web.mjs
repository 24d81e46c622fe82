// Serves the built web page on 127.0.0.1 for trying it in a browser:
//   node tools/serve-web.mjs SITE-FOLDER [PORT]
import { startSiteServer } from "./site_server.mjs";

const [root, port = "8080"] = process.argv.slice(2);
if (!root) {
  console.error("usage: node tools/serve-web.mjs SITE-FOLDER [PORT]");
  process.exit(2);
}
const server = await startSiteServer(root, Number(port));
console.log(`The editor is at ${server.origin}/ (Ctrl+C stops the server)`);
