// Calls Ombrel's Say on the session bus without waiting between calls, then waits for every answer and
// prints how many of each came ("done 32", "io.github.ombrel.Ombrel1.Error.QueueFull 3968").
//   flood_client COUNT TEXT        COUNT calls saying TEXT
//   flood_client --size BYTES      one call whose text is BYTES letters long
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <cstdio>
#include <map>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: flood_client COUNT TEXT | --size BYTES\n", stderr);
        return 2;
    }
    const bool oversized = arguments.at(1) == QLatin1String("--size");
    const int count = oversized ? 1 : arguments.at(1).toInt();
    const QString text = oversized ? QString(arguments.at(2).toLongLong(), QLatin1Char('a')) : arguments.at(2);
    // A connection of its own, so that several clients are several callers to the bus.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("flood"));
    if (!bus.isConnected()) {
        std::fputs("flood_client: no session bus\n", stderr);
        return 1;
    }
    std::map<QString, int> answers;
    int left = count;
    for (int i = 0; i < count; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("io.github.ombrel.Ombrel"),
            QStringLiteral("/io/github/ombrel/Ombrel"), QStringLiteral("io.github.ombrel.Ombrel1"),
            QStringLiteral("Say"));
        call << text;
        auto *const watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 120000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&](QDBusPendingCallWatcher *finished) {
            const QDBusMessage reply = finished->reply();
            ++answers[reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QStringLiteral("done")];
            finished->deleteLater();
            if (--left == 0)
                QCoreApplication::quit();
        });
    }
    QCoreApplication::exec();
    for (const auto &[answer, times] : answers)
        std::printf("%s %d\n", qUtf8Printable(answer), times);
    return 0;
}
