#include "platform/linux/base/LinuxDialogs.h"

#include "platform/linux/language/CoreTexts.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>

namespace ombrel::linux_platform {

namespace {

// Shows the box and handles every other event until it closes. Only the options window is blocked:
// the icon, the tick and the character keep working while a question is open, as they do while the
// program waits.
int runBox(QMessageBox &box)
{
    box.setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    loop.exec();
    return box.result();
}

} // namespace

void LinuxDialogs::message(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::NoIcon, translatedCoreText(QString::fromStdString(title)),
        translatedCoreText(QString::fromStdString(text)), QMessageBox::Ok, m_owner);
    runBox(box);
}

bool LinuxDialogs::askYesNo(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::NoIcon, translatedCoreText(QString::fromStdString(title)),
        translatedCoreText(QString::fromStdString(text)), QMessageBox::Yes | QMessageBox::No, m_owner);
    return runBox(box) == QMessageBox::Yes;
}

std::optional<std::string> LinuxDialogs::openFileName()
{
    const QString name = QFileDialog::getOpenFileName();
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

} // namespace ombrel::linux_platform
