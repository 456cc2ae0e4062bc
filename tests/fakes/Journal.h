#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ombrel::test {

// The one record of what every fake was asked, in the order asked: "agent: speak CharId ...", "window: hide".
class Journal
{
public:
    // Read freely; changed only through add, forget and clear.
    std::vector<std::string> entries;
    // Called with each new entry as it is added, so a test can look at the world at the moment of a call.
    std::function<void(const std::string &entry)> onAdd;
    void add(const std::string &who, const std::string &what)
    {
        const std::string entry = who + ": " + what;
        entries.push_back(entry);
        if (onAdd)
            onAdd(entry);
    }
    // The entries that start with prefix ("agent: speak").
    std::vector<std::string> matching(const std::string &prefix) const
    {
        std::vector<std::string> found;
        for (const std::string &entry : entries) {
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        }
        return found;
    }
    // Takes the entries that start with prefix out. Only what came after the prefix's last forget is looked
    // at, so a fake cleared on every tick costs what the tick added, not what the whole run did.
    void forget(const std::string &prefix)
    {
        std::size_t &clean = m_cleanUpTo[prefix];
        const auto starts = [&](const std::string &entry) { return entry.rfind(prefix, 0) == 0; };
        const auto from = entries.begin() + static_cast<std::ptrdiff_t>(std::min(clean, entries.size()));
        const auto first = std::find_if(from, entries.end(), starts);
        if (first != entries.end()) {
            const std::size_t erasedAt = static_cast<std::size_t>(first - entries.begin());
            entries.erase(std::remove_if(first, entries.end(), starts), entries.end());
            // Entries at or after the first one taken out moved: other prefixes are clean only before it.
            for (auto &mark : m_cleanUpTo)
                mark.second = std::min(mark.second, erasedAt);
        }
        clean = entries.size();
    }
    void clear()
    {
        entries.clear();
        m_cleanUpTo.clear();
    }

private:
    // For each prefix forgotten, how many leading entries are known to hold none of it.
    std::map<std::string, std::size_t> m_cleanUpTo;
};

// One fake's share of the journal, read like a list of its calls: the entries that start with prefix
// ("drive: "), without it. Clearing it takes those entries out of the journal.
class JournalView
{
public:
    JournalView(Journal *const &journal, std::string prefix)
        : m_journal(journal)
        , m_prefix(std::move(prefix))
    {
    }
    JournalView(const JournalView &) = delete;
    JournalView &operator=(const JournalView &) = delete;

    std::vector<std::string> list() const
    {
        std::vector<std::string> found;
        if (m_journal) {
            for (const std::string &entry : m_journal->matching(m_prefix))
                found.push_back(entry.substr(m_prefix.size()));
        }
        return found;
    }
    operator std::vector<std::string>() const { return list(); }
    bool empty() const { return list().empty(); }
    std::size_t size() const { return list().size(); }
    std::string front() const { return list().at(0); }
    std::string back() const { return list().at(size() - 1); }
    std::string operator[](std::size_t index) const { return list().at(index); }
    void clear()
    {
        if (m_journal)
            m_journal->forget(m_prefix);
    }
    // For a range-for: a copy taken by begin() and read to its end.
    std::vector<std::string>::const_iterator begin() const
    {
        m_copy = list();
        return m_copy.cbegin();
    }
    std::vector<std::string>::const_iterator end() const { return m_copy.cend(); }

    friend bool operator==(const JournalView &view, const std::vector<std::string> &calls)
    {
        return view.list() == calls;
    }
    // How a failed expectation shows it.
    friend void PrintTo(const JournalView &view, std::ostream *out)
    {
        *out << "{";
        for (const std::string &call : view.list())
            *out << " \"" << call << "\"";
        *out << " }";
    }

private:
    Journal *const &m_journal;
    std::string m_prefix;
    mutable std::vector<std::string> m_copy;
};

} // namespace ombrel::test
