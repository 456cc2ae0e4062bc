/*
 * Turns a refused service answer into the D-Bus error name and the one-line message sent back to
 * the caller; every name sits under the interface name followed by ".Error.".
 */
#include "platform/linux/service/ServiceNames.h"

#include "helpers/SayText.h"

namespace ombrel::linux_platform {

// Done gets an empty name and message, because a request that went through is answered with a
// plain reply instead. Example: TooLong gives io.github.ombrel.Ombrel1.Error.TextTooLong, with
// kMaxSayCharacters filled into its message.
ServiceError serviceError(ServiceAnswer answer)
{
    const QString prefix = kServiceInterface + QStringLiteral(".Error.");
    switch (answer) {
    case ServiceAnswer::Done:
        break;
    case ServiceAnswer::NotUtf8:
        return { prefix + QStringLiteral("NotUtf8"), QStringLiteral("the text is not valid UTF-8") };
    case ServiceAnswer::Empty:
        return { prefix + QStringLiteral("EmptyText"), QStringLiteral("there is nothing to say: the text is empty") };
    case ServiceAnswer::TooLong:
        return { prefix + QStringLiteral("TextTooLong"),
            QStringLiteral("the text is longer than %1 characters").arg(kMaxSayCharacters) };
    case ServiceAnswer::Busy:
        return { prefix + QStringLiteral("Busy"),
            QStringLiteral("Ombrel waits for an answer in a message box; try again once it is closed") };
    case ServiceAnswer::QueueFull:
        return { prefix + QStringLiteral("QueueFull"),
            QStringLiteral("%1 sentences already wait to be said; try again once some are said")
                .arg(kMaxWaitingSentences) };
    }
    return {};
}

} // namespace ombrel::linux_platform
