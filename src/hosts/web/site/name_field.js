// The text field under the screen while the program reads a file name. It
// has the focus then, so that a phone shows its keyboard; the characters
// typed there go to the program as typed, Enter and the other keys as keys,
// and after each key the field shows the name as the program holds it (a
// Backspace is a Q there, as on the original prompt). The field's own
// editing never stands: the program cannot erase what it was given.
export function nameField({ canvas, session, keys, layOut }) {
  const field = document.getElementById("text-entry");
  const row = document.getElementById("text-row");
  let held = "";  // the name as the program holds it

  field.addEventListener("keydown", (event) => {
    if (!session.running) return;
    const text = event.key.length === 1 && !event.ctrlKey && !event.altKey;
    if (text || ["Unidentified", "Process", "Dead"].includes(event.key)) return;  // the input event brings it
    keys.keyDown(event);
    event.preventDefault();
  });
  field.addEventListener("beforeinput", (event) => {
    if (event.inputType.startsWith("delete")) event.preventDefault();
  });
  field.addEventListener("input", (event) => {
    if (event.isComposing) return;
    // Until the program says what it made of the text: what it held.
    const text = event.data;
    field.value = held;
    if (session.running && text) keys.typeText(text);
  });
  field.addEventListener("compositionend", (event) => {
    field.value = held;
    if (session.running && event.data) keys.typeText(event.data);
  });

  return {
    // Whether the program reads a name from now on.
    expect(expected) {
      session.typing = expected;
      held = "";
      field.value = "";
      row.hidden = !expected;
      layOut();
      if (expected) field.focus({ preventScroll: true });
      else if (document.activeElement === field) canvas.focus({ preventScroll: true });
    },
    // The name as the program holds it now.
    show(text) {
      held = text;
      field.value = text;
    },
  };
}
