#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The profile (INI) format on text held in memory: finding a value and setting one. classINI adds the file.
// A byte-order mark at the start (some editors write one) is skipped by a read and kept by a write.
namespace ombrel::profile {

// The longest text a text read gives back, in characters.
inline constexpr std::size_t kMaxTextLength = 254;

// The value of key in section, blanks around it removed and matching quotes taken off; nothing when the
// section or the key is missing. Names are compared without regard to case; only the first of two equal
// sections is read, and the first of two equal keys counts.
std::optional<std::string> findValue(std::string_view content, std::string_view section, std::string_view key);

// Where each section's header line starts, by its name in lower case; the first of equal sections only.
using SectionIndex = std::unordered_map<std::string, std::size_t>;
SectionIndex indexSections(std::string_view content);
// findValue with the index of content: only the section's own lines are read.
std::optional<std::string> findValue(
    std::string_view content, const SectionIndex &index, std::string_view section, std::string_view key);

// content with key in section set to value: in place when the key exists, else at the end of its section,
// else in a new section at the end. Every other line stays as it was, line endings included. Line breaks in
// the names and the value become blanks, and blanks around them are left out, as a read drops them anyway.
std::string withValue(std::string_view content, std::string_view section, std::string_view key, std::string_view value);
// The same with the index of content, reading only the section's own lines; nothing when the content already
// holds the value as it would be written.
std::optional<std::string> withChangedValue(std::string_view content, const SectionIndex &index,
    std::string_view section, std::string_view key, std::string_view value);

// What a name or value can hold as one line: cut at the first NUL, line breaks turned into blanks.
std::string oneLine(std::string_view text);

// The integer a value starts with: an optional sign and the digits up to the first other character;
// 0 when it starts with none. Far too large numbers stay far too large, they do not wrap.
std::int64_t leadingInteger(std::string_view text);

// The first count characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count);

} // namespace ombrel::profile
