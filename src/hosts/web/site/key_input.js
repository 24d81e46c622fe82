// Keys of the keyboard and of the page (on-screen keys, Play) as the
// program's events. The program translates each key with the table of the
// desktop and says whether it is the program's; the browser keeps the rest.
export function keyInput(link, session) {
  function askToPlay() {
    if (session.running && !session.playing) link.deliver(link.module._tharn_web_play_event());
  }

  // -1: not the program's key; -2: a character it cannot take.
  function translate(code, key, bits) {
    return link.call("_tharn_web_key", [code, key], bits);
  }

  function keyDown(event) {
    if (!session.running || session.playing) return;
    if (event.key === "F5") {
      event.preventDefault();
      if (!event.repeat) askToPlay();
      return;
    }
    const held = [
      [event.shiftKey, "shift"],
      [event.ctrlKey, "ctrl"],
      [event.altKey, "alt"],
      [event.getModifierState("AltGraph"), "altGraph"],
      [event.getModifierState("NumLock"), "numLock"],
    ];
    const number = translate(event.code, event.key, link.modifierBits(held.filter(([down]) => down).map(([, name]) => name)));
    if (number === -1) return;
    event.preventDefault();
    if (number >= 0) link.deliver(number);
  }

  // A key of the page: `held`, the modifiers down with it, by the program's names.
  function pressKey(code, key, held) {
    if (!session.running || session.playing) return;
    const number = translate(code, key, link.modifierBits(held));
    if (number >= 0) link.deliver(number);
  }

  // Characters typed into the page's text field, one by one.
  function typeText(text) {
    for (const character of text) {
      const number = link.call("_tharn_web_typed", [character]);
      if (number >= 0) link.deliver(number);
    }
  }

  return { keyDown, pressKey, typeText, askToPlay };
}
