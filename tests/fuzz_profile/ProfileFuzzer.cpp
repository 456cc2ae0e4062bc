// Feeds arbitrary profile text, names and values to the profile reader and writer, and checks that a
// value written with plain names reads back and that writing it again changes nothing.
#include "FakeDurableFiles.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"
#include "settings/classINI.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

using namespace ombrel;

namespace {

std::string g_folder;

std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What a read gives back for a written value.
std::string readForm(const std::string &value)
{
    std::string text = trimmed(profile::oneLine(value));
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// Names that a line can hold as they are: no '=' in a key, no ']' in a section, and no key that would
// read as a comment or a section header.
bool plainKey(const std::string &key)
{
    const std::string name = trimmed(profile::oneLine(key));
    return name.find('=') == std::string::npos && (name.empty() || (name[0] != ';' && name[0] != '['));
}

bool plainSection(const std::string &section)
{
    return profile::oneLine(section).find(']') == std::string::npos;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        g_folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(40);
    const std::string key = input.ConsumeRandomLengthString(40);
    const std::string value = input.ConsumeRandomLengthString(300);
    const bool throughFile = input.ConsumeBool();
    const std::string content = input.ConsumeRemainingBytesAsString();

    if (const auto found = profile::findValue(content, section, key)) {
        check(found->find('\n') == std::string::npos, "a value spans lines");
        profile::leadingInteger(*found);
        check(profile::firstCharacters(*found, profile::kMaxTextLength).size() <= found->size(), "text grew");
    }

    const std::string written = profile::withValue(content, section, key, value);
    if (plainKey(key) && plainSection(section)) {
        const auto back = profile::findValue(written, section, key);
        check(back.has_value(), "written key not found");
        check(*back == readForm(value), "written value reads back otherwise");
        check(profile::withValue(written, section, key, value) == written, "second write changed the text");
    }

    if (throughFile && !g_folder.empty()) {
        const std::string path = g_folder + "/OBv10.ini";
        if (std::FILE *file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
        test::FakeDurableFiles disk;
        classINI store(disk);
        store.Create(path);
        try {
            store.Data(section, key);
        } catch (const std::overflow_error &) {
        }
        store.Text(section, key, value);
        check(profile::readFile(path).value_or("") == written, "file differs from the text written");
        store.Text(section, key);
    }
    return 0;
}
