#pragma once

namespace ombrel {

// The items of the popup menu, in menu order. One list makes both the enumeration and the object names.
#define OMBREL_MENU_ITEMS(X)                                                                                           \
    X(mnuAbout)                                                                                                        \
    X(mnuHelp)                                                                                                         \
    X(mnuEjectCD)                                                                                                      \
    X(mnuCloseCD)                                                                                                      \
    X(mnuShutdown)                                                                                                     \
    X(mnuReboot)                                                                                                       \
    X(mnuShowAssistant)                                                                                                \
    X(mnuHideAssistant)                                                                                                \
    X(mnuPlayVCD)                                                                                                      \
    X(mnuSpeakTime)                                                                                                    \
    X(mnuOptions)                                                                                                      \
    X(mnuExit)

enum class MenuItem
{
#define OMBREL_MENU_ENUMERATOR(name) name,
    OMBREL_MENU_ITEMS(OMBREL_MENU_ENUMERATOR)
#undef OMBREL_MENU_ENUMERATOR
};

// The object name of a menu item, as the menu and tests know it.
constexpr const char *menuItemName(MenuItem item)
{
#define OMBREL_MENU_NAME(name) #name,
    constexpr const char *names[] = { OMBREL_MENU_ITEMS(OMBREL_MENU_NAME) };
#undef OMBREL_MENU_NAME
    return names[static_cast<int>(item)];
}

// Mouse messages of the icon, as numbered by the original callback protocol.
inline constexpr int kMouseMove = 512;
inline constexpr int kLeftButtonUp = 514;
inline constexpr int kRightButtonUp = 517;

// Receives the icon's mouse messages and the chosen menu commands.
class NotificationIconEvents
{
public:
    virtual ~NotificationIconEvents() = default;
    virtual void onIconMessage(int mouseMessage) = 0;
    virtual void onMenuCommand(MenuItem item) = 0;
};

// The notification-area icon with its popup menu.
class NotificationIcon
{
public:
    virtual ~NotificationIcon() = default;
    virtual void setEventHandler(NotificationIconEvents *events) = 0;
    // Puts the icon with its tip into the notification area; a second add while present changes nothing.
    virtual void add(const char *tip) = 0;
    // Takes the icon away.
    virtual void remove() = 0;
    // Opens the popup menu at the mouse pointer; returns once it has closed.
    virtual void popupMenu() = 0;
    virtual void setMenuItemEnabled(MenuItem item, bool enabled) = 0;
};

} // namespace ombrel
