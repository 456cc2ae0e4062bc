#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

// The commands the program gave the character, as the menu the user opens on it. A chosen command is told
// from the event loop, never from inside the menu's own handling of the click.
class CharacterMenu final : public QObject
{
public:
    explicit CharacterMenu(std::function<void(const std::string &)> chosen);
    ~CharacterMenu() override;

    void add(const std::string &name, const std::string &caption);
    void clear() { m_commands.clear(); }
    // Opens the menu at this screen position; without commands there is none. fixedSize: the menu will be a
    // window of its own, which compositors let float only at a fixed size.
    void open(QPoint at, bool fixedSize);
    // The menu last opened, while it exists.
    QMenu *menu() const { return m_menu; }

private:
    struct Command
    {
        QString name;
        QString caption;
    };

    const std::function<void(const std::string &)> m_chosen;
    std::vector<Command> m_commands;
    QPointer<QMenu> m_menu;
};

} // namespace ombrel::linux_platform
