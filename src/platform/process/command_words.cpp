/*
 * Splits a command line into words in one pass, with a shell's quoting rules. Pieces that touch
 * join into one word: a'b c'd gives the single word "ab cd".
 */
#include "platform/process/process.h"

namespace tharn {

// When it returns false, words may still hold those finished before the error, so use them only on
// true.
bool SplitCommandWords(const std::string& line, std::vector<std::string>& words, std::string& reason) {
  words.clear();
  std::string word;
  bool inWord = false;  // a word has begun, even an empty one ('')
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      if (++i == line.size()) {
        reason = "a backslash ends the command";
        return false;
      }
      if (line[i] != '\n') word += line[i];
    } else if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string::npos) {
        reason = "a single quote is not closed";
        return false;
      }
      word += line.substr(i + 1, end - i - 1);
      // Stops on the closing quote; the loop's own ++i steps past it.
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == line.size()) {
          reason = "a double quote is not closed";
          return false;
        }
        if (line[i] == '"') break;
        // Before any other character the backslash is kept: "\$" gives $, but "\x" gives both
        // characters.
        if (line[i] == '\\' && i + 1 < line.size() && std::string("\"\\$`").find(line[i + 1]) != std::string::npos)
          ++i;
        word += line[i];
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  if (words.empty()) {
    reason = "the command is empty";
    return false;
  }
  return true;
}

}  // namespace tharn
