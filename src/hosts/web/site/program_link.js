// The page's link with the program (tharnwold-edit.js and its .wasm): the
// events it waits for, the functions it exports, the numbers it trades with
// the page. While the program waits for an event it is suspended; an event,
// or the wait's timer, resumes it. Nothing here runs while nobody types.
import { showState } from "./status_line.js";

export function programLink() {
  // The program's events (numbers the program made) not yet taken, and the
  // wait that the next one ends.
  const events = [];
  let waiter = null;

  const link = {
    module: null,   // the Emscripten module, once it runs
    // The numbers of file errors, key modifiers and pointer events, as the
    // program gives them (page_numbers.h) once it has started.
    numbers: null,

    deliver(number) {
      if (waiter === null) {
        events.push(number);
        return;
      }
      const { resolve, timer } = waiter;
      waiter = null;
      if (timer !== null) clearTimeout(timer);
      showState("running");
      resolve(number);
    },

    // The next event's number, or -1 when `timeoutMs` (negative: none) ran out.
    nextEvent(timeoutMs) {
      if (events.length > 0) return Promise.resolve(events.shift());
      if (timeoutMs === 0) return Promise.resolve(-1);
      if (timeoutMs < 0) {
        // The first time the whole first screen is there and waits.
        if (performance.getEntriesByName("tharnwold-first-wait").length === 0) performance.mark("tharnwold-first-wait");
        showState("waiting");
      }
      return new Promise((resolve) => {
        const timer = timeoutMs < 0 ? null : setTimeout(() => {
          waiter = null;
          resolve(-1);
        }, timeoutMs);
        waiter = { resolve, timer };
      });
    },

    // Calls an exported function of the program with strings. (Not ccall:
    // that takes any call made while the program waits for one that went
    // async.)
    call(name, strings, ...numbers) {
      const program = link.module;
      const pointers = strings.map((text) => {
        const size = program.lengthBytesUTF8(text) + 1;
        const pointer = program._malloc(size);
        program.stringToUTF8(text, pointer, size);
        return pointer;
      });
      try {
        return program[name](...pointers, ...numbers);
      } finally {
        for (const pointer of pointers) program._free(pointer);
      }
    },

    text(pointer) {
      return link.module.UTF8ToString(pointer);
    },

    // The modifiers named in `names` (the program's names) as its bits.
    modifierBits(names) {
      return names.reduce((sum, name) => sum | link.numbers.modifiers[name], 0);
    },
  };
  return link;
}
