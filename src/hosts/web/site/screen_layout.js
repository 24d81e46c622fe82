// The screen's size on the page. The canvas keeps its 640 x 480 pixels and
// CSS scales them, sharp: as large as the stage allows (the default), by
// whole factors only (button#whole-factors), or zoomed (button#zoom, or a
// pinch) so that a map cell is a size a finger can aim at, larger than the
// stage, which then scrolls to keep the program's focus (the editor's
// cursor cell) in view. Only the stage changes: the bar and the keys stay
// where they are.

// A zoomed cell is at least this many CSS pixels.
const kZoomedCellCss = 8;

// `cellPixels()`: how many screen pixels wide a map cell is, as the program
// says once it runs (null before).
export function screenLayout({ canvas, stage, view, cellPixels }) {
  const width = canvas.width;
  const height = canvas.height;
  const zoomButton = document.getElementById("zoom");
  const wholeButton = document.getElementById("whole-factors");
  let wholeFactors = false;
  let zoomed = false;
  let focus = null;  // { x, y, width, height } in screen pixels, or null
  let scale = 1;

  // The smallest scale at which a cell has kZoomedCellCss CSS pixels, in
  // whole device pixels a screen pixel so that every pixel stays the same
  // size (none before the program says how large a cell is).
  function zoomScale() {
    const cell = cellPixels();
    if (cell === null) return 0;
    const ratio = window.devicePixelRatio || 1;
    return Math.ceil(kZoomedCellCss / cell * ratio) / ratio;
  }

  function layOut() {
    const fit = Math.min(stage.clientWidth / width, stage.clientHeight / height);
    let wanted = wholeFactors && fit >= 1 ? Math.floor(fit) : fit;
    if (zoomed) wanted = Math.max(wanted, zoomScale());
    if (!(wanted > 0)) return;
    scale = wanted;
    canvas.style.width = `${Math.floor(width * scale)}px`;
    canvas.style.height = `${Math.floor(height * scale)}px`;
    keepFocusInView();
  }

  // Scrolls the view, the least it can, so that the focus and a margin of
  // a few cells around it are in view.
  function keepFocusInView() {
    if (!zoomed || focus === null || focus.width === 0) return;
    const margin = 3 * cellPixels() * scale;
    const along = (start, size, scrolled, seen) => {
      const room = Math.min(margin, Math.max(0, (seen - size) / 2));
      if (start - room < scrolled) return start - room;
      if (start + size + room > scrolled + seen) return start + size + room - seen;
      return scrolled;
    };
    view.scrollTo({
      left: along(canvas.offsetLeft + focus.x * scale, focus.width * scale, view.scrollLeft, view.clientWidth),
      top: along(canvas.offsetTop + focus.y * scale, focus.height * scale, view.scrollTop, view.clientHeight),
    });
  }

  function zoom(on) {
    zoomed = on;
    zoomButton.setAttribute("aria-pressed", String(zoomed));
    view.classList.toggle("zoomed", zoomed);
    layOut();
  }

  new ResizeObserver(layOut).observe(stage);
  wholeButton.addEventListener("click", () => {
    wholeFactors = !wholeFactors;
    wholeButton.setAttribute("aria-pressed", String(wholeFactors));
    layOut();
  });
  zoomButton.addEventListener("click", () => {
    zoom(!zoomed);
    canvas.focus({ preventScroll: true });
  });

  return {
    layOut,
    zoom,
    zoomed: () => zoomed,
    // The program's focus, told when it moves; an empty one: none.
    showFocus(x, y, w, h) {
      focus = w > 0 && h > 0 ? { x, y, width: w, height: h } : null;
      keepFocusInView();
    },
  };
}
