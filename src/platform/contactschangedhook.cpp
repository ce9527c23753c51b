#include "contactschangedhook.h"

#include "platformlog.h"

#include <QPointer>
#include <QThread>

namespace Platform {

namespace {
std::unique_ptr<ContactsChangedHookImpl> processHookImpl()
{
    const QSharedPointer<AddressBookBackend> book = createAddressBook();
    return book ? book->createChangedHookImpl() : nullptr;
}
} // namespace

ContactsChangedHook::ContactsChangedHook(QObject *parent)
    : ContactsChangedHook(processHookImpl(), parent)
{ }

ContactsChangedHook::ContactsChangedHook(std::unique_ptr<ContactsChangedHookImpl> impl, QObject *parent)
    : QObject(parent)
    , m_impl(std::move(impl))
{
    m_trailingEdge.setSingleShot(true);
    m_trailingEdge.setTimerType(Qt::PreciseTimer);
    m_trailingEdge.setInterval(kDebounceMs);
    connect(&m_trailingEdge, &QTimer::timeout, this, &ContactsChangedHook::onQuietAfterBurst);
}

// The implementation goes first: it stops its change source before anything
// it could call is destroyed.
ContactsChangedHook::~ContactsChangedHook()
{
    m_impl.reset();
}

void ContactsChangedHook::start()
{
    if (!m_impl)
        return;
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << "watching the address book";
    m_started = true;
    m_impl->start([hook = QPointer<ContactsChangedHook>(this)] {
        if (!hook)
            return;
        if (QThread::currentThread() == hook->thread())
            hook->onChange();
        else
            QMetaObject::invokeMethod(hook.data(), &ContactsChangedHook::onChange, Qt::QueuedConnection);
    });
}

void ContactsChangedHook::stop()
{
    if (!m_impl)
        return;
    m_impl->stop();
    m_started = false;
}

void ContactsChangedHook::onChange()
{
    const bool quiet = !m_sinceLastChange.isValid() || m_sinceLastChange.elapsed() >= kDebounceMs;
    m_sinceLastChange.restart();
    if (quiet) {
        m_changeSwallowed = false;
        m_trailingEdge.stop();
        emit contactsChanged();
        return;
    }
    // Within the burst: announced once the book has been quiet.
    m_changeSwallowed = true;
    m_trailingEdge.start();
}

void ContactsChangedHook::onQuietAfterBurst()
{
    if (!m_changeSwallowed)
        return;
    m_changeSwallowed = false;
    emit contactsChanged();
}

} // namespace Platform
