// The page around the editor: the canvas the program draws on, the keys it
// gets, the folder it works in. The program itself (tharnwold-edit.js and
// its .wasm) calls `page` below; while it waits for a key it is suspended,
// and a key or a timer resumes it. Nothing here runs while nobody types.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const width = canvas.width;
  const height = canvas.height;

  // The program's events (numbers the program made) not yet taken, and the
  // wait that the next one ends.
  const events = [];
  let waiter = null;
  let program = null;   // the Emscripten module, once it runs
  let running = false;  // from the folder's opening to the program's end: keys go to it
  let unsaved = false;
  let folder = null;    // the folder's path in the program's file system
  const output = [];
  let savedName = null;
  let links = [];       // object URLs of the list's download links
  let playing = false;  // the player has the screen; the editor waits as it was

  // What the program does, on the page's root element for whoever looks:
  // "elsewhere" (not started: another tab has the folder), "running",
  // "waiting" (for a key, with nothing queued) or "ended". Beside it,
  // data-storage says how the last copy to the browser's storage went.
  function showState(state) {
    document.documentElement.dataset.program = state;
  }

  function deliver(number) {
    if (waiter === null) {
      events.push(number);
      return;
    }
    const { resolve, timer } = waiter;
    waiter = null;
    if (timer !== null) clearTimeout(timer);
    showState("running");
    resolve(number);
  }

  // Calls an exported function of the program with strings. (Not ccall: that
  // takes any call made while the program waits for one that went async.)
  function callWithStrings(name, strings, ...numbers) {
    const pointers = strings.map((text) => {
      const size = program.lengthBytesUTF8(text) + 1;
      const pointer = program._malloc(size);
      program.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return program[name](...pointers, ...numbers);
    } finally {
      for (const pointer of pointers) program._free(pointer);
    }
  }

  // Why the program refuses a file of this name ("" when it takes it). The
  // name goes with its length, NULs and all.
  function nameRefusal(name) {
    return program.UTF8ToString(
      callWithStrings("_tharn_web_name_refusal", [name], program.lengthBytesUTF8(name)));
  }

  // A name as the page shows it: control characters, which would show as
  // nothing, as their code points.
  function shownName(name) {
    return name.replace(/[\u0000-\u001f\u007f-\u009f]/g,
      (c) => `<U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}>`);
  }

  // While another tab of this browser works in the stored folder.
  const kElsewhere = "The page's folder is open in another tab of this browser: " +
    "the editor starts here when that tab is closed.";

  function say(text) {
    $("status").textContent = text;
  }

  // The numbers of file errors, key modifiers and pointer events, as the
  // program gives them (page_numbers.h) once it has started.
  let kNumbers = null;
  let kFileErrors = null;
  let kModifiers = null;

  // A folder of the user's own disk ("Open a folder…"), through its
  // directory handle. Errors are answered as the program numbers them.
  function fileError(error, wanted) {
    switch (error?.name) {
      case "NotFoundError": case "TypeError": return kFileErrors.notFound;
      case "TypeMismatchError": return wanted === "file" ? kFileErrors.isFolder : kFileErrors.notAFolder;
      case "NotAllowedError": case "SecurityError": case "NoModificationAllowedError":
      case "InvalidModificationError": return kFileErrors.accessDenied;
      case "QuotaExceededError": return kFileErrors.diskFull;
      default: return kFileErrors.other;
    }
  }

  class OpenedFolder {
    constructor(handle) {
      this.handle = handle;
      this.name = handle.name;
      this.known = [];  // handles met, in order: their places are their identities
    }

    // The folder that holds `path` and the last name of it (none for the
    // folder itself). Paths stay inside the folder.
    async place(path) {
      const parts = path.split("/").filter((part) => part !== "" && part !== ".");
      if (path.startsWith("/") || parts.includes("..")) throw new DOMException("outside", "NotFoundError");
      let folder = this.handle;
      for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
      return { folder, name: parts.at(-1) };
    }

    async read(path) {
      try {
        const { folder, name } = await this.place(path);
        if (name === undefined) return { error: kFileErrors.isFolder };
        const file = await (await folder.getFileHandle(name)).getFile();
        return { bytes: new Uint8Array(await file.arrayBuffer()) };
      } catch (error) {
        return { error: fileError(error, "file") };
      }
    }

    // The browser writes a writable file aside and puts it in the file's
    // place when it is closed.
    async write(path, bytes) {
      let writable = null;
      try {
        const { folder, name } = await this.place(path);
        if (name === undefined) return kFileErrors.isFolder;
        writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
        await writable.write(bytes);
        await writable.close();
        return 0;
      } catch (error) {
        await writable?.abort().catch(() => {});
        return fileError(error, "file");
      }
    }

    async list(path) {
      try {
        const { folder, name } = await this.place(path);
        const listed = name === undefined ? folder : await folder.getDirectoryHandle(name);
        const names = [];
        for await (const entry of listed.keys()) names.push(entry);
        return { names };
      } catch (error) {
        return { error: fileError(error, "folder") };
      }
    }

    async identify(path) {
      try {
        const { folder, name } = await this.place(path);
        let handle = folder;
        if (name !== undefined) {
          handle = await folder.getFileHandle(name).catch((error) => {
            if (error.name === "TypeMismatchError") return folder.getDirectoryHandle(name);
            throw error;
          });
        }
        for (let k = 0; k < this.known.length; ++k) {
          if (await this.known[k].isSameEntry(handle)) return { number: k + 1 };
        }
        this.known.push(handle);
        return { number: this.known.length };
      } catch (error) {
        return { error: fileError(error, "file") };
      }
    }
  }
  let opened = null;

  // Storage: every change of the folders (the one the editor works in, and
  // the program's own with its recovery copies) is copied to the browser's
  // storage; the page says when that fails, and again when it works.
  const kStorageTrouble = {
    full: "The browser's storage is full: download your worlds.",
    failed: "The browser did not keep the folder's last change: download your worlds.",
    timeout: "The browser's storage does not answer: download your worlds.",
  };
  const storage = TharnwoldStorage((outcome, busy) => {
    document.documentElement.dataset.storage = busy ? "storing" : outcome;
    if (outcome === "storing") return;
    const notice = $("storage-notice");
    const trouble = kStorageTrouble[outcome];
    if (trouble === undefined) {
      if (!notice.hidden && $("status").textContent === notice.textContent) say("");
      notice.hidden = true;
      return;
    }
    notice.textContent = trouble;
    notice.hidden = false;
    say(trouble);
  });
  function store() {
    return folder === null ? Promise.resolve() : storage.store();
  }

  // The folder's files: name and contents (a Blob), sorted by name.
  async function folderFiles() {
    if (opened !== null) {
      const files = [];
      for await (const [name, entry] of opened.handle.entries()) {
        if (entry.kind === "file") files.push({ name, blob: await entry.getFile() });
      }
      return files.sort((a, b) => a.name.localeCompare(b.name));
    }
    const FS = program.FS;
    return FS.readdir(folder)
      .filter((name) => name !== "." && name !== ".." && FS.isFile(FS.stat(folder + "/" + name).mode))
      .sort((a, b) => a.localeCompare(b))
      .map((name) => ({ name, blob: new Blob([FS.readFile(folder + "/" + name)]) }));
  }

  async function removeEntry(name) {
    if (opened !== null) await opened.handle.removeEntry(name);
    else program.FS.unlink(folder + "/" + name);
    if (savedName === name) {
      savedName = null;
      $("saved").hidden = true;
    }
  }

  // Files of the folder written or removed by the page's own buttons (Delete,
  // Restore the demo world): `changes` is a list of names, each with its new
  // bytes or null for none. What the files held before is kept for Undo,
  // which the line `done` offers; Undo puts it back as it was.
  let undoing = null;
  async function changeFiles(changes, done) {
    const now = new Map((await folderFiles()).map(({ name, blob }) => [name, blob]));
    const before = [];
    for (const { name } of changes) {
      const blob = now.get(name);
      before.push({ name, bytes: blob === undefined ? null : new Uint8Array(await blob.arrayBuffer()) });
    }
    for (const { name, bytes } of changes) {
      if (bytes !== null) await addFile(name, bytes);
      else if (now.has(name)) await removeEntry(name);
    }
    await store();
    await listFiles();
    if (done === null) {
      $("undo").hidden = true;
      undoing = null;
      return;
    }
    undoing = before;
    $("undo-text").textContent = done;
    $("undo").hidden = false;
  }

  // The folder the editor works in, as the user knows it.
  function folderWords() {
    return opened !== null ? `the folder "${opened.handle.name}"` : "the page's folder";
  }

  function removeFile(name) {
    return changeFiles([{ name, bytes: null }], `${shownName(name)} was deleted from ${folderWords()}.`);
  }

  // The demo world's files as the program makes them.
  function demoFiles() {
    const files = [];
    const size = program._malloc(4);
    try {
      for (let which = 0; ; ++which) {
        const name = program._tharn_web_demo_file_name(which);
        if (name === 0) break;
        const bytes = program._tharn_web_demo_file(which, size);
        files.push({ name: program.UTF8ToString(name), bytes: program.HEAPU8.slice(bytes, bytes + program.HEAPU32[size >> 2]) });
      }
    } finally {
      program._free(size);
    }
    return files;
  }

  async function addFile(name, bytes) {
    if (opened !== null) {
      const error = await opened.write(name, bytes);
      if (error !== 0) throw new Error("the folder refused it");
    } else {
      program.FS.writeFile(folder + "/" + name, bytes);
    }
  }

  // The list follows the folder; of several listings begun at once the
  // last one wins.
  let listing = 0;
  async function listFiles() {
    const mine = ++listing;
    const files = await folderFiles();
    if (mine !== listing) return;
    for (const url of links) URL.revokeObjectURL(url);
    links = [];
    const list = $("files");
    list.replaceChildren();
    for (const { name, blob } of files) {
      const item = document.createElement("li");
      item.dataset.file = name;
      if (name === savedName) item.classList.add("saved");
      const link = document.createElement("a");
      link.download = name;
      link.href = URL.createObjectURL(blob);
      links.push(link.href);
      link.textContent = name;
      const size = document.createElement("span");
      size.textContent = blob.size + " bytes";
      const remove = document.createElement("button");
      remove.type = "button";
      remove.className = "delete";
      remove.textContent = "Delete";
      remove.setAttribute("aria-label", "Delete " + name);
      remove.addEventListener("click", () => removeFile(name));
      item.append(link, size, remove);
      list.append(item);
    }
  }

  function offerSaved(name) {
    const line = $("saved");
    const link = document.createElement("a");
    link.download = name;
    link.href = $("files").querySelector(`[data-file="${CSS.escape(name)}"] a`).href;
    link.textContent = "Download " + name;
    line.replaceChildren("Saved " + name + ": ", link);
    line.hidden = false;
  }

  // Files the user gives: dropped on the page or chosen with #add-files.
  async function addFiles(files) {
    const refused = [];
    for (const file of files) {
      const refusal = nameRefusal(file.name);
      if (refusal !== "") {
        refused.push(`${shownName(file.name)}: ${refusal}`);
        continue;
      }
      try {
        await addFile(file.name, new Uint8Array(await file.arrayBuffer()));
      } catch (error) {
        refused.push(`${shownName(file.name)}: ${error.message}`);
      }
    }
    const list = $("refused");
    list.replaceChildren(...refused.map((line) => {
      const item = document.createElement("li");
      item.textContent = "Not added: " + line;
      return item;
    }));
    list.hidden = refused.length === 0;
    await store();
    await listFiles();
    canvas.focus();
  }

  // What the program calls.
  const page = {
    openDisplay() {
      return context !== null;
    },
    closeDisplay() {},
    // `pointer` is the program's 640 x 480 picture, four bytes a pixel; only
    // the rectangle goes to the canvas.
    putRect(heap, pointer, x, y, w, h) {
      const pixels = new Uint8ClampedArray(heap.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
    },
    nextEvent(timeoutMs) {
      if (events.length > 0) return Promise.resolve(events.shift());
      if (timeoutMs === 0) return Promise.resolve(-1);
      if (timeoutMs < 0) {
        // The first time the whole first screen is there and waits.
        if (performance.getEntriesByName("tharnwold-first-wait").length === 0) performance.mark("tharnwold-first-wait");
        showState("waiting");
      }
      return new Promise((resolve) => {
        const timer = timeoutMs < 0 ? null : setTimeout(() => {
          waiter = null;
          resolve(-1);
        }, timeoutMs);
        waiter = { resolve, timer };
      });
    },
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
          canvas.focus();
          const answer = dialog.returnValue;
          resolve(answer === "yes" ? 1 : answer === "no" || escaped ? 0 : -1);
        }, { once: true });
        dialog.showModal();
      });
    },
    setTitle(title) {
      document.title = title;
    },
    setUnsaved(value) {
      unsaved = value;
    },
    async openFolders(path, statePath, FS, IDBFS) {
      const where = $("where").textContent;
      await storage.own(() => {
        showState("elsewhere");
        $("where").textContent = kElsewhere;
        say(kElsewhere);
      });
      if (document.documentElement.dataset.program === "elsewhere") {
        showState("running");
        // (Unless a folder of the disk was opened meanwhile, which says so.)
        if ($("where").textContent === kElsewhere) $("where").textContent = where;
        if ($("status").textContent === kElsewhere) say("");
      }
      if (await storage.open(FS, IDBFS, [path, statePath]) !== "kept") {
        $("where").textContent = "This browser keeps no storage for the page: the folder lasts until the page is closed.";
      }
      folder = path;
    },
    folderReady() {
      running = true;
      listFiles();
      store();
    },
    // A file was saved (or removed). Full paths are the program's own files,
    // which are stored but not listed.
    fileChanged(path, saved) {
      store();
      if (path.startsWith("/")) return;
      const name = path.slice(path.lastIndexOf("/") + 1);
      if (!saved) {
        listFiles();
        return;
      }
      savedName = name;
      listFiles().then(() => offerSaved(name));
    },
    openedFolder() {
      return opened;
    },
    // The world to play, as the program wrote it at its wait (or why there
    // is none). The player comes from player/ the first time.
    play(path, refusal) {
      if (refusal !== "") return say(refusal);
      if (playing) return;  // a second Play that came before the first was shown
      const bytes = program.FS.readFile(path);
      playing = true;
      const done = () => {
        playing = false;
        canvas.focus();
      };
      import("./player/play.js")
        .then((player) => player.play({ name: path.slice(path.lastIndexOf("/") + 1), bytes, folderFiles, stage: $("stage"), done }))
        .catch(() => {
          say("This page has no player.");
          done();
        });
    },
    programEnded(code) {
      running = false;
      showState("ended");
      unsaved = false;
      $("ended-text").textContent = code === 0 ? "The editor has ended." : `The editor has ended (exit code ${code}).`;
      $("ended-output").textContent = output.join("\n");
      $("ended").hidden = false;
      $("start-again").focus();
    },
  };

  // The program translates the key, with the table of the desktop, and says
  // whether it is the program's; the modifiers go as the program numbers them.
  function keyDown(event) {
    if (!running || playing) return;
    if (event.key === "F5") {
      event.preventDefault();
      if (!event.repeat) askToPlay();
      return;
    }
    const held = [
      [event.shiftKey, kModifiers.shift],
      [event.ctrlKey, kModifiers.ctrl],
      [event.altKey, kModifiers.alt],
      [event.getModifierState("AltGraph"), kModifiers.altGraph],
      [event.getModifierState("NumLock"), kModifiers.numLock],
    ];
    const bits = held.reduce((sum, [down, bit]) => (down ? sum | bit : sum), 0);
    const number = callWithStrings("_tharn_web_key", [event.code, event.key], bits);
    if (number === -1) return;
    event.preventDefault();
    if (number >= 0) deliver(number);
  }

  function askToPlay() {
    if (running && !playing) deliver(program._tharn_web_play_event());
  }

  // Whole factors only, or as large as the stage allows (the default): the
  // canvas keeps its 640 x 480 pixels and CSS scales them, sharp.
  let wholeFactors = false;
  function layOut() {
    const stage = $("stage");
    const fit = Math.min(stage.clientWidth / width, stage.clientHeight / height);
    const scale = wholeFactors && fit >= 1 ? Math.floor(fit) : fit;
    if (!(scale > 0)) return;
    canvas.style.width = `${Math.floor(width * scale)}px`;
    canvas.style.height = `${Math.floor(height * scale)}px`;
  }
  new ResizeObserver(layOut).observe($("stage"));
  $("whole-factors").addEventListener("click", () => {
    wholeFactors = !wholeFactors;
    $("whole-factors").setAttribute("aria-pressed", String(wholeFactors));
    layOut();
  });

  // While the program reads a file name, the field has the focus, so that a
  // phone shows its keyboard; the characters typed there go to the program
  // as typed, Enter and the other keys as keys, and after each the field
  // shows the name as the program holds it (a Backspace is a Q there).
  const field = $("text-entry");
  let typing = false;
  page.expectText = (expected) => {
    typing = expected;
    field.value = "";
    $("text-row").hidden = !expected;
    layOut();
    if (expected) field.focus();
    else if (document.activeElement === field) canvas.focus();
  };
  page.showTypedText = (text) => {
    field.value = text;
  };
  page.showFocus = () => {};
  function typeText(text) {
    for (const character of text) {
      const number = callWithStrings("_tharn_web_typed", [character]);
      if (number >= 0) deliver(number);
    }
  }
  field.addEventListener("keydown", (event) => {
    if (!running) return;
    const text = event.key.length === 1 && !event.ctrlKey && !event.altKey;
    if (text || ["Unidentified", "Process", "Dead"].includes(event.key)) return;  // the input event brings it
    keyDown(event);
    event.preventDefault();
  });
  field.addEventListener("beforeinput", (event) => {
    if (event.inputType.startsWith("delete")) event.preventDefault();
  });
  field.addEventListener("input", (event) => {
    if (running && !event.isComposing && event.data) typeText(event.data);
  });
  field.addEventListener("compositionend", (event) => {
    if (running && event.data) typeText(event.data);
  });

  // What the pointer and the on-screen keys need of the page. The numbers
  // are there once the program has started, before it runs.
  const port = {
    numbers: () => kNumbers,
    running: () => running,
    typing: () => typing,
    deliver,
    pointerNumber: (action, button, shift, x, y) => program._tharn_web_pointer(action, button, shift, x, y),
    // `held`: the modifiers down with it, by their names in the program's numbers.
    pressKey(code, key, held) {
      if (!running || playing) return;
      const bits = held.reduce((sum, name) => sum | kModifiers[name], 0);
      const number = callWithStrings("_tharn_web_key", [code, key], bits);
      if (number >= 0) deliver(number);
    },
    layOut,
  };
  window.tharnwoldPointerInput(canvas, port);
  window.tharnwoldOnScreenKeys(port);

  canvas.addEventListener("keydown", keyDown);
  canvas.addEventListener("mousedown", () => canvas.focus());
  window.addEventListener("beforeunload", (event) => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = "";
  });
  $("picture").addEventListener("click", () => {
    if (running) deliver(program._tharn_web_picture_event());
    canvas.focus();
  });
  $("play").addEventListener("click", () => {
    askToPlay();
    canvas.focus();
  });
  $("start-again").addEventListener("click", () => location.reload());

  // From now on the editor reads and writes in `handle`, a folder of the
  // user's disk (or any directory handle, such as the origin's private file
  // system, which the tests use).
  async function useFolder(handle) {
    if (handle.requestPermission && await handle.requestPermission({ mode: "readwrite" }) !== "granted") {
      say(`The browser gives no access to "${handle.name}".`);
      return;
    }
    opened = new OpenedFolder(handle);
    savedName = null;
    $("saved").hidden = true;
    $("where").textContent = `The editor works in the folder "${handle.name}" of your disk, ` +
      "until the page is loaded again.";
    await listFiles();
    canvas.focus();
  }
  window.tharnwoldUseFolder = useFolder;
  if ("showDirectoryPicker" in window) {
    $("open-folder").hidden = false;
    $("open-folder").addEventListener("click", async () => {
      try {
        await useFolder(await window.showDirectoryPicker({ mode: "readwrite" }));
      } catch (error) {
        if (error.name !== "AbortError") say(`The folder could not be opened: ${error.message}`);
      }
    });
  }
  $("restore-demo").addEventListener("click", () => {
    if (folder === null) return;
    const files = demoFiles();
    changeFiles(files, `The demo world is back in ${folderWords()}: ${files.map(({ name }) => name).join(" and ")}.`)
      .catch((error) => say(`The demo world could not be restored: ${error.message}`));
  });
  $("undo-button").addEventListener("click", () => {
    if (undoing === null || folder === null) return;
    changeFiles(undoing, null).catch((error) => say(`That could not be undone: ${error.message}`));
  });
  $("add-files").addEventListener("change", (event) => {
    const chosen = [...event.target.files];
    event.target.value = "";
    if (folder !== null) addFiles(chosen);
    else if (document.documentElement.dataset.program === "elsewhere") say(kElsewhere);
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    if (folder !== null) addFiles([...event.dataTransfer.files]);
    else if (document.documentElement.dataset.program === "elsewhere") say(kElsewhere);
  });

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
      const numbers = JSON.parse(module.UTF8ToString(module._tharn_web_page_numbers()));
      kNumbers = numbers;
      kFileErrors = numbers.fileErrors;
      kModifiers = numbers.modifiers;
    },
    onAbort: (what) => {
      output.push(`The program stopped: ${what}`);
      page.programEnded(-1);
    },
  };
  program = module;
  showState("running");
  TharnwoldEditor(module);
  canvas.focus();

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => say("This page will not open without the network."));
  }
})();
