#pragma once

#include "alarm/modTimer.h"
#include "assistant/modAssistant.h"
#include "cd/modVCDPlay.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "foundation/WatchedDialogs.h"
#include "platform/Platform.h"
#include "settings/modSettings.h"
#include "settings/modStartUp.h"
#include "shell/Greetings.h"
#include "shell/IconMenu.h"
#include "shell/ServiceRequests.h"
#include "shell/frmMain.h"

#include <string>
#include <utility>

namespace ombrel {

// The application: owns the state of every module, hands each the ports and modules it uses, and carries
// the calls that go up from a lower module to the one above it.
class Ombrel final : private CharacterEvents,
                     private AlarmNoticeEvents,
                     private LifecycleEvents,
                     private OptionChangeHandler,
                     private SettingsCharacter,
                     private CdWindowRequests
{
public:
    explicit Ombrel(Platform &platform);
    ~Ombrel() override;
    Ombrel(const Ombrel &) = delete;
    Ombrel &operator=(const Ombrel &) = delete;

    // The load handling of the options window: the start sequence; then other programs' requests are taken.
    void start()
    {
        main.start();
        requests.open();
    }

    // True once ExitProgram has run; nothing is handled after that.
    bool ended() const { return context.ended(); }
    // Runs an event's handling: nothing after the end, and a failure the handling leaves ends it quietly.
    template<typename Handler> void dispatch(const char *what, Handler &&handler)
    {
        context.dispatch(what, std::forward<Handler>(handler));
    }

    // Lower layers first: each module is built after everything it uses.
    Platform &platform;
    WatchedDialogs dialogs;
    Context context;
    TickCount tickCount;
    OptionsState options;
    modSettings settings;
    modStartUp startUp;
    modAssistant assistant;
    modVCDPlay vcd;
    modTimer alarm;
    Greetings greetings;
    frmMain main;
    IconMenu iconMenu;
    ServiceRequests requests;

private:
    // CharacterEvents
    void onDragComplete(const std::string &id, int button, int shift, int x, int y) override;
    void onCommand(const std::string &name) override;
    // AlarmNoticeEvents
    void onNoticeCancelled() override;
    // LifecycleEvents
    void onSecondStart() override;
    void onTerminate() override;
    void onSessionEnd() override;
    // OptionChangeHandler
    void onOptionChanged(Control option) override;
    // SettingsCharacter
    CharacterPlace readPosition() override;
    void keepPosition(CharacterPlace place) override;
    std::int16_t RandomBetween(std::int16_t lo, std::int16_t hi) override;
    // CdWindowRequests
    void showVideoCdTab() override;
    void hideWindow() override;
};

} // namespace ombrel
