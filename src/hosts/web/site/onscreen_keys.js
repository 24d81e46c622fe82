// Keys on the page for a device without a keyboard: each is an element with
// data-key, the KeyboardEvent.key it stands for ("Control+z" for a chord),
// and a tap on it reaches the program as that key pressed on a keyboard
// would. They show by themselves where the device has no fine pointer or no
// hover (a phone, a tablet), and elsewhere when button#show-keys asks. While
// a world plays they give way to the player's own keys.

// The rows as they stand on the page, ten at most: the commands (Tab the
// problems view's), the region keys, the terrain keys (with the menu's l, m
// and q, whose other letters are terrain keys too), the arrows, the object
// keys.
const kRows = [
  [["Escape", "Esc"], ["Enter", "Enter"], ["Control+z", "Ctrl+Z", "undo"], ["Control+y", "Ctrl+Y", "redo"],
    ["F2", "F2", "the map's views"], ["Tab", "Tab", "the next finding (problems view)"], ["F5", "F5", "play"],
    ["a", "a", "show/hide domain"], ["b", "b", "drop marked domain"], ["g", "g", "get/drop keep or citadel"]],
  [["F3", "F3", "mark a block, or drop the mark"], ["Control+c", "Ctrl+C", "copy the mark"],
    ["Control+x", "Ctrl+X", "cut the mark"], ["Control+v", "Ctrl+V", "paste at the cursor"],
    ["F4", "F4", "fill the mark, or the cursor's stretch, with the paint key"], ["F6", "F6", "mirror the clipboard"]],
  [["c", "c", "village"], ["d", "d", "mountain"], ["e", "e", "forest"], ["f", "f", "henge"], ["i", "i", "tower"],
    ["j", "j", "downs"], ["k", "k", "snow hall"], ["n", "n", "lake"], ["o", "o", "frozen wastes"], ["r", "r", "ruin"]],
  [["s", "s", "lith"], ["t", "t", "cavern"], ["u", "u", "plain"], ["l", "l"], ["m", "m"], ["q", "q"],
    ["ArrowLeft", "←"], ["ArrowUp", "↑"], ["ArrowDown", "↓"], ["ArrowRight", "→"]],
  [["0", "0", "none"], ["1", "1", "wolves"], ["2", "2", "dragons"], ["3", "3", "ice trolls"], ["4", "4", "skulkrin"],
    ["5", "5", "wild horses"], ["6", "6", "shelter"], ["7", "7", "guidance"], ["8", "8", "shadows of death"],
    ["9", "9", "waters of life"]],
  [["w", "w", "hand of dark"], ["x", "x", "cup of dreams"], ["y", "y", "wolf slayer"], ["z", "z", "dragon slayer"]],
];

// KeyboardEvent.code and .key of a key as a US keyboard gives them.
function codeOf(key) {
  if (/^[a-z]$/.test(key)) return "Key" + key.toUpperCase();
  if (/^[0-9]$/.test(key)) return "Digit" + key;
  return key;
}

export function onScreenKeys(port) {
  const area = document.getElementById("keys");
  for (const row of kRows) {
    const line = document.createElement("div");
    line.className = "key-row";
    for (const [dataKey, label, hint] of row) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.key = dataKey;
      button.textContent = label;
      if (hint) button.title = hint;
      // The key goes where typing goes: the screen, or the name being typed.
      button.addEventListener("pointerdown", (event) => event.preventDefault());
      button.addEventListener("click", () => {
        const chord = dataKey.startsWith("Control+");
        const key = chord ? dataKey.slice("Control+".length) : dataKey;
        port.pressKey(codeOf(key), key, chord ? ["ctrl"] : []);
      });
      line.append(button);
    }
    area.append(line);
  }

  const toggle = document.getElementById("show-keys");
  const byThemselves = matchMedia("(pointer: coarse)").matches || matchMedia("(hover: none)").matches ||
    !matchMedia("(any-pointer: fine)").matches;
  let shown = false;
  let givingWay = false;
  function update() {
    area.hidden = !shown || givingWay;
    toggle.setAttribute("aria-pressed", String(shown));
    toggle.disabled = givingWay;
    port.layOut();
  }
  toggle.addEventListener("click", () => {
    shown = !shown;
    update();
  });
  shown = byThemselves;
  update();

  return {
    // While a world plays the keys are the player's.
    giveWay(playing) {
      givingWay = playing;
      update();
    },
  };
}
