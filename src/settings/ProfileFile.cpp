#include "settings/ProfileFile.h"

#include "settings/ProfileText.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace ombrel::profile {

namespace fs = std::filesystem;

namespace {

// The file a write must replace: the target of a symbolic link rather than the link itself.
fs::path writeTarget(const fs::path &path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// True when the existing file may be written by this process; the system decides, not the mode bits.
bool writable(const fs::path &path)
{
    std::FILE *file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// A new, exclusively created file beside path; the caller closes it.
std::FILE *createTemporary(const fs::path &path, fs::path &temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path;
        temporary += ".tmp" + std::to_string(random() % 1'000'000'000u);
        if (std::FILE *file = std::fopen(temporary.c_str(), "wbx"))
            return file;
    }
    return nullptr;
}

bool replaceContent(const fs::path &path, const std::string &content, bool existed)
{
    fs::path temporary;
    std::FILE *file = createTemporary(path, temporary);
    if (!file)
        return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;

    std::error_code error;
    if (written && existed)
        fs::permissions(temporary, fs::status(path, error).permissions(), error);
    if (written && !error)
        fs::rename(temporary, path, error);
    if (!written || error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ReadFile(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return content;
}

bool WriteValue(const std::string &path, const std::string &section, const std::string &key, const std::string &value)
{
    if (path.empty())
        return false;
    const fs::path target = writeTarget(fs::path(path));
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status))
        return false;

    std::string old;
    if (existed) {
        std::optional<std::string> content = ReadFile(target.string());
        if (!content || !writable(target))
            return false;
        old = std::move(*content);
    } else {
        const fs::path folder = target.parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            // Only the program's own folder is made here; whatever holds it must exist already.
            fs::create_directory(folder, error);
            if (error)
                return false;
        }
    }

    const std::string content = WithValue(old, section, key, value);
    if (existed && content == old)
        return true;
    return replaceContent(target, content, existed);
}

} // namespace ombrel::profile
