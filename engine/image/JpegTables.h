#pragma once

#include <span>

namespace engine {

// False when a JPEG's Huffman table segments declare more than 256 codes in one table, or a
// scan uses a table no segment before it defined. The stb decoder trusts those counts and
// writes past its tables, and decodes with a table it never filled, so such a file must never
// reach it. Walks every marker segment, between scans too; other damage is left to the decoder.
bool huffmanTablesFit(std::span<const unsigned char> jpeg);

}  // namespace engine
