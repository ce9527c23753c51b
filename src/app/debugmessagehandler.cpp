#include "debugmessagehandler.h"

#include "configpath.h"
#include "destinationfile.h"
#include "singleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {
using Destination = Singleton::Standard<DestinationFile>;

// Set while this thread is inside the handler: a message raised meanwhile (a
// file-layer warning under the lock, the clean-up's warning while the file is
// still being created) must neither wait for the lock nor recurse into it.
thread_local bool t_insideHandler = false;

// A message longer than this is cut: an answer of a server or a peer logged
// whole on every failure would fill the log with itself.
constexpr qsizetype kMaxMessageCharacters = 4096;

QString bounded(const QString &message)
{
    if (message.size() <= kMaxMessageCharacters)
        return message;
    return message.left(kMaxMessageCharacters)
        + QStringLiteral(" [%1 more characters left out]").arg(message.size() - kMaxMessageCharacters);
}

struct LevelFormat
{
    const char *tag;
    const char *errorFormat;
};

const LevelFormat *levelFormat(QtMsgType type)
{
    static const LevelFormat formats[] = {
        {"[D] ", "Debug %s: %s (%s:%u, %s)\n"},    {"[W] ", "Warning %s: %s (%s:%u, %s)\n"},
        {"[C] ", "Critical %s: %s (%s:%u, %s)\n"}, {"[F] ", "Fatal %s: %s (%s:%u, %s)\n"},
        {"[I] ", "Info %s: %s (%s:%u, %s)\n"},
    };
    const int index = static_cast<int>(type);
    return index >= 0 && index < 5 ? &formats[index] : nullptr;
}

void printToStandardError(const LevelFormat *format, const QByteArray &stamp, const QByteArray &text,
                          const QMessageLogContext &context)
{
    std::fprintf(stderr, format->errorFormat, stamp.constData(), text.constData(),
                 context.file ? context.file : "", static_cast<unsigned>(context.line),
                 context.function ? context.function : "");
}
} // namespace

void DebugMessageHandler::init() { }

void DebugMessageHandler::handle(QtMsgType type, const QMessageLogContext &context,
                                 const QString &fullMessage)
{
    if (QCoreApplication::closingDown())
        return;
    const QString message = bounded(fullMessage);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("[dd.MM.yy hh:mm:ss] "));
    const LevelFormat *format = levelFormat(type);

    if (t_insideHandler) {
        if (format)
            printToStandardError(format, stamp.toLocal8Bit(), message.toLocal8Bit(), context);
        if (type == QtFatalMsg)
            std::abort();
        return;
    }
    t_insideHandler = true;

    DestinationFile *destination = Destination::instance();
    destination->lock().lock();

    QTextStream &stream = destination->stream();
    stream << stamp;
    if (format)
        stream << format->tag;
    stream << message << Qt::endl;
    destination->continueWhenFull();

    if (format)
        printToStandardError(format, stamp.toLocal8Bit(), message.toLocal8Bit(), context);
    if (type == QtFatalMsg) {
        std::fflush(stderr);
        std::abort();
    }
    std::fflush(stderr);

    destination->lock().unlock();
    t_insideHandler = false;
}

QStringList DebugMessageHandler::logFiles(const QStringList &filters)
{
    const QDir folder(ConfigPath().logsPath());
    const QFileInfoList entries = folder.entryInfoList(filters, QDir::Files, QDir::Time);
    QStringList paths;
    paths.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        paths.append(entry.absoluteFilePath());
    return paths;
}
