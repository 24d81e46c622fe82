// The editor's folders in the browser's storage. The program works in
// Emscripten's memory file system; each stored folder is read from
// IndexedDB (Emscripten's IDBFS) at the start and copied back after every
// change, the copy making the storage match the folder. Around that copying:
//
// - One tab at a time. Two tabs copying their own views of the folder would
//   delete each other's files, so the first tab holds a lock
//   (navigator.locks) for as long as it is open, and another waits for it.
// - No wait for ever. A full storage aborts the copy's write, which IDBFS
//   does not hear (it listens for errors alone), and the program's syncs (a
//   save's fsync) wait for a copy. Every copy here ends within kTimeoutMs,
//   in failure if need be, and the aborts and errors are heard.
// - Nothing written over what could not be read: a folder whose reading
//   failed is never copied, or the copy would delete what the storage holds.
//
// `report(outcome, busy)` hears how each copy to the storage ended: "kept",
// "full" (the storage is full), "failed" or "timeout" (the storage did not
// answer); `busy` is true while more copies are to come. It hears
// "storing" (busy) when a copy is asked for.

export function folderStorage(report) {
  const kLock = "tharnwold-edit-folder";
  const kTimeoutMs = 10000;
  let copyFolder = null;  // IDBFS's own copying of one mounted folder
  let mounts = [];
  let storable = false;
  let last = "kept";      // how the last copy ended
  let queue = Promise.resolve();
  let pending = 0;
  let current = null;     // ends the copy under way with an error

  function outcomeOf(error) {
    switch (error?.name) {
      case "QuotaExceededError": return "full";
      case "TimeoutError": return "timeout";
      default: return "failed";
    }
  }

  // Aborts and errors rise from a transaction to its database; IDBFS takes
  // an error it handles for success, and never hears an abort.
  function listen(db) {
    db.addEventListener("abort", (event) => current?.(event.target.error ?? new DOMException("aborted", "AbortError")));
    db.addEventListener("error", (event) => {
      // A request cut short by its transaction's abort: the abort says why.
      if (event.target.error?.name !== "AbortError") current?.(event.target.error);
    });
  }

  function withTimeout(start) {
    return new Promise((resolve) => {
      let ended = false;
      const end = (value) => {
        if (ended) return;
        ended = true;
        clearTimeout(timer);
        resolve(value);
      };
      const timer = setTimeout(() => end({ error: new DOMException("no answer", "TimeoutError") }), kTimeoutMs);
      try {
        start(end);
      } catch (error) {
        end({ error });
      }
    });
  }

  // One copy of every folder, from the storage (`populate`) or to it.
  async function copyOnce(populate) {
    const { error } = await withTimeout((end) => {
      current = (failure) => end({ error: failure ?? new Error("failed") });
      let left = mounts.length;
      for (const mount of mounts) {
        copyFolder(mount, populate, (failure) => {
          if (failure) end({ error: failure });
          else if (--left === 0) end({});
        });
      }
    });
    current = null;
    return error ? outcomeOf(error) : "kept";
  }

  // Copies run one after another, so that an abort belongs to the one
  // under way.
  function copy(populate) {
    ++pending;
    if (!populate) report("storing", true);
    const run = queue.then(() => copyOnce(populate)).then((outcome) => {
      --pending;
      last = outcome;
      if (!populate) report(outcome, pending > 0);
      return outcome;
    });
    queue = run;
    return run;
  }

  function store() {
    return storable ? copy(false) : Promise.resolve("none");
  }

  return {
    // Resolves once this tab owns the stored folders; `waiting()` is called
    // first when another tab has them. A browser without locks lets every
    // tab own them.
    own(waiting) {
      if (!navigator.locks) return Promise.resolve();
      return new Promise((resolve) => {
        // Held until the page goes.
        const hold = () => {
          resolve();
          return new Promise(() => {});
        };
        navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
          if (lock !== null) return hold();
          waiting();
          navigator.locks.request(kLock, hold).catch(() => resolve());
          return undefined;
        }).catch(() => resolve());
      });
    },

    // Mounts the folders and reads them from the storage: "kept" when they
    // were read, and from then on they are copied back.
    async open(FS, IDBFS, mountPoints) {
      copyFolder = IDBFS.syncfs;
      // The program syncs a file it has written (a save, a recovery copy):
      // the file is in its folder already, where the page offers it for
      // download, and keeping it in the storage is the page's part, which
      // says when that fails. So the program hears of no failure, and waits
      // for the storage only while the storage answers.
      IDBFS.syncfs = (mount, populate, callback) => {
        const working = last === "kept";
        const copying = store();
        if (!working) {
          callback(null);
          return;
        }
        withTimeout((end) => copying.then(end)).then(() => callback(null));
      };
      for (const point of mountPoints) {
        FS.mkdir(point);
        mounts.push(FS.mount(IDBFS, {}, point).mount);
      }
      for (const mount of mounts) {
        const { db, error } = await withTimeout((end) => IDBFS.getDB(mount.mountpoint, (failure, db) => {
          end(failure || !db ? { error: failure ?? new Error("no database") } : { db });
        }));
        if (error) return outcomeOf(error);
        listen(db);
      }
      const outcome = await copy(true);
      storable = outcome === "kept";
      return outcome;
    },

    // Copies the folders to the storage, after the copies already asked
    // for: "none" when they are not stored at all.
    store,
  };
}
