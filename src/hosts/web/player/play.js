// The page's player, loaded the first time the page plays a world: a .sna
// world runs on a ZX Spectrum 48K (zx-player.wasm) over the editor's
// screen; a .COM world is offered for download, to run in DOSBox. The
// editor waits meanwhile, suspended where it was; Esc or "Back to the
// editor" returns to it as it was left.
//
// page.js calls play() with the game file the program wrote and the
// folder's files (for a 48.rom the user added).

const kFrameMs = 20;          // the Spectrum's 50 frames a second
const kMostFramesAtOnce = 5;  // after a pause (a hidden tab), it goes on rather than catching up
const kRomBytes = 16384;
const kUserRom = "48.rom";
const here = (name) => new URL(name, import.meta.url);

// The emulator's keys by the browser's key names; characters stand for
// themselves ('a', 'A', '!'...), as the emulator's keyboard types them.
const kNamedKeys = {
  " ": 0x20, Enter: 0x0d, Backspace: 0x0c, Delete: 0x0c,
  ArrowLeft: 0x08, ArrowRight: 0x09, ArrowDown: 0x0a, ArrowUp: 0x0b,
  Control: 0x0f,  // Symbol Shift
};
// The keys on the screen, for a page without a keyboard: each is a key of
// the Spectrum, in the browser's names above.
const kScreenKeys = [
  ["ArrowLeft", "←"], ["ArrowDown", "↓"], ["ArrowUp", "↑"], ["ArrowRight", "→"],
  [" ", "Space"], ["Enter", "Enter"], ["Control", "Symbol Shift"],
];

function spectrumKey(name) {
  if (name in kNamedKeys) return kNamedKeys[name];
  if (name.length === 1 && name >= " " && name <= "~") return name.charCodeAt(0);
  return 0;
}

let emulator = null;  // the instantiated zx-player.wasm, once fetched
let openSe = null;    // the site's ROM, once fetched

async function fetched(name) {
  const response = await fetch(here(name));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

async function loadEmulator() {
  if (emulator === null) {
    const { instance } = await WebAssembly.instantiate(await fetched("zx-player.wasm"), {});
    instance.exports._initialize?.();
    emulator = instance.exports;
  }
  return emulator;
}

// The ROM to run: the folder's 48.rom, else the site's OpenSE BASIC. The
// line that names it goes under the picture.
async function chooseRom(folderFiles) {
  const own = (await folderFiles()).find((file) => file.name.toLowerCase() === kUserRom);
  if (own && own.blob.size === kRomBytes) {
    return { rom: new Uint8Array(await own.blob.arrayBuffer()), line: [`ROM: ${own.name} from the folder.`] };
  }
  if (openSe === null) openSe = await fetched("opense.rom");
  const licence = document.createElement("a");
  licence.href = here("opense-rom-licence.txt");
  licence.target = "_blank";
  licence.textContent = "GPL-2+ or CC-BY-SA-3.0";
  const note = own ? ` (${own.name} is not ${kRomBytes} bytes long)` : "";
  return {
    rom: openSe,
    line: ["ROM: OpenSE BASIC, a free 48K ROM, under the ", licence, ` licence${note}. Add a ${kUserRom} to the folder to use another.`],
  };
}

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// The box over the editor's screen, with the way back to it.
function openBox(stage) {
  if (!document.querySelector('link[href$="play.css"]')) {
    document.head.append(element("link", { rel: "stylesheet", href: here("play.css").href }));
  }
  const stop = element("button", { type: "button", id: "stop-play", title: "Esc" }, "Back to the editor");
  const box = element("div", { id: "player-box" });
  box.append(element("div", { className: "player-bar" }, stop));
  stage.append(box);
  return { box, stop };
}

// One game at a time; `stop` ends it and calls `done`.
let current = null;

export async function play({ name, bytes, folderFiles, stage, done }) {
  current?.stop();
  const { box, stop } = openBox(stage);
  const cleanups = [() => box.remove()];
  const end = () => {
    if (current?.box !== box) return;
    current = null;
    for (const cleanup of cleanups.reverse()) cleanup();
    document.documentElement.dataset.player = "stopped";
    done();
  };
  current = { box, stop: end };
  stop.addEventListener("click", end);
  const onKey = (event) => {
    if (event.key !== "Escape") return false;
    event.preventDefault();
    end();
    return true;
  };

  if (!name.toLowerCase().endsWith(".sna")) {
    offerDownload(box, name, bytes, cleanups);
    listen(cleanups, "keydown", onKey);
    stop.focus();
    document.documentElement.dataset.player = "offered";
    return;
  }

  const status = element("p", { className: "player-line" }, "Starting the Spectrum…");
  box.append(status);
  let exports, rom, line;
  try {
    [exports, { rom, line }] = await Promise.all([loadEmulator(), chooseRom(folderFiles)]);
  } catch (error) {
    status.textContent = `The Spectrum could not be started: ${error.message}`;
    listen(cleanups, "keydown", onKey);
    return;
  }
  if (current?.box !== box) return;  // stopped while loading
  const machine = start(exports, rom, bytes);
  if (machine === 0) {
    status.textContent = `${name} is not a 48K snapshot: it cannot be played here.`;
    listen(cleanups, "keydown", onKey);
    return;
  }
  cleanups.push(() => exports.player_end(machine));
  status.replaceChildren(...line);

  const width = exports.player_width(), height = exports.player_height();
  const canvas = element("canvas", { id: "player", width, height, tabIndex: 0 });
  canvas.setAttribute("aria-label", "The ZX Spectrum's screen: type to press its keys");
  const keys = element("div", { className: "player-keys" }, ...kScreenKeys.map(([key, label]) => {
    const button = element("button", { type: "button", tabIndex: -1 }, label);
    button.dataset.key = key;
    return button;
  }));
  box.insertBefore(canvas, status);
  box.append(keys);
  const context = canvas.getContext("2d", { alpha: false });
  const draw = (pointer) => {
    const pixels = new Uint8ClampedArray(exports.memory.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
  };

  // Keys held, by the browser's key code (a key comes up under another
  // name when Shift went first), so that each release is the press's own.
  const held = new Map();
  const press = (id, code) => {
    if (code === 0 || held.has(id)) return;
    held.set(id, code);
    exports.player_key(machine, code, 1);
  };
  const release = (id) => {
    if (!held.has(id)) return;
    exports.player_key(machine, held.get(id), 0);
    held.delete(id);
  };
  const releaseAll = () => [...held.keys()].forEach(release);
  listen(cleanups, "keydown", (event) => {
    if (onKey(event) || event.metaKey || event.altKey) return;
    const code = spectrumKey(event.key);
    if (code === 0) return;
    event.preventDefault();
    if (!event.repeat) press(event.code, code);
  });
  listen(cleanups, "keyup", (event) => release(event.code));
  listen(cleanups, "blur", releaseAll, window);
  cleanups.push(releaseAll);
  for (const button of box.querySelectorAll("[data-key]")) {
    const id = `screen ${button.dataset.key}`;
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      button.setPointerCapture?.(event.pointerId);
      press(id, spectrumKey(button.dataset.key));
    });
    for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
      button.addEventListener(type, () => release(id));
    }
  }

  // 50 frames a second, drawn at the browser's pace and only while playing.
  let last = performance.now();
  let owed = 0;
  let frameRequest = 0;
  const tick = (now) => {
    owed += now - last;
    last = now;
    let frames = Math.floor(owed / kFrameMs);
    owed -= frames * kFrameMs;
    if (frames > kMostFramesAtOnce) {
      frames = kMostFramesAtOnce;
      owed = 0;
    }
    let pointer = 0;
    for (let k = 0; k < frames; ++k) pointer = exports.player_frame(machine);
    if (pointer !== 0) draw(pointer);
    frameRequest = requestAnimationFrame(tick);
  };
  draw(exports.player_frame(machine));
  frameRequest = requestAnimationFrame(tick);
  cleanups.push(() => cancelAnimationFrame(frameRequest));
  canvas.addEventListener("pointerdown", () => canvas.focus());
  canvas.focus();
  document.documentElement.dataset.player = "playing";
}

// The machine for `sna` on `rom` (0 when they are not a 48K snapshot and ROM).
function start(exports, rom, sna) {
  const romAt = exports.player_bytes(rom.length);
  const snaAt = exports.player_bytes(sna.length);
  try {
    new Uint8Array(exports.memory.buffer, romAt, rom.length).set(rom);
    new Uint8Array(exports.memory.buffer, snaAt, sna.length).set(sna);
    return exports.player_start(romAt, rom.length, snaAt, sna.length);
  } finally {
    exports.player_free_bytes(snaAt);
    exports.player_free_bytes(romAt);
  }
}

function offerDownload(box, name, bytes, cleanups) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  cleanups.push(() => URL.revokeObjectURL(url));
  const link = element("a", { href: url, download: name, id: "play-download" }, `Download ${name}`);
  box.append(element("div", { className: "player-offer" },
    element("p", {}, `This world is in the game's DOS program, which the page cannot run. `,
      link, ", the world in memory as C would save it, and run it in DOSBox:"),
    element("pre", {}, `dosbox ${name} -exit`)));
}

function listen(cleanups, type, handler, target = document) {
  target.addEventListener(type, handler, true);
  cleanups.push(() => target.removeEventListener(type, handler, true));
}
