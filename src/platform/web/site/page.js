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

  // What the program does, on the page's root element for whoever looks:
  // "running", "waiting" (for a key, with nothing queued) or "ended".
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

  function say(text) {
    $("status").textContent = text;
  }

  // A folder of the user's own disk ("Open a folder…"), through its
  // directory handle. Errors are answered as numbers, the same as in
  // opened_folder_service.cpp.
  const kFileErrors = { notFound: 1, isFolder: 2, notAFolder: 3, accessDenied: 4, diskFull: 5, other: 6 };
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

  // Storage: every change of the folder is written to the browser's storage,
  // one writing at a time, in order.
  let storing = Promise.resolve();
  function store() {
    if (folder === null || opened !== null) return storing;
    storing = storing.then(() => new Promise((resolve) => {
      program.FS.syncfs(false, (error) => {
        if (error) say("The browser did not keep the folder's last change.");
        resolve();
      });
    }));
    return storing;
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

  async function removeFile(name) {
    if (opened !== null) await opened.handle.removeEntry(name);
    else program.FS.unlink(folder + "/" + name);
    if (savedName === name) {
      savedName = null;
      $("saved").hidden = true;
    }
    await store();
    await listFiles();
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
      const refusal = program.UTF8ToString(callWithStrings("_tharn_web_name_refusal", [file.name]));
      if (refusal !== "") {
        refused.push(`${file.name}: ${refusal}`);
        continue;
      }
      try {
        await addFile(file.name, new Uint8Array(await file.arrayBuffer()));
      } catch (error) {
        refused.push(`${file.name}: ${error.message}`);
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
    // Resolves with 1 for yes, 0 for no.
    confirm(title, text, yes, no) {
      const dialog = $("question");
      $("question-title").textContent = title;
      $("question-text").textContent = text;
      $("question-yes").textContent = yes;
      $("question-no").textContent = no;
      dialog.returnValue = "";
      return new Promise((resolve) => {
        dialog.addEventListener("close", () => {
          canvas.focus();
          resolve(dialog.returnValue === "yes" ? 1 : 0);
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
      for (const mountPoint of [path, statePath]) {
        FS.mkdir(mountPoint);
        FS.mount(IDBFS, {}, mountPoint);
      }
      folder = path;
      await new Promise((resolve) => {
        FS.syncfs(true, (error) => {
          if (error) $("where").textContent = "This browser keeps no storage for the page: the folder lasts until the page is closed.";
          resolve();
        });
      });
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
  // whether it is the program's; the modifiers go as web_keys.h numbers them.
  function keyDown(event) {
    if (!running) return;
    const bits = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
      (event.getModifierState("AltGraph") ? 8 : 0) | (event.getModifierState("NumLock") ? 16 : 0);
    const number = callWithStrings("_tharn_web_key", [event.code, event.key], bits);
    if (number === -1) return;
    event.preventDefault();
    if (number >= 0) deliver(number);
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
  // as typed, Enter and the other keys as keys. The program cannot erase
  // what it was given, so neither can the field.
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

  // What the pointer and the on-screen keys need of the page.
  const port = {
    running: () => running,
    typing: () => typing,
    deliver,
    pointerNumber: (action, button, shift, x, y) => program._tharn_web_pointer(action, button, shift, x, y),
    pressKey(code, key, bits) {
      if (!running) return;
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
  $("add-files").addEventListener("change", (event) => {
    const chosen = [...event.target.files];
    event.target.value = "";
    if (folder !== null) addFiles(chosen);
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
