#pragma once

#include "FakePlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrel::test {

// An application whose tick runs every second on simulated time, with a loaded character and every
// CD option off; the drive holds nothing until a test puts a disc in.
class CdFixture : public ::testing::Test
{
protected:
    CdFixture();

    using Disc = FakeDrive::Disc;

private:
    AppHarness h;

protected:
    FakePlatform &fake = h.fake;
    Ombrel &app = *h.app;
    modVCDPlay &vcd = app.vcd;

    void setOption(Control option, int value) { app.options.setValue(option, value); }
    // Lets simulated seconds pass; ticks and their nested waits run inside.
    void seconds(int count);
    // The texts spoken, and the balloon texts, in order.
    std::vector<std::string> said() const;
    std::vector<std::string> balloons() const;
    // The journal entries that start with any of the prefixes, in order.
    std::vector<std::string> entries(std::initializer_list<const char *> prefixes) const;
    // The journal entry of a wait that ends at that many seconds after the start.
    std::string waitUntil(int second) const
    {
        return "events: runUntil " + std::to_string(m_startMs + second * 1000LL);
    }
    // Seconds since the start, in simulated time.
    double elapsed() const { return (fake.clock.nowMs() - m_startMs) / 1000.0; }
    ControlState &control(Control c) { return fake.window.at(c); }
    int countOf(const std::vector<std::string> &list, const std::string &text) const;

private:
    std::int64_t m_startMs = 0;
    // The journal entries of the tests' own advances, left out of entries().
    std::vector<std::string> m_advances;
};

} // namespace ombrel::test
