#include "settings/ProfileText.h"

#include "helpers/AsciiText.h"

namespace ombrel::profile {

namespace {

enum class LineKind
{
    Blank,
    Comment,
    Section,
    Entry,
    Other
};

// One line of the file: [begin, end) is its text without the line ending, next the start of the next line.
struct Line
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool terminated = false;
    LineKind kind = LineKind::Blank;
    std::string_view name; // section or key name, trimmed
    std::size_t equals = 0; // offset of the '=' of an entry within the content
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

Line classify(std::string_view content, std::size_t begin)
{
    Line line;
    line.begin = begin;
    const std::size_t newline = content.find('\n', begin);
    line.terminated = newline != std::string_view::npos;
    line.next = line.terminated ? newline + 1 : content.size();
    line.end = line.terminated ? newline : content.size();
    // A carriage return before the line feed, or closing the last line, belongs to the line ending; when
    // a write later adds the feed, the line still reads the same.
    if (line.end > begin && content[line.end - 1] == '\r')
        --line.end;

    const std::string_view text = trim(content.substr(begin, line.end - begin));
    if (text.empty()) {
        line.kind = LineKind::Blank;
    } else if (text.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (text.front() == '[' && text.find(']') != std::string_view::npos) {
        // A '[' without its ']' opens no section: such a line is read as any other.
        line.kind = LineKind::Section;
        const std::string_view inside = text.substr(1);
        line.name = trim(inside.substr(0, inside.find(']')));
    } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = trim(text.substr(0, equals));
        line.equals = static_cast<std::size_t>(text.data() - content.data()) + equals;
    } else {
        line.kind = LineKind::Other;
    }
    return line;
}

std::string_view unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The line ending the file already uses; a file without one gets the system's.
std::string_view lineEnding(std::string_view content)
{
    const std::size_t newline = content.find('\n');
    if (newline != std::string_view::npos && newline > 0 && content[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// Some editors start a UTF-8 file with a byte-order mark; it belongs to no line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view content)
{
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        content.remove_prefix(kByteOrderMark.size());
    return content;
}

} // namespace

std::optional<std::string> findValue(std::string_view content, std::string_view section, std::string_view key)
{
    content = withoutByteOrderMark(content);
    const std::string sectionLine = oneLine(section);
    const std::string keyLine = oneLine(key);
    section = trim(sectionLine);
    key = trim(keyLine);
    bool inSection = false;
    for (std::size_t begin = 0; begin < content.size();) {
        const Line line = classify(content, begin);
        begin = line.next;
        if (line.kind == LineKind::Section) {
            if (inSection)
                return std::nullopt;
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == LineKind::Entry && sameName(line.name, key)) {
            const std::string_view value = content.substr(line.equals + 1, line.end - line.equals - 1);
            const std::string_view text = unquote(trim(value));
            return std::string(text.substr(0, text.find('\0')));
        }
    }
    return std::nullopt;
}

namespace {

// withValue, looking for the section's header from start on (0, or where an index says it is); nothing when
// the content already holds the value as it would be written.
std::optional<std::string> withValueFrom(
    std::string_view content, std::size_t start, std::string_view section, std::string_view key, std::string_view value)
{
    // The mark stays where it was; the lines after it are edited as in a file without one.
    const std::string_view text = withoutByteOrderMark(content);
    if (text.size() != content.size()) {
        const std::size_t skipped = content.size() - text.size();
        std::optional<std::string> changed
            = withValueFrom(text, start > skipped ? start - skipped : 0, section, key, value);
        if (changed)
            changed->insert(0, kByteOrderMark);
        return changed;
    }
    // Blanks around names and values are not kept by a read, so they are not written either.
    const std::string sectionLine = oneLine(section);
    const std::string keyLine = oneLine(key);
    const std::string valueLine = oneLine(value);
    const std::string_view sectionName = trim(sectionLine);
    const std::string_view keyName = trim(keyLine);
    const std::string_view newValue = trim(valueLine);
    const std::string_view eol = lineEnding(content);

    // One pass over the lines, none of them kept: a large file costs its length, not its line count.
    std::size_t begin = start;
    Line header;
    bool found = false;
    while (!found && begin < content.size()) {
        header = classify(content, begin);
        begin = header.next;
        found = header.kind == LineKind::Section && sameName(header.name, sectionName);
    }
    if (!found) {
        std::string result(content);
        if (!result.empty() && result.back() != '\n')
            result += result.back() == '\r' ? "\n" : eol;
        result.append("[").append(sectionName).append("]").append(eol);
        result.append(keyName).append("=").append(newValue).append(eol);
        return result;
    }

    // A new key goes after the section's last line that says something, before blank lines and the
    // comments that lead into the next section.
    Line after = header;
    while (begin < content.size()) {
        const Line line = classify(content, begin);
        begin = line.next;
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Entry && sameName(line.name, keyName)) {
            std::size_t from = line.equals + 1;
            while (from < line.end && isBlank(content[from]))
                ++from;
            if (content.substr(from, line.end - from) == newValue)
                return std::nullopt;
            std::string result(content);
            result.replace(from, line.end - from, newValue);
            return result;
        }
        if (line.kind != LineKind::Blank && line.kind != LineKind::Comment)
            after = line;
    }

    std::string insertion;
    if (!after.terminated)
        insertion += after.end < after.next ? "\n" : eol; // a closing carriage return only lacks its feed
    insertion.append(keyName).append("=").append(newValue).append(eol);
    std::string result(content);
    result.insert(after.next, insertion);
    return result;
}

std::string lowerName(std::string_view section)
{
    return asciiLower(trim(oneLine(section)));
}

} // namespace

std::string withValue(std::string_view content, std::string_view section, std::string_view key, std::string_view value)
{
    return withValueFrom(content, 0, section, key, value).value_or(std::string(content));
}

std::optional<std::string> withChangedValue(std::string_view content, const SectionIndex &index,
    std::string_view section, std::string_view key, std::string_view value)
{
    const auto found = index.find(lowerName(section));
    return withValueFrom(content, found == index.end() ? content.size() : found->second, section, key, value);
}

SectionIndex indexSections(std::string_view content)
{
    SectionIndex index;
    const std::size_t skipped = content.size() - withoutByteOrderMark(content).size();
    for (std::size_t begin = skipped; begin < content.size();) {
        // Only a line whose first non-blank character is '[' can be a header; the rest are passed over.
        std::size_t first = begin;
        while (first < content.size() && isBlank(content[first]))
            ++first;
        if (first < content.size() && content[first] == '[') {
            const Line line = classify(content, begin);
            if (line.kind == LineKind::Section)
                index.try_emplace(asciiLower(line.name), begin);
        }
        const std::size_t newline = content.find('\n', begin);
        begin = newline == std::string_view::npos ? content.size() : newline + 1;
    }
    return index;
}

std::optional<std::string> findValue(
    std::string_view content, const SectionIndex &index, std::string_view section, std::string_view key)
{
    const auto found = index.find(lowerName(section));
    if (found == index.end())
        return std::nullopt;
    return findValue(content.substr(found->second), section, key);
}

std::string oneLine(std::string_view text)
{
    std::string line(text.substr(0, text.find('\0')));
    for (char &c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

std::int64_t leadingInteger(std::string_view text)
{
    constexpr std::int64_t kLarge = 1'000'000'000'000;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (number < kLarge)
            number = number * 10 + (text[i] - '0');
    }
    return negative ? -number : number;
}

std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (characters == count)
            return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

} // namespace ombrel::profile
