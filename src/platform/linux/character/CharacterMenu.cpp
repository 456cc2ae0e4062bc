/*
 * Builds a popup menu from the stored commands each time it is opened and reports the chosen
 * command's name through the callback. The commands stay stored across openings until cleared;
 * each opening replaces the previous menu.
 */
#include "platform/linux/character/CharacterMenu.h"

#include "platform/linux/language/CoreTexts.h"

#include <QMenu>
#include <QTimer>

#include <utility>

namespace ombrel::linux_platform {

CharacterMenu::CharacterMenu(std::function<void(const std::string &)> chosen)
    : m_chosen(std::move(chosen))
{
}

CharacterMenu::~CharacterMenu()
{
    if (m_menu)
        m_menu->deleteLater();
}

void CharacterMenu::add(const std::string &name, const std::string &caption)
{
    m_commands.push_back({ QString::fromStdString(name), translatedCoreText(QString::fromStdString(caption)) });
}

void CharacterMenu::open(QPoint at, bool fixedSize)
{
    if (m_commands.empty())
        return;
    // A menu from an earlier opening is released first. m_menu is a QPointer, so it is already
    // null once a closed menu has deleted itself.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("characterMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Command &command : m_commands) {
        QAction *action = m_menu->addAction(command.caption);
        action->setObjectName(command.name);
        const std::string name = command.name.toStdString();
        // The name is copied into the lambdas so the callback does not depend on the action, which
        // dies with the menu. The zero-delay timer defers the callback until the menu has finished
        // handling the click.
        connect(action, &QAction::triggered, this,
            [this, name] { QTimer::singleShot(0, this, [this, name] { m_chosen(name); }); });
    }
    if (fixedSize)
        m_menu->setFixedSize(m_menu->sizeHint());
    m_menu->popup(at);
}

} // namespace ombrel::linux_platform
