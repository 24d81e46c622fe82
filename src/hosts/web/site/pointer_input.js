// The pointer on the screen: mouse, pen and touch become the program's
// pointer events, in the screen's own pixels (0..639 x 0..479) whatever size
// the canvas is shown at. The mouse paints with its right button, or with the
// left one and Shift, and marks a block with the left one and Ctrl; a finger
// or a pen moves the cursor, or paints while button#paint is pressed. While
// button#mark is pressed, a finger, a pen or the mouse's left button marks a
// block instead. What a click or a stroke does is the program's:
// it turns them into its own keys. Two fingers pinch: apart, they zoom the
// screen in (`port.zoom(true)`), together they zoom it out. A finger's
// stroke begins when it moves, lifts or stays a moment, so that the first
// finger of a pinch moves no cursor; one begun already ends where it was.

// How far apart the fingers go, as a share of where they began, before a
// pinch zooms.
const kPinchRatio = 1.25;
// How long a finger stays still before its stroke begins anyway.
const kFingerWaitMs = 150;

export function pointerInput(canvas, port) {
  // The program's numbers for what a pointer did and with which button.
  const actions = () => port.numbers().pointerActions;
  const buttons = () => port.numbers().pointerButtons;
  const modifiers = () => port.numbers().modifiers;
  // Paint and Mark: at most one of them pressed.
  const paint = document.getElementById("paint");
  const mark = document.getElementById("mark");
  let painting = false;
  let marking = false;
  function press(paintNow, markNow) {
    painting = paintNow;
    marking = markNow;
    paint.setAttribute("aria-pressed", String(painting));
    mark.setAttribute("aria-pressed", String(marking));
  }
  paint.addEventListener("click", () => press(!painting, false));
  mark.addEventListener("click", () => press(false, !marking));

  // The screen pixel under the event; just off the screen stays just off it.
  function place(event) {
    const rect = canvas.getBoundingClientRect();
    const clamp = (value, size) => Math.max(-1, Math.min(size, value));
    return {
      x: clamp(Math.floor((event.clientX - rect.left) * canvas.width / rect.width), canvas.width),
      y: clamp(Math.floor((event.clientY - rect.top) * canvas.height / rect.height), canvas.height),
    };
  }

  let stroke = null;      // the pointer that is down: its id, button and last place
  let waiting = null;     // a finger's stroke not begun yet: the stroke, its shift and its timer
  const fingers = new Map();  // the touches down, by pointer id: where they are
  let pinch = null;       // while two fingers are down: how far apart they began

  const apart = () => {
    const [a, b] = [...fingers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  };

  // The press of the stroke a finger waits to begin.
  function begin() {
    clearTimeout(waiting.timer);
    const { held } = waiting;
    stroke = waiting.stroke;
    waiting = null;
    port.deliver(port.pointerNumber(actions().press, stroke.button, held, stroke.x, stroke.y));
  }

  function endStroke(x, y) {
    port.deliver(port.pointerNumber(actions().release, stroke.button, 0, x, y));
    stroke = null;
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (!port.running()) return;
    if (event.pointerType === "touch") {
      fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
      if (fingers.size === 2) {
        event.preventDefault();
        if (waiting !== null) {
          clearTimeout(waiting.timer);
          waiting = null;
        }
        if (stroke !== null) endStroke(stroke.x, stroke.y);
        pinch = { from: apart(), done: false };
        return;
      }
      if (fingers.size > 2 || pinch !== null) return;
    }
    if (stroke !== null || waiting !== null) return;
    let button;
    if (event.pointerType === "mouse") {
      if (event.button !== 0 && event.button !== 2) return;
      button = event.button === 0 ? buttons().left : buttons().right;
    } else {
      button = painting ? buttons().right : buttons().left;
    }
    // Shift paints with the left button; Ctrl, or Mark, marks with it.
    const held = (event.shiftKey ? modifiers().shift : 0) |
      ((event.ctrlKey || marking) && button === buttons().left ? modifiers().ctrl : 0);
    event.preventDefault();
    canvas.setPointerCapture?.(event.pointerId);
    const { x, y } = place(event);
    if (!port.typing()) canvas.focus({ preventScroll: true });
    waiting = { stroke: { id: event.pointerId, button, x, y }, held, timer: 0 };
    if (event.pointerType === "touch") waiting.timer = setTimeout(begin, kFingerWaitMs);
    else begin();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (fingers.has(event.pointerId)) fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch !== null && fingers.size === 2 && !pinch.done && pinch.from > 0) {
      const ratio = apart() / pinch.from;
      if (ratio >= kPinchRatio || ratio <= 1 / kPinchRatio) {
        pinch.done = true;
        port.zoom(ratio > 1);
      }
    }
    if (waiting?.stroke.id === event.pointerId) begin();
    if (stroke === null || event.pointerId !== stroke.id) return;
    const { x, y } = place(event);
    if (x === stroke.x && y === stroke.y) return;
    stroke.x = x;
    stroke.y = y;
    port.deliver(port.pointerNumber(actions().move, stroke.button, 0, x, y));
  });
  const release = (event) => {
    fingers.delete(event.pointerId);
    if (fingers.size === 0) pinch = null;
    if (waiting?.stroke.id === event.pointerId) {
      if (event.type === "pointercancel") {
        clearTimeout(waiting.timer);
        waiting = null;
        return;
      }
      begin();
    }
    if (stroke === null || event.pointerId !== stroke.id) return;
    const { x, y } = event.type === "pointercancel" ? stroke : place(event);
    endStroke(x, y);
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  // The right button paints: the browser's own menu stays away.
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
}
