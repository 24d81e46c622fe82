// Where the program's lines go, its standard output and its standard error:
// a type of our own rather than std::ostream, so that a build which needs no
// streams (the page's) carries none of their locales.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tharn {

class TextSink {
 public:
  // Hands `text` on at once, as a flushed stream would: a line may be the
  // program's last.
  virtual void Write(std::string_view text) = 0;

 protected:
  ~TextSink() = default;
};

// One of the C library's streams (stdout, stderr), flushed after each write.
// It shares the stream's buffer with std::cout and std::cerr, so their lines
// keep their order.
class StdioTextSink final : public TextSink {
 public:
  explicit StdioTextSink(std::FILE* stream) : stream_(stream) {}
  void Write(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fflush(stream_);
  }

 private:
  std::FILE* stream_;
};

// Keeps what is written, for a caller that reads it back (or drops it).
class StringTextSink final : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& str() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace tharn
