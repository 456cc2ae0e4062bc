/*
 * Runs a local Qt event loop for ms milliseconds of real time.
 */
#include "RealCd.h"

#include <QEventLoop>
#include <QTimer>

namespace ombrel::test {

void RealCd::waitForEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ombrel::test
