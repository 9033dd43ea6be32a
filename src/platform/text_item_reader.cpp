/*
 * Takes over the contents by move and keeps a read position in them; empty contents are at their
 * end from the start.
 */
#include "platform/text_item_reader.hpp"

namespace quorix {
// Placeholder until the reader lands.
TextItemReader::TextItemReader(std::string contents) : data_(std::move(contents)) {}
bool TextItemReader::atEnd() const { return pos_ >= data_.size(); }
std::string TextItemReader::readText() { throw ItemReadError(ItemReadError::Kind::PastEnd, 1, "not built"); }
float TextItemReader::readNumber() { throw ItemReadError(ItemReadError::Kind::PastEnd, 1, "not built"); }
int TextItemReader::line() const { return 1; }
}  // namespace quorix
