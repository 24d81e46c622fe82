// The bar's status line, and what the program does, on the page's root
// element for whoever looks: data-program is "elsewhere" (not started:
// another tab has the folder), "running", "waiting" (for a key, with nothing
// queued) or "ended". Beside it, data-storage says how the last copy to the
// browser's storage went.

// While another tab of this browser works in the stored folder.
export const kElsewhere = "The page's folder is open in another tab of this browser: " +
  "the editor starts here when that tab is closed.";

export function say(text) {
  document.getElementById("status").textContent = text;
}

export function said() {
  return document.getElementById("status").textContent;
}

export function showState(state) {
  document.documentElement.dataset.program = state;
}

export function programState() {
  return document.documentElement.dataset.program;
}
