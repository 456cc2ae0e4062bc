#pragma once

#include "alarm/modTimer.h"
#include "assistant/modAssistant.h"
#include "cd/modVCDPlay.h"
#include "platform/Platform.h"
#include "settings/modSettings.h"
#include "settings/modStartUp.h"
#include "shell/IconMenu.h"
#include "shell/OptionsState.h"
#include "shell/StartupGreeting.h"
#include "shell/frmMain.h"

#include <string>

namespace ombrel {

// Thrown by ExitProgram to unwind every handler that is still running; deliberately no std::exception,
// so that no operation's failure handling swallows it.
struct ProgramEnded
{
};

// The caption of the options window and the title of every message box.
inline constexpr const char *kTitle = "Ombrel v1.0";

// The application: owns the state of every module and reaches the outside only through the platform.
class Ombrel final : private CharacterEvents, private AlarmNoticeEvents
{
public:
    explicit Ombrel(Platform &platform);
    Ombrel(const Ombrel &) = delete;
    Ombrel &operator=(const Ombrel &) = delete;

    // The load handling of the options window: the start sequence.
    void Start() { main.Start(); }

    // True once ExitProgram has run; nothing is handled after that.
    bool ended() const { return m_ended; }
    void markEnded() { m_ended = true; }

    // Shows a failure the way every operation reports it: a modal OK box titled "Ombrel v1.0".
    void ShowError(const std::string &message);
    // A diagnostic line, written only when its category is switched on.
    void trace(LogCategory category, const std::string &line);

    // Runs an event's handling: nothing after the end, and a failure the handling leaves ends it quietly.
    template<typename Handler> void dispatch(const char *what, Handler &&handler)
    {
        if (m_ended)
            return;
        try {
            handler();
        } catch (const ProgramEnded &) {
        } catch (const std::exception &error) {
            trace(LogCategory::Shell, std::string(what) + " failed: " + error.what());
        }
    }

    Platform &platform;
    frmMain main;
    OptionsState options;
    IconMenu iconMenu;
    StartupGreetings greetings;
    modAssistant assistant;
    modVCDPlay vcd;
    modTimer alarm;
    modSettings settings;
    modStartUp startUp;

private:
    void onDragComplete(const std::string &id, int button, int shift, int x, int y) override;
    void onCommand(const std::string &name) override;
    void onNoticeCancelled() override;

    bool m_ended = false;
};

} // namespace ombrel
