#pragma once

#include <string>
#include <vector>

namespace ombrel {

// The name a character file is listed under: the text before its first ".", with the first letter in
// upper case and the rest in lower case ("my.char.acs" lists as "My"). Empty for a name that starts
// with ".". Only ASCII letters change case; other bytes (UTF-8 sequences) stay as they are.
std::string displayName(const std::string &fileName);

// Puts file names in case-insensitive order, names equal but for case in byte order, so the list
// (and the index the settings keep into it) is the same on every machine.
void sortFileNames(std::vector<std::string> &fileNames);

} // namespace ombrel
