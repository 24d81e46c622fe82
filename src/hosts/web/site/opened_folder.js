// A folder of the user's own disk ("Open a folder…"), through its directory
// handle: what the program reads, writes, lists and identifies there while
// it works in it. Errors are answered as the program numbers them
// (`fileErrors`, page_numbers.h).

function fileError(fileErrors, error, wanted) {
  switch (error?.name) {
    case "NotFoundError": case "TypeError": return fileErrors.notFound;
    case "TypeMismatchError": return wanted === "file" ? fileErrors.isFolder : fileErrors.notAFolder;
    case "NotAllowedError": case "SecurityError": case "NoModificationAllowedError":
    case "InvalidModificationError": return fileErrors.accessDenied;
    case "QuotaExceededError": return fileErrors.diskFull;
    default: return fileErrors.other;
  }
}

export class OpenedFolder {
  constructor(handle, fileErrors) {
    this.handle = handle;
    this.name = handle.name;
    this.fileErrors = fileErrors;
    this.known = [];  // handles met, in order: their places are their identities
  }

  error(error, wanted) {
    return fileError(this.fileErrors, error, wanted);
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
      if (name === undefined) return { error: this.fileErrors.isFolder };
      const file = await (await folder.getFileHandle(name)).getFile();
      return { bytes: new Uint8Array(await file.arrayBuffer()) };
    } catch (error) {
      return { error: this.error(error, "file") };
    }
  }

  // The browser writes a writable file aside and puts it in the file's
  // place when it is closed.
  async write(path, bytes) {
    let writable = null;
    try {
      const { folder, name } = await this.place(path);
      if (name === undefined) return this.fileErrors.isFolder;
      writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
      await writable.write(bytes);
      await writable.close();
      return 0;
    } catch (error) {
      await writable?.abort().catch(() => {});
      return this.error(error, "file");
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
      return { error: this.error(error, "folder") };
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
      return { error: this.error(error, "file") };
    }
  }
}
