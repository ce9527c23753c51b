#include "databasethreadbase.h"

#include "databasecommandbasic.h"
#include "databaselog.h"
#include "databasepath.h"
#include "databaseutility.h"
#include "historyindexes.h"
#include "sanitizerannotations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
void executeRunnable(QRunnable *command)
{
    Sanitizer::takeOver(command);
    command->run();
    if (command->autoDelete())
        delete command;
}
} // namespace

DatabaseThreadBase::DatabaseThreadBase(bool withInitialScheme)
    : QThread(nullptr)
    , m_withInitialScheme(withInitialScheme)
{ }

DatabaseThreadBase::~DatabaseThreadBase()
{
    if (QObject *receiver = m_commandReceiver.load()) {
        // Queued behind every command already posted, so none of them is
        // dropped: the loop ends only after they have run.
        QMetaObject::invokeMethod(
            receiver, [this] { quit(); }, Qt::QueuedConnection);
    } else {
        quit();
    }
    wait();
}

void DatabaseThreadBase::executeCommand(DatabaseCommandBasic *command)
{
    if (!command->parent())
        command->moveToThread(this);
    // Made in the poster's thread, run in this one: the queue orders the two,
    // which ThreadSanitizer cannot see inside Qt.
    Sanitizer::handOver(static_cast<QRunnable *>(command));
    emit executeNextCommand(command);
}

void DatabaseThreadBase::waitForCompleteStart()
{
    QMutexLocker locker(&m_startMutex);
    start(QThread::InheritPriority);
    m_startCondition.wait(&m_startMutex);
}

bool DatabaseThreadBase::connect(const QString &path)
{
    const bool existed = QFileInfo::exists(path);
    DatabaseUtility::protectFile(path);
    bool connected = DatabaseUtility::connect(path, true);
    if (connected && !existed)
        connected = m_withInitialScheme && DatabaseUtility::applyInitialScheme();
    // Also for a file of an earlier release: its history gets its indexes.
    if (connected)
        HistoryIndexes::ensure(DatabaseUtility::database());
    if (!connected && !existed) {
        // A file left without its schema would be taken as a valid database
        // by the next start.
        DatabaseUtility::close();
        QFile::remove(path);
    }
    return connected;
}

void DatabaseThreadBase::run()
{
    m_startMutex.lock();
    if (!connect(DatabasePath::get()))
        qFatal("Can't connect to database");

    auto *receiver = new QObject;
    QObject::connect(this, &DatabaseThreadBase::executeNextCommand, receiver, &executeRunnable);
    m_commandReceiver = receiver;

    m_startCondition.wakeAll();
    m_startMutex.unlock();

    exec();
    // Commands posted while the loop was ending still run.
    QCoreApplication::sendPostedEvents();

    DatabaseUtility::close();
    m_commandReceiver = nullptr;
    delete receiver;
}
