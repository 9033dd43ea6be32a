#pragma once
// The operator prompts for a data file that is missing or unusable: the
// program cannot go on without the file, so it asks for it and tries again
// after each key, for as long as it takes.  Closing the window ends the run
// from inside the platform's key wait.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorix {

class Platform;

// Returns once `name` can be opened for reading in the current directory.
void ensureFilePresent(Platform& platform, const std::string& name);

// The prompt itself, once: for a file that passed the presence test but
// then could not be read after all.
void showMissingFilePrompt(Platform& platform, const std::string& name);

// "File NAME cannot be Used: REASON" and the correct-or-replace lines, once.
void showUnusableFilePrompt(Platform& platform, const std::string& name, std::string_view reason);

// The whole file once it is there, a regular file and no larger than
// maxBytes: a missing one gets the missing-file prompt, any other the
// cannot-be-Used prompt with the reason, and it is tried again after the key.
std::string readUsableFile(Platform& platform, const std::string& name, std::size_t maxBytes);

// Clears the screen, prints an empty line and `lines`, waits for one key
// and clears the screen again: the shape of every file prompt.  Returns
// the key.
std::string showFilePromptAndWait(Platform& platform, std::initializer_list<std::string_view> lines);

}  // namespace quorix
