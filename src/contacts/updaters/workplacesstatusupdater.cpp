/*
 * Polls the server for the creation progress of workplaces, sending the creating tokens of
 * colleagues' listed workplaces together with the account's editing token. Each status found is
 * written as a percentage onto a clone of the matching contact, which is handed to the contact
 * list. A completed workplace asks for a contact reload, and a completed account edit clears the
 * editing token, updates the current account and stores it. As long as any creation is still under
 * way, one more poll is scheduled, either through the injected seam or through the periodic timer.
 */
#include "workplacesstatusupdater.h"

#include "accountsmodel.h"
#include "contactslog.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "send.h"
#include "workplacestatusrequests.h"

#include <QPointer>
#include <QThread>

using Model::Contacts::Identity;

namespace {
// The percentage the server reports for a finished creation.
constexpr int kComplete = 100;
// Shown until the reloaded list replaces the finished workplace.
constexpr uchar kAwaitingReload = 99;
} // namespace

WorkplacesStatusUpdater::WorkplacesStatusUpdater(QObject *parent, ContactsModel_ref_union &contacts,
                                                 ::JsonRpcApi::v2::JsonRpcApi &api, AccountsModel &accounts)
    : QObject(parent)
    , m_contacts(contacts)
    , m_api(api)
    , m_accounts(accounts)
{
    // The timer repeats, so once schedulePoll starts it, Update runs every kPollIntervalMs.
    connect(&m_timer, &QTimer::timeout, this, &WorkplacesStatusUpdater::Update);
}

bool WorkplacesStatusUpdater::Update()
{
    // A copy of the current account: the reply lambda and onStatuses each read it afresh rather
    // than share one object.
    const Model::Accounts::AccountPtr_t account = m_accounts.currentItemCopy();
    if (!account)
        return false;
    // Colleagues' workplaces only: the user's own is followed through the
    // account's editing token.
    QMap<QString, Identity> identityByToken;
    for (const ContactsModel_ref *member : m_contacts.contactsModels()) {
        for (const Model::Contacts::ContactPtr_t &contact : member->contacts()) {
            const auto workplace = contact.objectCast<Model::Contacts::Workplace>();
            // Hidden workplaces and the user's own are never polled through the contact list.
            if (!workplace || workplace->hidden() || workplace->isMine())
                continue;
            if (!workplace->creatingToken().isEmpty())
                identityByToken.insert(workplace->creatingToken(), workplace->identity());
        }
    }
    // QMap keys are unique and sorted, so two workplaces sharing a token send it once, and the
    // last one inserted owns its progress.
    QStringList tokens = identityByToken.keys();
    // The account's editing token is added only when no colleague's workplace already holds the
    // same token.
    if (!account->editingToken().isEmpty() && !tokens.contains(account->editingToken()))
        tokens.append(account->editingToken());
    // With nothing to ask about, no request goes out and a tick of m_timer does nothing.
    if (tokens.isEmpty())
        return false;

    using namespace JsonRpcApi::v2;
    const QPointer<GetAddWorkplaceStatusReply> reply = send<GetAddWorkplaceStatus>(&m_api, tokens);
    connect(
        reply, &GetAddWorkplaceStatusReply::finished, this,
        [this, identityByToken](const QList<QVariant> &statuses) { onStatuses(statuses, identityByToken); });
    connect(reply, &ReplyBase::error, this,
            [](int, const QString &message) { qCWarning(lcContacts).noquote() << Q_FUNC_INFO << message; });
    return true;
}

void WorkplacesStatusUpdater::onStatuses(const QList<QVariant> &statuses,
                                         const QMap<QString, Identity> &identityByToken)
{
    const Model::Accounts::AccountPtr_t account = m_accounts.currentItemCopy();
    if (!account)
        return;
    bool pending = false;
    bool accountDone = false;
    for (const QVariant &element : statuses) {
        const QVariantMap status = element.toMap();
        const QString token = status.value(QStringLiteral("creating_token")).toString();
        const int percent = status.value(QStringLiteral("percent")).toInt();
        const QString workplace = QString::number(status.value(QStringLiteral("workplace_id")).toLongLong());

        // Looked up again when the answer arrives: a workplace that left the list in the meantime
        // is skipped.
        const auto listed = m_contacts.contactByIdentity(identityByToken.value(token));
        if (listed) {
            QSharedPointer<Model::Contacts::Base> clone(listed->clone());
            if (auto progress = clone.objectCast<Model::Contacts::Workplace>()) {
                // Each completed workplace in an answer emits its own reload request.
                if (percent == kComplete) {
                    emit needReloadContacts();
                    // 99 rather than 100, so the contact shows as almost done until the reloaded
                    // list replaces it.
                    progress->setPercentOfCreation(kAwaitingReload);
                } else {
                    pending = true;
                    progress->setPercentOfCreation(uchar(percent));
                }
            }
            // The clone is handed to the list's thread whether or not it is a workplace; only a
            // workplace has its percentage changed.
            clone->moveToThread(m_contacts.thread());
            m_contacts.updateContact(clone);
        }
        // Only the first status carrying the account's workplace id and editing token counts, and
        // only while the account is marked as updating; workplace_id 7 is compared as the text
        // "7".
        if (!accountDone && account->isUpdating() && account->workplaceId() == workplace
            && account->editingToken() == token) {
            accountDone = percent == kComplete;
            if (!accountDone)
                pending = true;
        }
    }
    // An unfinished account edit counts as pending, so polling goes on until the server reports it
    // complete.
    if (accountDone) {
        // The updating flag is the account information's to reset.
        account->setEditingToken(QString());
        // The database's copy is taken before the hand-over: from then on the
        // account is the listed record, which the GUI thread may change.
        const Model::Accounts::AccountPtr_t stored(new Model::Accounts::Base(*account));
        account->moveToThread(m_accounts.thread());
        m_accounts.updateCurrentAccount(account);
        DatabaseThreadService::instanceExecuteCommand(new DBC_AccountEditor(stored));
        emit needAccountInfoUpdate();
    }
    // An answer with nothing pending schedules nothing, so a seam poll stops here, while a running
    // m_timer keeps ticking.
    if (pending)
        schedulePoll();
}

void WorkplacesStatusUpdater::schedulePoll()
{
    // Without a seam, start() restarts the repeating timer, so every pending answer pushes the
    // next tick a full interval away.
    if (!m_pollTimer) {
        m_timer.start(kPollIntervalMs);
        return;
    }
    // Replacing the scope destroys the one before it, so only the latest scheduled seam poll can
    // run Update.
    m_pollScope = std::make_unique<QObject>();
    m_pollTimer(
        std::chrono::milliseconds(kPollIntervalMs), [this] { Update(); }, m_pollScope.get());
}

void WorkplacesStatusUpdater::onWorkplacesLoaded()
{
    // Once, when the reloaded company list is in place. Another member's
    // reload (the service contacts) may land first: polled then, the answer
    // would go to the list of before and be overwritten by the list itself.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&m_contacts, &ContactsModel_ref_union::mainModelReset, this, [this, connection] {
        disconnect(*connection);
        Update();
    });
}
