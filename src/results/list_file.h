#pragma once

// What "Save list as..." writes: the list's lines as shown, or one CSV row per found item, in
// UTF-8 with a byte-order mark and CR LF line ends. Every text comes in as UTF-8.

#include <cstdint>
#include <string>

#include "search/found_item.h"

namespace results {

extern const char byteOrderMark[];
extern const char lineEnd[];

// The first row of a CSV file.
extern const char csvHeading[];

// The text as it is, or in double quotes with each quote doubled when it holds a comma, a quote
// or a line break.
std::string csvField(const std::string& text);

// The time in ISO 8601, UTC, to the second: "2020-01-31T23:30:05Z".
std::string isoUtcText(std::uint64_t lastWriteTime);

// The item's row: its path, its size in bytes (empty for a folder) and its last-write time,
// ended by a line end.
std::string csvRow(const std::string& path, const search::ItemFacts& facts);

} // namespace results
