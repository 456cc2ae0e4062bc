#pragma once

namespace ombrel {

// What the system tells the program about its own run.
class LifecycleEvents
{
public:
    virtual ~LifecycleEvents() = default;
    // The program was started again in this session; the running copy shows itself instead.
    virtual void onSecondStart() = 0;
    // The program is asked to end (SIGTERM, SIGINT, SIGHUP).
    virtual void onTerminate() = 0;
    // The session is ending and may not wait for the program: what is unsaved is saved now.
    virtual void onSessionEnd() = 0;
};

// The program's run as the system sees it: second starts, requests to end, the session's end.
class Lifecycle
{
public:
    virtual ~Lifecycle() = default;
    virtual void setEventHandler(LifecycleEvents *events) = 0;
};

// For a platform that tells nothing of the program's run.
class NoLifecycle final : public Lifecycle
{
public:
    void setEventHandler(LifecycleEvents *) override { }
    static NoLifecycle &instance()
    {
        static NoLifecycle none;
        return none;
    }
};

} // namespace ombrel
