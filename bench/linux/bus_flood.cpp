// The GUI thread under hostile callers of the session service, on a private bus: five clients calling Say
// 20,000 times each without waiting, one call of 64 MB, and requests left waiting until the door refuses
// more. A 1 ms timer beats on the GUI thread (its longest gap is the stall) and a 1 s timer stands for the
// tick (its longest gap is printed); the stand-in for the logic answers as it does with 32 sentences waiting.
// Also prints the answers, whether Ping is answered after the large call, and the memory (VmRSS, VmHWM).
// "working" is the GUI thread's own processor time in its longest gap: on a busy machine the rest of a
// stall is the thread waiting for a core.
//   bench_bus_flood            (runs the clients as copies of itself)
#include "platform/linux/service/DBusSessionService.h"
#include "platform/linux/service/ServiceNames.h"
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

QString memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QString found;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS") || line.startsWith("VmHWM"))
            found += QString::fromLatin1(line.simplified()) + QLatin1Char(' ');
    }
    return found.trimmed();
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest gaps of a 1 ms beat and of a 1 s tick while it runs.
class Watch
{
public:
    Watch()
    {
        m_beat.setTimerType(Qt::PreciseTimer);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const double cpu = threadCpuMs();
            m_longestWork = std::max(m_longestWork, cpu - m_lastCpu);
            m_lastCpu = cpu;
            record(m_lastBeat, m_longestBeat);
        });
        QObject::connect(&m_tick, &QTimer::timeout, [this] { record(m_lastTick, m_longestTick); });
        m_clock.start();
        m_lastCpu = threadCpuMs();
        m_beat.start(1);
        m_tick.start(1000);
    }
    void print(const char *what) const
    {
        std::printf("%-34s stall %7.1f ms (working %5.1f ms)   tick gap %7.1f ms   %s\n", what, m_longestBeat,
            m_longestWork, m_longestTick, qUtf8Printable(memory()));
    }

private:
    void record(double &last, double &longest)
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        longest = std::max(longest, now - last);
        last = now;
    }
    QElapsedTimer m_clock;
    QTimer m_beat;
    QTimer m_tick;
    double m_lastBeat = 0;
    double m_lastTick = 0;
    double m_longestBeat = 0;
    double m_longestTick = 0;
    double m_lastCpu = 0;
    double m_longestWork = 0;
};

// What the logic does with a request, cheaply: takes 32 sentences, refuses the rest as the queue full; or
// answers nothing at all.
struct StandIn final : SessionServiceEvents
{
    SessionService *service = nullptr;
    bool answering = true;
    int taken = 0;
    std::vector<std::uint64_t> held;
    void onRequest(const ServiceRequest &request) override
    {
        if (!answering) {
            held.push_back(request.ticket);
            return;
        }
        service->answer(request.ticket, taken < 32 ? ServiceAnswer::Done : ServiceAnswer::QueueFull);
        ++taken;
    }
};

// A client: calls Say COUNT times with a text of LENGTH letters, then prints how many of each answer came.
int client(int count, qsizetype length)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    std::map<QString, int> answers;
    int left = count;
    const QString text(length, QLatin1Char('a'));
    for (int i = 0; i < count; ++i) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(kServiceName, kServicePath, kServiceInterface, QStringLiteral("Say"));
        call << text;
        auto *const watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 300000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&](QDBusPendingCallWatcher *finished) {
            const QDBusMessage reply = finished->reply();
            ++answers[reply.type() == QDBusMessage::ErrorMessage ? reply.errorName().section(QLatin1Char('.'), -1)
                                                                 : QStringLiteral("done")];
            finished->deleteLater();
            if (--left == 0)
                QCoreApplication::quit();
        });
    }
    QCoreApplication::exec();
    for (const auto &[answer, times] : answers)
        std::printf(" %s=%d", qUtf8Printable(answer), times);
    return 0;
}

// Runs copies of this program as clients and handles events until all have ended; prints their answers.
void runClients(int clients, int count, qsizetype length, const std::function<void()> &meanwhile = {})
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < clients; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--client"), QString::number(count), QString::number(length) });
        running.push_back(std::move(process));
    }
    for (auto &process : running) {
        while (process->state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (meanwhile)
                meanwhile();
        }
        std::printf("  client:%s\n", process->readAllStandardOutput().constData());
    }
}

bool pinged()
{
    const QDBusMessage reply
        = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(kServiceName, kServicePath,
                                                 QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
            QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--client"))
        return client(arguments.value(2).toInt(), arguments.value(3).toLongLong());

    // A bus as generous as a desktop's session bus, with room for all the calls left waiting.
    const ombrel::test::PrivateBus bus(
        { .moreConfiguration = QStringLiteral("<limit name=\"max_replies_per_connection\">50000</limit>\n") });
    if (!bus.started()) {
        std::fprintf(stderr, "bench_bus_flood: %s\n", qUtf8Printable(bus.problem()));
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    StandIn logic;
    auto service = std::make_unique<DBusSessionService>();
    logic.service = service.get();
    service->setEventHandler(&logic);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("memory at the start: %s\n", qUtf8Printable(memory()));
    {
        Watch watch;
        QElapsedTimer took;
        took.start();
        runClients(5, 20000, 40);
        std::printf("  100,000 calls answered in %.1f s\n", double(took.elapsed()) / 1e3);
        watch.print("flood of 5 x 20,000 Say");
    }
    {
        Watch watch;
        runClients(1, 1, qsizetype(64) * 1024 * 1024);
        QElapsedTimer took;
        took.start();
        const bool answered = pinged();
        std::printf("  Ping after it: %s (%lld ms)\n", answered ? "answered" : "NOT answered",
            static_cast<long long>(took.elapsed()));
        watch.print("one Say of 64 MB");
    }
    {
        logic.answering = false;
        Watch watch;
        QElapsedTimer full;
        bool printed = false;
        // Once the door holds all it takes, a few seconds of refusals; then the held ones are answered.
        runClients(5, 2000, 10000, [&] {
            if (logic.held.size() < ServiceDoor::kMaxRequestsWaiting || printed)
                return;
            if (!full.isValid())
                full.start();
            if (full.elapsed() < 3000)
                return;
            printed = true;
            std::printf("  with %zu requests waiting: %s\n", logic.held.size(), qUtf8Printable(memory()));
            logic.answering = true;
            for (const std::uint64_t ticket : logic.held)
                service->answer(ticket, ServiceAnswer::Done);
        });
        watch.print("10,000 Say of 10,000 letters, held");
    }
    service.reset();
    return 0;
}
