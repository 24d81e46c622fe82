/*
 * Builds the argument list in UTF-8: on Windows by splitting the UTF-16 command line and
 * converting each piece, elsewhere by copying `argv`.
 */
#include "platform/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace tharn {

#ifdef _WIN32

namespace {
std::string Utf8Of(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminating zero: "ab" gives 3, an empty argument 1, a failed
  // conversion 0.
  if (n <= 1) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}
}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // When the split fails, the narrow `argv` serves instead; with `argc` 0 nothing is skipped,
  // which keeps the range empty, not reversed.
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void ShowUtf8InTheConsole() { ::SetConsoleOutputCP(CP_UTF8); }

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void ShowUtf8InTheConsole() {}

#endif

}  // namespace tharn
