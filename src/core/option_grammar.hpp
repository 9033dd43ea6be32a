#pragma once
// A program's command-line options as one table: each row names an option,
// the kind of value it takes (none for a flag), which of the program's
// modes take it, its help lines and the function that reads its value.  The
// parse, the help text (and so the man page made from it) and the
// complaint about an unknown or misspelt option all come from the rows, so
// an option is added by adding its row.
//
// One grammar for every option: "--name value" and "--name=value" alike; a
// value may begin with "-" ("--ssn -150") but not with "--" ("--prefix
// --summary" lacks the prefix); an empty value is refused, as no option
// means anything by one.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

template <class Target>
struct OptionRow {
  std::string_view name;       // "--ssn"
  std::string_view valueName;  // "N" in the help; empty: a flag, which takes no value
  // The help lines, joined by '\n': the first beside the name, the others
  // under it.  Empty: the row is left out of the help (described in prose).
  std::string_view help;
  // Reads value (empty for a flag) into the target; returns the complaint
  // ("--ssn needs a number, not \"x\""), empty when the value is taken.
  std::string (*read)(Target& target, const std::string& value);
  unsigned modes = ~0u;  // the modes (bits of the program's own choosing) that take it
};

// One option as the parse sees it, the row bound to its target.
struct OptionTaker {
  std::string_view name;
  bool takesValue = false;
  std::function<std::string(const std::string&)> take;
};

struct OptionsOutcome {
  std::string error;     // empty: every argument was taken
  bool unknown = false;  // the error is an argument no row names
};

// An option of another of the program's modes, and which modes it is of
// ("--area").
struct OtherOption {
  std::string_view name;
  std::string owner;
};

// Reads args in order through the takers; stops at the first complaint.
// An unknown argument's complaint is "unknown option: ARG", with the
// nearest of the takers' names when one is near ("did you mean --lat?"),
// or, when ARG is an option of another mode, that it belongs there.
OptionsOutcome parseOptionList(std::span<const std::string> args, std::span<const OptionTaker> takers,
                               std::span<const OtherOption> others);

// The name among names nearest to the option ARG names (the part before
// any "="), by edit distance; empty when none is near enough to be a slip.
std::string_view nearestOptionName(std::string_view arg, std::span<const std::string_view> names);

// The help lines of rows: "  --name VALUE" and the first help line from
// column 24 (on the next line when the name is longer), the other help
// lines under it.
std::string optionHelpLines(std::span<const std::string_view> names, std::span<const std::string_view> valueNames,
                            std::span<const std::string_view> helps);

// ownerOf names the modes of a row the mode does not take ("--area"); none:
// such a row is only unknown here.
template <class Target>
OptionsOutcome parseOptionRows(std::span<const std::string> args, std::span<const OptionRow<Target>> rows,
                               unsigned mode, Target& target, std::string (*ownerOf)(unsigned modes) = nullptr) {
  std::vector<OptionTaker> takers;
  std::vector<OtherOption> others;
  for (const OptionRow<Target>& row : rows) {
    if ((row.modes & mode) == 0) {
      if (ownerOf != nullptr) others.push_back({row.name, ownerOf(row.modes)});
      continue;
    }
    takers.push_back({row.name, !row.valueName.empty(),
                      [&target, read = row.read](const std::string& value) { return read(target, value); }});
  }
  return parseOptionList(args, takers, others);
}

// The help lines of the rows of mode whose help is not empty, in table order.
template <class Target>
std::string optionRowsHelp(std::span<const OptionRow<Target>> rows, unsigned mode) {
  std::vector<std::string_view> names, values, helps;
  for (const OptionRow<Target>& row : rows) {
    if ((row.modes & mode) == 0 || row.help.empty()) continue;
    names.push_back(row.name);
    values.push_back(row.valueName);
    helps.push_back(row.help);
  }
  return optionHelpLines(names, values, helps);
}

}  // namespace quorix
