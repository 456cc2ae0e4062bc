/*
 * Shows the platform's dialogs as modal Qt boxes, each blocking in its own event loop until the
 * user closes it.
 */
#include "platform/linux/LinuxDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace ombrel::linux_platform {

void LinuxDialogs::message(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

bool LinuxDialogs::askYesNo(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    // Any way out other than Yes, closing the box included, counts as no.
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> LinuxDialogs::openFileName()
{
    const QString name = QFileDialog::getOpenFileName();
    // A cancelled file dialog returns an empty name, which is reported as no choice.
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

} // namespace ombrel::linux_platform
