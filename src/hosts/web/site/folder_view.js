// The folder the editor works in, as the page shows it below the screen:
// its files to download or delete, files added by the user (picked or
// dropped), the demo world restored, Undo for what the page's own buttons
// changed, and a folder of the user's disk opened in its place.
import { OpenedFolder } from "./opened_folder.js";
import { kElsewhere, programState, say } from "./status_line.js";

const $ = (id) => document.getElementById(id);

// A name as the page shows it: control characters, which would show as
// nothing, as their code points.
function shownName(name) {
  return name.replace(/[\u0000-\u001f\u007f-\u009f]/g,
    (c) => `<U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}>`);
}

// `folder.path` is the folder's path in the program's file system once it
// is open; `folder.opened` the folder of the disk the editor works in
// instead, if any. `store()` copies the folders to the browser's storage.
export function folderView({ link, folder, store, canvas }) {
  let savedName = null;
  let links = [];  // object URLs of the list's download links

  // Why the program refuses a file of this name ("" when it takes it). The
  // name goes with its length, NULs and all.
  function nameRefusal(name) {
    return link.text(link.call("_tharn_web_name_refusal", [name], link.module.lengthBytesUTF8(name)));
  }

  // The folder's files: name and contents (a Blob), sorted by name.
  async function folderFiles() {
    if (folder.opened !== null) {
      const files = [];
      for await (const [name, entry] of folder.opened.handle.entries()) {
        if (entry.kind === "file") files.push({ name, blob: await entry.getFile() });
      }
      return files.sort((a, b) => a.name.localeCompare(b.name));
    }
    const FS = link.module.FS;
    return FS.readdir(folder.path)
      .filter((name) => name !== "." && name !== ".." && FS.isFile(FS.stat(folder.path + "/" + name).mode))
      .sort((a, b) => a.localeCompare(b))
      .map((name) => ({ name, blob: new Blob([FS.readFile(folder.path + "/" + name)]) }));
  }

  async function addFile(name, bytes) {
    if (folder.opened !== null) {
      const error = await folder.opened.write(name, bytes);
      if (error !== 0) throw new Error("the folder refused it");
    } else {
      link.module.FS.writeFile(folder.path + "/" + name, bytes);
    }
  }

  async function removeEntry(name) {
    if (folder.opened !== null) await folder.opened.handle.removeEntry(name);
    else link.module.FS.unlink(folder.path + "/" + name);
    if (savedName === name) {
      savedName = null;
      $("saved").hidden = true;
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
      const download = document.createElement("a");
      download.download = name;
      download.href = URL.createObjectURL(blob);
      links.push(download.href);
      download.textContent = name;
      const size = document.createElement("span");
      size.textContent = blob.size + " bytes";
      const remove = document.createElement("button");
      remove.type = "button";
      remove.className = "delete";
      remove.textContent = "Delete";
      remove.setAttribute("aria-label", "Delete " + name);
      remove.addEventListener("click", () => removeFile(name));
      item.append(download, size, remove);
      list.append(item);
    }
  }

  function offerSaved(name) {
    const line = $("saved");
    const download = document.createElement("a");
    download.download = name;
    download.href = $("files").querySelector(`[data-file="${CSS.escape(name)}"] a`).href;
    download.textContent = "Download " + name;
    line.replaceChildren("Saved " + name + ": ", download);
    line.hidden = false;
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
    return folder.opened !== null ? `the folder "${folder.opened.handle.name}"` : "the page's folder";
  }

  function removeFile(name) {
    return changeFiles([{ name, bytes: null }], `${shownName(name)} was deleted from ${folderWords()}.`);
  }

  // The demo world's files as the program makes them.
  function demoFiles() {
    const program = link.module;
    const files = [];
    const size = program._malloc(4);
    try {
      for (let which = 0; ; ++which) {
        const name = program._tharn_web_demo_file_name(which);
        if (name === 0) break;
        const bytes = program._tharn_web_demo_file(which, size);
        files.push({ name: link.text(name), bytes: program.HEAPU8.slice(bytes, bytes + program.HEAPU32[size >> 2]) });
      }
    } finally {
      program._free(size);
    }
    return files;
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

  // Files given before the folder is open wait for nothing: the other tab has it.
  function give(files) {
    if (folder.path !== null) addFiles(files);
    else if (programState() === "elsewhere") say(kElsewhere);
  }

  // From now on the editor reads and writes in `handle`, a folder of the
  // user's disk (or any directory handle, such as the origin's private file
  // system, which the tests use).
  async function useFolder(handle) {
    if (handle.requestPermission && await handle.requestPermission({ mode: "readwrite" }) !== "granted") {
      say(`The browser gives no access to "${handle.name}".`);
      return;
    }
    folder.opened = new OpenedFolder(handle, link.numbers.fileErrors);
    savedName = null;
    $("saved").hidden = true;
    $("where").textContent = `The editor works in the folder "${handle.name}" of your disk, ` +
      "until the page is loaded again.";
    await listFiles();
    canvas.focus();
  }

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
    if (folder.path === null) return;
    const files = demoFiles();
    changeFiles(files, `The demo world is back in ${folderWords()}: ${files.map(({ name }) => name).join(" and ")}.`)
      .catch((error) => say(`The demo world could not be restored: ${error.message}`));
  });
  $("undo-button").addEventListener("click", () => {
    if (undoing === null || folder.path === null) return;
    changeFiles(undoing, null).catch((error) => say(`That could not be undone: ${error.message}`));
  });
  $("add-files").addEventListener("change", (event) => {
    const chosen = [...event.target.files];
    event.target.value = "";
    give(chosen);
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    give([...event.dataTransfer.files]);
  });

  return {
    folderFiles,
    listFiles,
    useFolder,
    // A file the program saved: listed, and offered for download.
    saved(name) {
      savedName = name;
      listFiles().then(() => offerSaved(name));
    },
  };
}
