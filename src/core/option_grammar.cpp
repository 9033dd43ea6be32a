#include "core/option_grammar.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <numeric>

namespace quorix {

namespace {

std::string_view nameOf(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  return eq == std::string_view::npos ? arg : arg.substr(0, eq);
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

const OptionTaker* takerNamed(std::span<const OptionTaker> takers, std::string_view name) {
  for (const OptionTaker& t : takers)
    if (t.name == name) return &t;
  return nullptr;
}

std::string unknownComplaint(const std::string& arg, std::span<const OptionTaker> takers,
                             std::span<const OtherOption> others) {
  const std::string_view name = nameOf(arg);
  for (const OtherOption& other : others) {
    if (other.name == name && !other.owner.empty())
      return "unknown option: " + arg + " (" + std::string(name) + " is an option of " + other.owner + ")";
  }
  std::vector<std::string_view> names;
  for (const OptionTaker& t : takers) names.push_back(t.name);
  const std::string_view nearest = nearestOptionName(arg, names);
  if (nearest.empty()) return "unknown option: " + arg;
  return "unknown option: " + arg + " (did you mean " + std::string(nearest) + "?)";
}

}  // namespace

std::string_view nearestOptionName(std::string_view arg, std::span<const std::string_view> names) {
  // Compared without the dashes, so "-lat" and "lat" find "--lat" too.
  std::string_view typed = nameOf(arg);
  while (!typed.empty() && typed.front() == '-') typed.remove_prefix(1);
  if (typed.empty()) return {};
  std::string_view best;
  std::size_t bestDistance = 0;
  for (std::string_view name : names) {
    std::string_view bare = name;
    while (!bare.empty() && bare.front() == '-') bare.remove_prefix(1);
    const std::size_t d = editDistance(typed, bare);
    if (best.empty() || d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  // A slip is a few characters of a name, not another word.
  const std::size_t nearEnough = std::max<std::size_t>(1, std::min<std::size_t>(3, typed.size() / 3));
  if (bestDistance <= nearEnough) return best;
  // Or a name written out further ("--lattitude", "--form").
  std::string_view longest;
  for (std::string_view name : names) {
    std::string_view bare = name;
    while (!bare.empty() && bare.front() == '-') bare.remove_prefix(1);
    const bool prefix = bare.size() >= 3 && typed.size() >= 3 &&
                        (typed.substr(0, bare.size()) == bare || bare.substr(0, typed.size()) == typed);
    if (prefix && name.size() > longest.size()) longest = name;
  }
  return longest;
}

OptionsOutcome parseOptionList(std::span<const std::string> args, std::span<const OptionTaker> takers,
                               std::span<const OtherOption> others) {
  // Each option as "--name=value" (or "--name" for a flag), checked for a
  // known name and a value before CLI11 sees it: it would take "--prefix
  // --summary" as the prefix "--summary", and "--prefix=" as "--prefix"
  // with the next argument.
  std::vector<std::string> tokens;
  OptionsOutcome stop;
  for (std::size_t i = 0; i < args.size() && stop.error.empty(); ++i) {
    const std::string& arg = args[i];
    const std::string_view name = nameOf(arg);
    const OptionTaker* taker = arg.rfind("--", 0) == 0 ? takerNamed(takers, name) : nullptr;
    if (taker == nullptr) {
      stop = {unknownComplaint(arg, takers, others), true};
    } else if (!taker->takesValue) {
      if (name.size() != arg.size()) stop.error = std::string(name) + " takes no value";
      else tokens.push_back(arg);
    } else if (name.size() != arg.size()) {
      if (arg.size() == name.size() + 1) stop.error = std::string(name) + " needs a value";
      else tokens.push_back(arg);
    } else if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
      stop.error = std::string(name) + " needs a value";
    } else {
      tokens.push_back(arg + "=" + args[++i]);
    }
  }

  // Only the options given are made known to CLI11: every token names a
  // taker (checked above), and setting up an option costs it far more than
  // reading one, with some sixty options and a handful given.
  const auto given = [&tokens](std::string_view name) {
    return std::any_of(tokens.begin(), tokens.end(), [name](const std::string& token) { return nameOf(token) == name; });
  };
  CLI::App app;
  app.set_help_flag();
  std::string error;
  for (const OptionTaker& t : takers) {
    if (!given(t.name)) continue;
    const std::string name(t.name);
    if (t.takesValue) {
      app.add_option_function<std::string>(name,
                                           [&error, &t](const std::string& value) {
                                             if (error.empty()) error = t.take(value);
                                           })
          ->trigger_on_parse();
    } else {
      app.add_flag_callback(name,
                            [&error, &t] {
                              if (error.empty()) error = t.take({});
                            })
          ->trigger_on_parse();
    }
  }
  std::reverse(tokens.begin(), tokens.end());  // CLI11 reads the vector from its end
  try {
    app.parse(tokens);
  } catch (const CLI::ParseError& e) {
    // Every name and value was checked above; left as a safeguard.
    if (error.empty()) error = e.what();
  }
  if (!error.empty()) return {error, false};
  return stop;
}

std::string optionHelpLines(std::span<const std::string_view> names, std::span<const std::string_view> valueNames,
                            std::span<const std::string_view> helps) {
  constexpr std::size_t kHelpColumn = 23;  // where the help lines begin (0-based)
  std::string text;
  for (std::size_t r = 0; r < names.size(); ++r) {
    std::string head = "  " + std::string(names[r]);
    if (!valueNames[r].empty()) head += " " + std::string(valueNames[r]);
    std::string_view help = helps[r];
    bool first = true;
    while (!help.empty() || first) {
      const std::size_t end = help.find('\n');
      const std::string_view line = help.substr(0, end);
      if (first) {
        text += head;
        if (head.size() + 2 <= kHelpColumn) {
          text += std::string(kHelpColumn - head.size(), ' ');
        } else {
          text += "\n" + std::string(kHelpColumn, ' ');
        }
      } else {
        text += std::string(kHelpColumn, ' ');
      }
      text += std::string(line) + "\n";
      first = false;
      help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
    }
  }
  return text;
}

}  // namespace quorix
