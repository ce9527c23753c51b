#include "contactschangedhook.h"

#include "platformlog.h"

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
{ }

// The implementation goes first: it stops its change source before anything
// it could call is destroyed.
ContactsChangedHook::~ContactsChangedHook()
{
    m_impl.reset();
}

void ContactsChangedHook::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ContactsChangedHook::setTimer(Timer timer)
{
    m_timer = std::move(timer);
}

std::chrono::milliseconds ContactsChangedHook::now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ContactsChangedHook::restartTrailingEdge()
{
    stopTrailingEdge();
    auto *scope = new QObject(this);
    m_trailingEdge = scope;
    // Only the wait of the latest change ends the burst: an earlier one whose
    // scope is going but not gone yet finds another in its place.
    const auto end = [this, scope] {
        if (m_trailingEdge != scope)
            return;
        stopTrailingEdge();
        onQuietAfterBurst();
    };
    startPause(m_timer, std::chrono::milliseconds(kDebounceMs), Qt::PreciseTimer, scope, this, end);
}

void ContactsChangedHook::stopTrailingEdge()
{
    if (m_trailingEdge)
        m_trailingEdge->deleteLater();
    m_trailingEdge = nullptr;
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
    const std::chrono::milliseconds at = now();
    const bool quiet = !m_lastChange || at - *m_lastChange >= std::chrono::milliseconds(kDebounceMs);
    m_lastChange = at;
    if (quiet) {
        m_changeSwallowed = false;
        stopTrailingEdge();
        emit contactsChanged();
        return;
    }
    // Within the burst: announced once the book has been quiet.
    m_changeSwallowed = true;
    restartTrailingEdge();
}

void ContactsChangedHook::onQuietAfterBurst()
{
    if (!m_changeSwallowed)
        return;
    m_changeSwallowed = false;
    emit contactsChanged();
}

} // namespace Platform
