// The page around the editor: the canvas the program draws on, the keys it
// gets, the folder it works in. The program itself (tharnwold-edit.js and
// its .wasm, loaded before this module) calls the page's calls
// (program_calls.js); while it waits for a key it is suspended, and a key
// or a timer resumes it. This module makes the page's pieces, each of its
// own module, and starts the program.
import { fileWatch } from "./file_watch.js";
import { folderView } from "./folder_view.js";
import { keyInput } from "./key_input.js";
import { nameField } from "./name_field.js";
import { onScreenKeys } from "./onscreen_keys.js";
import { pointerInput } from "./pointer_input.js";
import { programCalls, storageReport } from "./program_calls.js";
import { programLink } from "./program_link.js";
import { screenLayout } from "./screen_layout.js";
import { showState, say } from "./status_line.js";
import { folderStorage } from "./storage.js";

const $ = (id) => document.getElementById(id);
const canvas = $("screen");

// What the page knows of the program's run.
const session = {
  running: false,  // from the folder's opening to the program's end: keys go to it
  playing: false,  // the player has the screen; the editor waits as it was
  typing: false,   // the program reads a file name
  unsaved: false,  // leaving now would lose edits
};
// The folder the editor works in: its path in the program's file system,
// once open, and the folder of the user's disk opened in its place.
const folder = { path: null, opened: null };
const output = [];  // what the program printed, shown when it ends

const link = programLink();
const storage = folderStorage(storageReport);
const store = () => (folder.path === null ? Promise.resolve() : storage.store());
const files = folderView({ link, folder, store, canvas });
const layout = screenLayout({
  canvas, stage: $("stage"), view: $("screen-view"),
  cellPixels: () => (link.numbers === null ? null : link.module._tharn_web_cell_pixels()),
});
const keys = keyInput(link, session);
const field = nameField({ canvas, session, keys, layOut: layout.layOut });

// What the pointer and the on-screen keys need of the page. The numbers
// are there once the program has started, before it runs.
const port = {
  numbers: () => link.numbers,
  running: () => session.running,
  typing: () => session.typing,
  deliver: link.deliver,
  pointerNumber: (action, button, held, x, y) => link.module._tharn_web_pointer(action, button, held, x, y),
  pressKey: keys.pressKey,
  layOut: layout.layOut,
  zoom: layout.zoom,
};
pointerInput(canvas, port);
const screenKeys = onScreenKeys(port);

const page = programCalls({ canvas, link, session, folder, storage, store, files, field, layout, keys: screenKeys, output,
  watchFile: fileWatch(link, folder) });

canvas.addEventListener("keydown", keys.keyDown);
canvas.addEventListener("mousedown", () => canvas.focus({ preventScroll: true }));
window.addEventListener("beforeunload", (event) => {
  if (!session.unsaved) return;
  event.preventDefault();
  event.returnValue = "";
});
$("picture").addEventListener("click", () => {
  if (session.running) link.deliver(link.module._tharn_web_picture_event());
  canvas.focus({ preventScroll: true });
});
$("play").addEventListener("click", () => {
  keys.askToPlay();
  canvas.focus({ preventScroll: true });
});
$("start-again").addEventListener("click", () => location.reload());
window.tharnwoldUseFolder = files.useFolder;

const module = {
  page,
  print: (line) => {
    output.push(line);
    say(line);
  },
  printErr: (line) => {
    output.push(line);
    say(line);
  },
  onRuntimeInitialized: () => {
    link.numbers = JSON.parse(module.UTF8ToString(module._tharn_web_page_numbers()));
    layout.layOut();
  },
  onAbort: (what) => {
    output.push(`The program stopped: ${what}`);
    page.programEnded(-1);
  },
};
link.module = module;
showState("running");
window.TharnwoldEditor(module);
canvas.focus({ preventScroll: true });

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => say("This page will not open without the network."));
}
