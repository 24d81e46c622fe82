/*
 * Decides what a key press gives a program by looking it up in two fixed tables. TranslateKey
 * first resolves the keypad's digit keys through kKeypad, either to text or to the cursor key they
 * double as, then finds the key's row in kKeys and picks one cell by the modifiers held; FromCell
 * turns that cell into the outcome. KeyByName searches the same tables by name, so a key's name
 * and its meaning are kept together. Nothing here holds state between calls.
 */
#include "machine/keys/key_translation.h"

namespace tharn {

namespace {

// One cell of the table: what a key gives with one set of modifiers.
struct Gives {
  // Text leaves the character to text input, so it has no code to give; Break has none either, as
  // Keyboard::Accept just marks it pending.
  enum class Kind : std::uint8_t { Nothing, Text, Char, Scan, Break };
  Kind kind = Kind::Nothing;
  std::uint8_t code = 0;
};

constexpr Gives __ = {Gives::Kind::Nothing, 0};
constexpr Gives Txt = {Gives::Kind::Text, 0};
constexpr Gives Brk = {Gives::Kind::Break, 0};
constexpr Gives Ch(std::uint8_t code) { return {Gives::Kind::Char, code}; }
// Sc(72), for Up, reaches ReadKey's caller as 0 and then 72, which keeps it apart from the
// character 72.
constexpr Gives Sc(std::uint8_t code) { return {Gives::Kind::Scan, code}; }

// Lookup goes by key or by name, not by position, so rows may stand in any order, but a key or
// name should appear once: the first match wins.
struct KeyRow {
  Key key;
  const char* name;  // as key scripts write it
  // TranslateKey uses one of these for a press. The plain cell does double duty: if it is Text,
  // the key counts as typing text, and AltGr then bypasses the alt cell.
  Gives plain, shift, ctrl, alt;
};

// What the BIOS puts in the key buffer. Alt outranks Ctrl, and Ctrl outranks
// Shift, as on a PC. "Txt" keys take their characters from text input, so
// the layout decides what they type; with Ctrl or Alt they give a code here.
// clang-format off
constexpr KeyRow kKeys[] = {
  //  key                  name         plain     shift     ctrl      alt
  {Key::A,             "A",         Txt,      Txt,      Ch(1),    Sc(30)},
  {Key::B,             "B",         Txt,      Txt,      Ch(2),    Sc(48)},
  {Key::C,             "C",         Txt,      Txt,      Ch(3),    Sc(46)},
  {Key::D,             "D",         Txt,      Txt,      Ch(4),    Sc(32)},
  {Key::E,             "E",         Txt,      Txt,      Ch(5),    Sc(18)},
  {Key::F,             "F",         Txt,      Txt,      Ch(6),    Sc(33)},
  {Key::G,             "G",         Txt,      Txt,      Ch(7),    Sc(34)},
  {Key::H,             "H",         Txt,      Txt,      Ch(8),    Sc(35)},
  {Key::I,             "I",         Txt,      Txt,      Ch(9),    Sc(23)},
  {Key::J,             "J",         Txt,      Txt,      Ch(10),   Sc(36)},
  {Key::K,             "K",         Txt,      Txt,      Ch(11),   Sc(37)},
  {Key::L,             "L",         Txt,      Txt,      Ch(12),   Sc(38)},
  {Key::M,             "M",         Txt,      Txt,      Ch(13),   Sc(50)},
  {Key::N,             "N",         Txt,      Txt,      Ch(14),   Sc(49)},
  {Key::O,             "O",         Txt,      Txt,      Ch(15),   Sc(24)},
  {Key::P,             "P",         Txt,      Txt,      Ch(16),   Sc(25)},
  {Key::Q,             "Q",         Txt,      Txt,      Ch(17),   Sc(16)},
  {Key::R,             "R",         Txt,      Txt,      Ch(18),   Sc(19)},
  {Key::S,             "S",         Txt,      Txt,      Ch(19),   Sc(31)},
  {Key::T,             "T",         Txt,      Txt,      Ch(20),   Sc(20)},
  {Key::U,             "U",         Txt,      Txt,      Ch(21),   Sc(22)},
  {Key::V,             "V",         Txt,      Txt,      Ch(22),   Sc(47)},
  {Key::W,             "W",         Txt,      Txt,      Ch(23),   Sc(17)},
  {Key::X,             "X",         Txt,      Txt,      Ch(24),   Sc(45)},
  {Key::Y,             "Y",         Txt,      Txt,      Ch(25),   Sc(21)},
  {Key::Z,             "Z",         Txt,      Txt,      Ch(26),   Sc(44)},
  {Key::Digit1,        "1",         Txt,      Txt,      __,       Sc(120)},
  {Key::Digit2,        "2",         Txt,      Txt,      __,       Sc(121)},
  {Key::Digit3,        "3",         Txt,      Txt,      __,       Sc(122)},
  {Key::Digit4,        "4",         Txt,      Txt,      __,       Sc(123)},
  {Key::Digit5,        "5",         Txt,      Txt,      __,       Sc(124)},
  {Key::Digit6,        "6",         Txt,      Txt,      Ch(30),   Sc(125)},
  {Key::Digit7,        "7",         Txt,      Txt,      __,       Sc(126)},
  {Key::Digit8,        "8",         Txt,      Txt,      __,       Sc(127)},
  {Key::Digit9,        "9",         Txt,      Txt,      __,       Sc(128)},
  {Key::Digit0,        "0",         Txt,      Txt,      __,       Sc(129)},
  {Key::Minus,         "Minus",     Txt,      Txt,      Ch(31),   Sc(130)},
  {Key::Equals,        "Equals",    Txt,      Txt,      __,       Sc(131)},
  {Key::Space,         "Space",     Txt,      Txt,      Ch(32),   Ch(32)},
  {Key::LeftBracket,   "[",         Txt,      Txt,      Ch(27),   __},
  {Key::Backslash,     "\\",        Txt,      Txt,      Ch(28),   __},
  {Key::RightBracket,  "]",         Txt,      Txt,      Ch(29),   __},
  {Key::Semicolon,     ";",         Txt,      Txt,      __,       __},
  {Key::Apostrophe,    "'",         Txt,      Txt,      __,       __},
  {Key::Grave,         "`",         Txt,      Txt,      __,       __},
  {Key::Comma,         ",",         Txt,      Txt,      __,       __},
  {Key::Period,        ".",         Txt,      Txt,      __,       __},
  {Key::Slash,         "/",         Txt,      Txt,      __,       __},
  {Key::Enter,         "Enter",     Ch(13),   Ch(13),   Ch(10),   __},
  {Key::Escape,        "Esc",       Ch(27),   Ch(27),   Ch(27),   __},
  {Key::Backspace,     "Backspace", Ch(8),    Ch(8),    Ch(127),  __},
  {Key::Tab,           "Tab",       Ch(9),    Sc(15),   __,       __},
  {Key::Up,            "Up",        Sc(72),   Sc(72),   __,       __},
  {Key::Down,          "Down",      Sc(80),   Sc(80),   __,       __},
  {Key::Left,          "Left",      Sc(75),   Sc(75),   Sc(115),  __},
  {Key::Right,         "Right",     Sc(77),   Sc(77),   Sc(116),  __},
  {Key::Home,          "Home",      Sc(71),   Sc(71),   Sc(119),  __},
  {Key::End,           "End",       Sc(79),   Sc(79),   Sc(117),  __},
  {Key::PageUp,        "PgUp",      Sc(73),   Sc(73),   Sc(132),  __},
  {Key::PageDown,      "PgDn",      Sc(81),   Sc(81),   Sc(118),  __},
  {Key::Insert,        "Ins",       Sc(82),   Sc(82),   __,       __},
  {Key::Delete,        "Del",       Sc(83),   Sc(83),   __,       __},
  {Key::F1,            "F1",        Sc(59),   Sc(84),   Sc(94),   Sc(104)},
  {Key::F2,            "F2",        Sc(60),   Sc(85),   Sc(95),   Sc(105)},
  {Key::F3,            "F3",        Sc(61),   Sc(86),   Sc(96),   Sc(106)},
  {Key::F4,            "F4",        Sc(62),   Sc(87),   Sc(97),   Sc(107)},
  {Key::F5,            "F5",        Sc(63),   Sc(88),   Sc(98),   Sc(108)},
  {Key::F6,            "F6",        Sc(64),   Sc(89),   Sc(99),   Sc(109)},
  {Key::F7,            "F7",        Sc(65),   Sc(90),   Sc(100),  Sc(110)},
  {Key::F8,            "F8",        Sc(66),   Sc(91),   Sc(101),  Sc(111)},
  {Key::F9,            "F9",        Sc(67),   Sc(92),   Sc(102),  Sc(112)},
  {Key::F10,           "F10",       Sc(68),   Sc(93),   Sc(103),  Sc(113)},
  {Key::F11,           "F11",       Sc(133),  Sc(133),  __,       __},
  {Key::F12,           "F12",       Sc(134),  Sc(134),  __,       __},
  {Key::KeypadEnter,   "KpEnter",   Ch(13),   Ch(13),   Ch(10),   __},
  {Key::KeypadDivide,  "KpDivide",  Txt,      Txt,      __,       __},
  {Key::KeypadMultiply,"KpMultiply",Txt,      Txt,      __,       __},
  {Key::KeypadMinus,   "KpMinus",   Txt,      Txt,      __,       __},
  {Key::KeypadPlus,    "KpPlus",    Txt,      Txt,      __,       __},
  {Key::Pause,         "Pause",     __,       __,       Brk,      __},
  {Key::ScrollLock,    "ScrollLock",__,       __,       Brk,      __},
  {Key::Other,         "Other",     Txt,      Txt,      __,       __},
};

// The keypad's digit keys type their digits while NumLock is on (Shift turns
// it round for as long as it is held) and are the cursor keys beside them
// otherwise.
struct KeypadRow {
  Key key;
  const char* name;
  Key cursorKey;  // Key::Other: none (the middle key)
};

// These keys have no row in kKeys, so TranslateKey has to swap in the cursor key before it calls
// RowOf.
constexpr KeypadRow kKeypad[] = {
  {Key::Keypad7, "Kp7", Key::Home},  {Key::Keypad8, "Kp8", Key::Up},    {Key::Keypad9, "Kp9", Key::PageUp},
  {Key::Keypad4, "Kp4", Key::Left},  {Key::Keypad5, "Kp5", Key::Other}, {Key::Keypad6, "Kp6", Key::Right},
  {Key::Keypad1, "Kp1", Key::End},   {Key::Keypad2, "Kp2", Key::Down},  {Key::Keypad3, "Kp3", Key::PageDown},
  {Key::Keypad0, "Kp0", Key::Insert}, {Key::KeypadPeriod, "KpPeriod", Key::Delete},
};
// clang-format on

const KeyRow* RowOf(Key key) {
  for (const KeyRow& row : kKeys)
    if (row.key == key) return &row;
  return nullptr;
}

// The code goes into the event unchanged; a Nothing cell becomes a default outcome, whose kind is
// Nothing too.
KeyOutcome FromCell(Gives cell) {
  switch (cell.kind) {
    case Gives::Kind::Nothing: return {};
    case Gives::Kind::Text: return {KeyOutcome::Kind::Text, {}};
    case Gives::Kind::Char: return {KeyOutcome::Kind::Event, {HostEvent::Kind::Char, cell.code}};
    case Gives::Kind::Scan: return {KeyOutcome::Kind::Event, {HostEvent::Kind::Scan, cell.code}};
    case Gives::Kind::Break: return {KeyOutcome::Kind::Event, {HostEvent::Kind::Break, 0}};
  }
  return {};
}

}  // namespace

// The order of the tests below is the order of rank. F1 with Ctrl and Alt gives 104 from the alt
// cell, and F1 with Ctrl and Shift gives 94 from the ctrl cell.
KeyOutcome TranslateKey(Key key, KeyModifiers modifiers) {
  for (const KeypadRow& pad : kKeypad) {
    if (pad.key != key) continue;
    // NumLock or Shift alone types the digit; both or neither give the cursor key. Ctrl and Alt
    // rule the digit out, so Ctrl with Keypad7 goes on as Home and gives 119 even with NumLock on.
    if (modifiers.numLock != modifiers.shift && !modifiers.ctrl && !modifiers.alt)
      return {KeyOutcome::Kind::Text, {}};
    // The middle key must stop here: Key::Other has a row of its own whose plain cell is Text, so
    // going on would let the key count as typing text.
    if (pad.cursorKey == Key::Other) return {};
    // The modifiers stay as they are, so with NumLock on and Shift held, Keypad7 reads Home's
    // shift cell, 71, the same as its plain one.
    key = pad.cursorKey;
    break;
  }
  const KeyRow* row = RowOf(key);
  if (row == nullptr) return {};
  // Judged by the plain cell whatever is held, since a letter's alt cell is a scan code and would
  // hide that the key types text.
  const bool typesText = row->plain.kind == Gives::Kind::Text;
  // On a key that types text, AltGr selects the layout's further characters;
  // elsewhere it is simply the other Alt key.
  if (typesText && modifiers.altGr) return {KeyOutcome::Kind::Text, {}};
  // AltGr gets this far on keys that type no text, so F1 gives 104 with either Alt key.
  if (modifiers.alt || modifiers.altGr) return FromCell(row->alt);
  if (modifiers.ctrl) return FromCell(row->ctrl);
  if (modifiers.shift) return FromCell(row->shift);
  // NumLock has no say by now; it matters just for the keypad keys handled above.
  return FromCell(row->plain);
}

// Compares names exactly, case included, which is why NamedKey raises a lone small letter first.
// Other is passed over, as it stands for no particular key.
std::optional<Key> KeyByName(std::string_view name) {
  for (const KeyRow& row : kKeys)
    if (name == row.name && row.key != Key::Other) return row.key;
  // Keypad names give the keypad key itself, not its cursor key, so TranslateKey still decides
  // between the two by the modifiers.
  for (const KeypadRow& pad : kKeypad)
    if (name == pad.name) return pad.key;
  return std::nullopt;
}

}  // namespace tharn
