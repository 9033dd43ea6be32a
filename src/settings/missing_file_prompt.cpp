#include "settings/missing_file_prompt.hpp"

#include "platform/platform.hpp"

namespace quorix {

void showFilePromptAndWait(Platform& platform, std::initializer_list<std::string_view> lines) {
  platform.clearScreen();
  platform.printLine();
  for (std::string_view line : lines) platform.printLine(line);
  platform.waitKey();
  platform.clearScreen();
}

void showMissingFilePrompt(Platform& platform, const std::string& name) {
  const std::string notFound = "File " + name + " not Found on Current Drive";
  showFilePromptAndWait(platform,
                        {notFound, "Insert Disk with This File in Current Drive", "      Press any Key to Continue"});
}

void ensureFilePresent(Platform& platform, const std::string& name) {
  while (!platform.canOpen(name)) showMissingFilePrompt(platform, name);
}

}  // namespace quorix
