#include "settings/missing_file_prompt.hpp"

#include "platform/platform.hpp"

namespace quorix {

std::string showFilePromptAndWait(Platform& platform, std::initializer_list<std::string_view> lines) {
  platform.clearScreen();
  platform.printLine();
  for (std::string_view line : lines) platform.printLine(line);
  std::string key = platform.waitKey();
  platform.clearScreen();
  return key;
}

void showMissingFilePrompt(Platform& platform, const std::string& name) {
  const std::string notFound = "File " + name + " not Found on Current Drive";
  showFilePromptAndWait(platform,
                        {notFound, "Insert Disk with This File in Current Drive", "      Press any Key to Continue"});
}

void showUnusableFilePrompt(Platform& platform, const std::string& name, std::string_view reason) {
  const std::string what = "File " + name + " cannot be Used: " + std::string(reason);
  showFilePromptAndWait(platform,
                        {what, "Correct or Replace This File in Current Drive", "      Press any Key to Continue"});
}

std::string readUsableFile(Platform& platform, const std::string& name, std::size_t maxBytes) {
  for (;;) {
    ensureFilePresent(platform, name);
    Platform::DataFile file = platform.readDataFile(name, maxBytes);
    if (file.bytes) return std::move(*file.bytes);
    if (file.missing) {
      showMissingFilePrompt(platform, name);  // present a moment ago, gone now
    } else {
      showUnusableFilePrompt(platform, name, file.problem);
    }
  }
}

void ensureFilePresent(Platform& platform, const std::string& name) {
  while (!platform.canOpen(name)) showMissingFilePrompt(platform, name);
}

}  // namespace quorix
