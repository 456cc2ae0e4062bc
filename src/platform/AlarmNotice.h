#pragma once

#include <string>

namespace ombrel {

// Receives the person's answer to the alarm's notice.
class AlarmNoticeEvents
{
public:
    virtual ~AlarmNoticeEvents() = default;
    // The notice's Cancel action was chosen.
    virtual void onNoticeCancelled() = 0;
};

// A notice on the desktop that warns of the alarm's action and offers to cancel it. Calls return at
// once; where the desktop shows no notices, nothing happens.
class AlarmNotice
{
public:
    virtual ~AlarmNotice() = default;
    virtual void setEventHandler(AlarmNoticeEvents *events) = 0;
    // Shows the notice, with a Cancel action, until it is withdrawn; replaces one still shown.
    virtual void show(const std::string &summary, const std::string &body) = 0;
    // Takes the notice away; nothing when none is shown.
    virtual void withdraw() = 0;
};

// For a platform that has no notices: shows nothing and never reports.
class NoAlarmNotice final : public AlarmNotice
{
public:
    void setEventHandler(AlarmNoticeEvents *) override { }
    void show(const std::string &, const std::string &) override { }
    void withdraw() override { }
    static NoAlarmNotice &instance()
    {
        static NoAlarmNotice none;
        return none;
    }
};

} // namespace ombrel
