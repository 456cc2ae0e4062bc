/*
 * Sets up and reads the CD test fixture. The constructor puts the fake platform into a known
 * state: a loaded character, every CD option off, and a one-second tick. It then clears the
 * journal so tests see only their own activity. seconds() moves simulated time and remembers the
 * journal entry each of its advances writes, so entries() can leave those entries out while waits
 * started by the application stay visible. said() and balloons() take the two texts out of each
 * speak entry in the journal.
 */
#include "CdFixture.h"

#include <algorithm>

namespace ombrel::test {

namespace {

// Splits "speak CharId \map="spoken"="written"\" into its two texts.
std::pair<std::string, std::string> markupTexts(const std::string &entry)
{
    const std::string::size_type open = entry.find("\\map=\"");
    if (open == std::string::npos)
        return {};
    // The marker \map=" is six characters long, hence open + 6. An entry without the marker gives
    // an empty pair.
    const std::string::size_type start = open + 6;
    const std::string::size_type middle = entry.find("\"=\"", start);
    // The last quote-backslash ends the written text. If it lies before the separator, the entry
    // is not used.
    const std::string::size_type end = entry.rfind("\"\\");
    if (middle == std::string::npos || end == std::string::npos || end < middle)
        return {};
    return { entry.substr(start, middle - start), entry.substr(middle + 3, end - middle - 3) };
}

} // namespace

CdFixture::CdFixture()
{
    // A character is registered under the application's character id before any test runs.
    fake.agent.loaded[modAssistant::kCharId] = "Test.acs";
    // Every CD option starts off; each test switches on only what it exercises.
    for (Control option : { Control::chkAutoPlayVCD, Control::chkHideAfterPlay, Control::chkEjectCDAfterClose,
             Control::chkCloseAfterEjection, Control::chkOpenDataCD })
        setOption(option, 0);
    // One tick per simulated second, the unit seconds() and waitUntil() count in.
    fake.ticks.setInterval(1000);
    fake.ticks.setEnabled(true);
    fake.journal.clear();
    // elapsed() and waitUntil() are measured from this moment, after setup.
    m_startMs = fake.clock.nowMs();
}

void CdFixture::seconds(int count)
{
    // Records the entry this advance writes, ending count seconds from now. For example, at 3000
    // ms, seconds(2) records "events: runUntil 5000".
    m_advances.push_back("events: runUntil " + std::to_string(fake.clock.nowMs() + count * 1000LL));
    fake.events.advance(count * 1000LL);
}

std::vector<std::string> CdFixture::said() const
{
    std::vector<std::string> texts;
    // Each speak entry adds one text in journal order. An entry without the markup adds an empty
    // string instead of being skipped.
    for (const std::string &entry : fake.journal.matching("agent: speak"))
        texts.push_back(markupTexts(entry).first);
    return texts;
}

std::vector<std::string> CdFixture::balloons() const
{
    std::vector<std::string> texts;
    for (const std::string &entry : fake.journal.matching("agent: speak"))
        texts.push_back(markupTexts(entry).second);
    return texts;
}

std::vector<std::string> CdFixture::entries(std::initializer_list<const char *> prefixes) const
{
    std::vector<std::string> found;
    for (const std::string &entry : fake.journal.entries) {
        // Skipped by exact text, so an application wait ending at the same millisecond as a test
        // advance is dropped too.
        if (std::find(m_advances.begin(), m_advances.end(), entry) != m_advances.end())
            continue;
        for (const char *prefix : prefixes) {
            // rfind at position 0 matches only at the start. The break keeps an entry matched by
            // two prefixes from being added twice.
            if (entry.rfind(prefix, 0) == 0) {
                found.push_back(entry);
                break;
            }
        }
    }
    return found;
}

int CdFixture::countOf(const std::vector<std::string> &list, const std::string &text) const
{
    return static_cast<int>(std::count(list.begin(), list.end(), text));
}

} // namespace ombrel::test
