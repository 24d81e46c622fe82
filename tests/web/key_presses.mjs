// Key scripts, in the notation the headless program reads, as the key
// presses puppeteer makes: characters stand for themselves, keys without one
// are named in braces with their modifiers ("{Up}", "{Ctrl+S}", "{Break}").
const kNames = {
  Esc: "Escape", Enter: "Enter", Backspace: "Backspace", Tab: "Tab", Space: " ",
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
  Home: "Home", End: "End", PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete",
  Break: "Pause", Shift: "Shift",
};
const kModifiers = { Ctrl: "Control", Alt: "Alt", Shift: "Shift" };

export function keyPresses(script) {
  const presses = [];
  for (let at = 0; at < script.length; ++at) {
    if (script[at] !== "{" || script[at + 1] === "{") {
      presses.push({ key: script[at], held: [] });
      if (script[at] === "{") ++at;
      continue;
    }
    const end = script.indexOf("}", at);
    const parts = script.slice(at + 1, end).split("+");
    at = end;
    const name = parts.pop();
    const key = kNames[name] ?? (/^F\d+$/.test(name) ? name : name.length === 1 ? name.toLowerCase() : null);
    if (key === null) throw new Error(`unknown key {${name}}`);
    presses.push({ key, held: parts.map((modifier) => kModifiers[modifier]) });
  }
  return presses;
}
