// What the program calls (Module.page): its screen on the canvas, its waits,
// its questions in a dialog of the page, its title, its folders, the world
// it hands over to play, its end.
import { kElsewhere, programState, said, say, showState } from "./status_line.js";

const $ = (id) => document.getElementById(id);

// Storage: every change of the folders (the one the editor works in, and
// the program's own with its recovery copies) is copied to the browser's
// storage; the page says when that fails, and again when it works.
const kStorageTrouble = {
  full: "The browser's storage is full: download your worlds.",
  failed: "The browser did not keep the folder's last change: download your worlds.",
  timeout: "The browser's storage does not answer: download your worlds.",
};

export function storageReport(outcome, busy) {
  document.documentElement.dataset.storage = busy ? "storing" : outcome;
  if (outcome === "storing") return;
  const notice = $("storage-notice");
  const trouble = kStorageTrouble[outcome];
  if (trouble === undefined) {
    if (!notice.hidden && said() === notice.textContent) say("");
    notice.hidden = true;
    return;
  }
  notice.textContent = trouble;
  notice.hidden = false;
  say(trouble);
}

// The page's pieces that the calls go to, as page.js makes them.
export function programCalls({ canvas, link, session, folder, storage, store, files, field, layout, keys, output,
  watchFile }) {
  const context = canvas.getContext("2d", { alpha: false });
  const focusScreen = () => canvas.focus({ preventScroll: true });
  const view = $("screen-view");
  let note = "";  // the program's note in the bar

  return {
    openDisplay() {
      return context !== null;
    },
    closeDisplay() {},
    // `pointer` is the program's 640 x 480 picture, four bytes a pixel; only
    // the rectangle goes to the canvas.
    putRect(heap, pointer, x, y, w, h) {
      const pixels = new Uint8ClampedArray(heap.buffer, pointer, canvas.width * canvas.height * 4);
      context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0, x, y, w, h);
    },
    nextEvent: (timeoutMs) => link.nextEvent(timeoutMs),
    // A question in a dialog of the page: Enter answers yes, Esc no.
    // Resolves with 1 for yes, 0 for no, and -1 for a dialog closed without
    // an answer (by the browser's own close request, a back gesture, or a
    // script), which is no answer at all.
    confirm(title, text, yes, no) {
      const dialog = $("question");
      $("question-title").textContent = title;
      $("question-text").textContent = text;
      $("question-yes").textContent = yes;
      $("question-no").textContent = no;
      dialog.returnValue = "";
      let escaped = false;
      const onKey = (event) => {
        if (event.key === "Escape") escaped = true;
      };
      dialog.addEventListener("keydown", onKey);
      return new Promise((resolve) => {
        dialog.addEventListener("close", () => {
          dialog.removeEventListener("keydown", onKey);
          focusScreen();
          const answer = dialog.returnValue;
          resolve(answer === "yes" ? 1 : answer === "no" || escaped ? 0 : -1);
        }, { once: true });
        dialog.showModal();
      });
    },
    setTitle(title) {
      document.title = title;
    },
    // The finding the problems view went to, in the bar, which a phone
    // shows; it goes as it came, and leaves another message standing.
    setNote(text) {
      if (text !== "") say(text);
      else if (said() === note) say("");
      note = text;
    },
    setUnsaved(value) {
      session.unsaved = value;
    },
    async openFolders(path, statePath, FS, IDBFS) {
      const where = $("where").textContent;
      await storage.own(() => {
        showState("elsewhere");
        $("where").textContent = kElsewhere;
        say(kElsewhere);
      });
      if (programState() === "elsewhere") {
        showState("running");
        // (Unless a folder of the disk was opened meanwhile, which says so.)
        if ($("where").textContent === kElsewhere) $("where").textContent = where;
        if (said() === kElsewhere) say("");
      }
      if (await storage.open(FS, IDBFS, [path, statePath]) !== "kept") {
        $("where").textContent = "This browser keeps no storage for the page: the folder lasts until the page is closed.";
      }
      folder.path = path;
    },
    folderReady() {
      session.running = true;
      files.listFiles();
      store();
    },
    // A file was saved (or removed). Full paths are the program's own files,
    // which are stored but not listed.
    fileChanged(path, saved) {
      store();
      if (path.startsWith("/")) return;
      if (saved) files.saved(path.slice(path.lastIndexOf("/") + 1));
      else files.listFiles();
    },
    openedFolder() {
      return folder.opened;
    },
    watchFile,
    expectText: (expected) => field.expect(expected),
    showTypedText: (text) => field.show(text),
    showFocus: (x, y, w, h) => layout.showFocus(x, y, w, h),
    // The world to play, as the program wrote it at its wait (or why there
    // is none). The player comes from player/ the first time; the editor's
    // keys give way to its own meanwhile.
    play(path, refusal) {
      if (refusal !== "") return say(refusal);
      if (session.playing) return;  // a second Play that came before the first was shown
      const bytes = link.module.FS.readFile(path);
      session.playing = true;
      // The editor's screen and keys give way: out of sight, and out of
      // reach, under the player.
      keys.giveWay(true);
      view.inert = true;
      view.classList.add("covered");
      const done = () => {
        session.playing = false;
        keys.giveWay(false);
        view.inert = false;
        view.classList.remove("covered");
        focusScreen();
      };
      import("./player/play.js")
        .then((player) => player.play({ name: path.slice(path.lastIndexOf("/") + 1), bytes,
          folderFiles: files.folderFiles, stage: $("stage"), done }))
        .catch(() => {
          say("This page has no player.");
          done();
        });
    },
    programEnded(code) {
      session.running = false;
      showState("ended");
      session.unsaved = false;
      $("ended-text").textContent = code === 0 ? "The editor has ended." : `The editor has ended (exit code ${code}).`;
      $("ended-output").textContent = output.join("\n");
      $("ended").hidden = false;
      $("start-again").focus();
    },
  };
}
