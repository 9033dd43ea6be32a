#include "core/typed_answer.hpp"

#include <vector>

#include "core/text_item_reader.hpp"

namespace quorix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Item {
  std::string text;
  bool quoted = false;
};

// Splits at commas outside quotes.  Returns nullopt for text after a
// closing quote (other than blanks before the comma).
std::optional<std::vector<Item>> splitItems(std::string_view line) {
  std::vector<Item> items;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && isBlank(line[i])) ++i;
    Item item;
    if (i < line.size() && line[i] == '"') {
      item.quoted = true;
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        item.text = std::string(line.substr(i + 1));  // an open quote runs to the end
        i = line.size();
      } else {
        item.text = std::string(line.substr(i + 1, close - i - 1));
        i = close + 1;
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i < line.size() && line[i] != ',') return std::nullopt;
      }
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      std::size_t end = comma;
      while (end > i && isBlank(line[end - 1])) --end;
      item.text = std::string(line.substr(i, end - i));
      i = comma;
    }
    items.push_back(std::move(item));
    if (i >= line.size()) return items;
    ++i;  // the comma: another item follows, even an empty one
  }
}

}  // namespace

std::optional<float> readNumberAnswer(std::string_view line) {
  auto items = splitItems(line);
  if (!items || items->size() != 1 || (*items)[0].quoted) return std::nullopt;
  float value = 0.0f;
  if (!parseNumberItem((*items)[0].text, value)) return std::nullopt;
  return value;
}

std::optional<std::string> readTextAnswer(std::string_view line) {
  auto items = splitItems(line);
  if (!items || items->size() != 1) return std::nullopt;
  return std::move((*items)[0].text);
}

}  // namespace quorix
