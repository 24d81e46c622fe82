// The file the program watches (its world's), in a folder opened on the
// disk, where other programs write too; the stored folder has no other
// writer. Its time and size are looked at once a second while the page is
// visible, and at once when it shows again; a change ends the program's
// wait with the event that says so. Nothing runs while the page is hidden
// or no such file is watched.
export function fileWatch(link, folder) {
  const watching = { opened: null, path: "", stamp: null, timer: null };

  async function stampOf(opened, path) {
    try {
      const { folder: holder, name } = await opened.place(path);
      const file = await (await holder.getFileHandle(name)).getFile();
      return `${file.lastModified} ${file.size}`;
    } catch {
      return "none";
    }
  }

  async function look() {
    const { opened, path } = watching;
    if (opened === null) return;
    const stamp = await stampOf(opened, path);
    if (opened !== watching.opened || path !== watching.path || stamp === watching.stamp) return;
    const first = watching.stamp === null;  // the file as it was when the watch began
    watching.stamp = stamp;
    if (!first) link.deliver(link.module._tharn_web_file_changed_event());
  }

  function schedule() {
    const wanted = watching.opened !== null && document.visibilityState === "visible";
    if (wanted && watching.timer === null) watching.timer = setInterval(look, 1000);
    if (!wanted && watching.timer !== null) {
      clearInterval(watching.timer);
      watching.timer = null;
    }
  }

  document.addEventListener("visibilitychange", () => {
    schedule();
    if (document.visibilityState === "visible") look();
  });

  // From now on `path` is watched (none: "", or a path of the stored folder).
  return async function watchFile(path) {
    const opened = folder.opened !== null && path !== "" && !path.startsWith("/") ? folder.opened : null;
    Object.assign(watching, { opened, path, stamp: null });
    schedule();
    await look();
  };
}
