/*
 * Keeps the avatars of listed workplace contacts in step with the server through two requests: a
 * fingerprint check for contacts that already show a picture, and a full fetch for the rest and
 * for any whose fingerprint changed. Asks for single contacts are queued and sent together once
 * the one-second gathering pause ends. Each answer is turned into an updated clone of the contact,
 * which goes to the contact list and, when its picture changes, to the database thread. A
 * requestNotAvailable reply switches the updater off until the back end changes; resetLoading
 * abandons every answer still awaited.
 */
#include "workplacesavatarsupdater.h"

#include "contacts/requestcontext.h"
#include "contactslog.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "databasethreadservice.h"
#include "dbc_contacteditor.h"
#include "jsonrpcapi.h"
#include "send.h"

#include <QSet>

#include <utility>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::Kinds;

namespace {
// Length of the gathering pause, measured from the latest queued ask.
constexpr std::chrono::milliseconds kGather {1000};

bool isWorkplace(const ContactConstPtr_t &contact)
{
    return contact && contact->kind() == Kinds::Workplace;
}

qint64 workplaceId(const ContactConstPtr_t &contact)
{
    return contact->id().toLongLong();
}
} // namespace

WorkplacesAvatarsUpdater::WorkplacesAvatarsUpdater(QObject *parent, ContactsModel_ref_union &contacts,
                                                   ::JsonRpcApi::v2::JsonRpcApi &api)
    : QObject(parent)
    , m_contacts(contacts)
    , m_api(api)
    , m_backend(api.backendApi())
{
    // Another back end may offer the avatar methods this one lacked.
    connect(&api, &::JsonRpcApi::v2::JsonRpcApi::backendApiChanged, this, [this](const QString &backend) {
        // Switching the back end undoes any earlier disable(), so the next display or load asks
        // again.
        m_backend = backend;
        m_enabled = true;
    });
}

RequestContext *WorkplacesAvatarsUpdater::newRequestContext(::JsonRpcApi::v2::ReplyBase *reply)
{
    auto *context = new RequestContext(this);
    // Ending the context on resetLoading also removes the reply connections made with it as their
    // context, so a late answer after a reset changes nothing.
    connect(this, &WorkplacesAvatarsUpdater::resetLoading, context, &RequestContext::end);
    // Like a failed answer: nothing changes and the next display asks again;
    // the context goes with the request instead of waiting for a reset.
    context->watchUnanswered(reply, [](RequestContext::Unanswered why) {
        qCDebug(lcContacts).noquote() << "WorkplacesAvatarsUpdater: avatar request unanswered"
                                      << (why == RequestContext::Unanswered::NoNetwork ? "(no network)" : "");
    });
    return context;
}

void WorkplacesAvatarsUpdater::updateForIdentity(const Model::Contacts::Identity &contactIdentity,
                                                 bool immediate)
{
    // Off after a requestNotAvailable reply: displays ask nothing until backendApiChanged turns
    // the updater back on.
    if (!m_enabled)
        return;
    const ContactConstPtr_t contact = m_contacts.contactByIdentity(contactIdentity);
    if (!contact) {
        qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "contact not found for identity"
                                        << Model::Contacts::identityToText(contactIdentity);
        return;
    }
    const qint64 id = workplaceId(contact);
    // Only the picture decides: one already shown is checked before it is
    // fetched again.
    const bool check = !contact->icon().isEmpty();
    // An immediate ask skips the queues and the pause and sends a request holding just this id.
    if (immediate) {
        if (check)
            getAvatarHashList({id});
        else
            getAvatarList({id});
        return;
    }
    (check ? m_checkQueue : m_fetchQueue).append(id);
    // Replacing the owner destroys the previous pause, so the queues are flushed kGather after the
    // latest ask rather than the first one.
    m_gathering = std::make_unique<QObject>();
    Platform::startPause(m_gatherTimer, kGather, Qt::CoarseTimer, m_gathering.get(), this,
                         [this] { flushQueues(); });
}

void WorkplacesAvatarsUpdater::flushQueues()
{
    // std::exchange empties each queue before its request goes out, so asks made while the answer
    // is awaited start a new batch.
    if (!m_fetchQueue.isEmpty())
        getAvatarList(std::exchange(m_fetchQueue, {}));
    if (!m_checkQueue.isEmpty())
        getAvatarHashList(std::exchange(m_checkQueue, {}));
}

void WorkplacesAvatarsUpdater::updateAll()
{
    IndexList_t fetch;
    IndexList_t check;
    for (const ContactsModel_ref *member : m_contacts.contactsModels()) {
        for (const ContactPtr_t &contact : member->contacts()) {
            if (!isWorkplace(contact))
                continue;
            // Unlike updateForIdentity, which looks at the picture alone, this needs both picture
            // and fingerprint before a workplace is checked; a picture without a fingerprint is
            // fetched again.
            const bool known = !contact->icon().isEmpty() && !contact->iconHash().isEmpty();
            (known ? check : fetch).append(workplaceId(contact));
        }
    }
    if (!fetch.isEmpty())
        getAvatarList(fetch);
    if (!check.isEmpty())
        getAvatarHashList(check);
}

void WorkplacesAvatarsUpdater::onWorkplacesLoaded()
{
    if (!m_enabled)
        return;
    auto *context = new RequestContext(this);
    connect(this, &WorkplacesAvatarsUpdater::resetLoading, context, &RequestContext::end);
    // The context is this waiting connection itself: a resetLoading before the list is reset ends
    // it, and then no updateAll follows.
    connect(&m_contacts, &QAbstractItemModel::modelReset, context, [this, context] {
        // Once: cut at once, not only when the deferred deletion runs.
        QObject::disconnect(&m_contacts, nullptr, context, nullptr);
        context->end();
        updateAll();
    });
}

void WorkplacesAvatarsUpdater::disable(const char *where)
{
    qCInfo(lcContacts).noquote() << where << "disabling avatar suppot to avoid repeated requests";
    // Only updateForIdentity and onWorkplacesLoaded look at this flag; requests already sent still
    // take their answers.
    m_enabled = false;
}

void WorkplacesAvatarsUpdater::settleRequested(const IndexList_t &requested, const QSet<qint64> &answered)
{
    // Every requested id is settled exactly once, by the answered/unanswered split; an id whose
    // contact is no longer listed gives a null contact, which both helpers ignore.
    for (const qint64 id : requested) {
        const ContactConstPtr_t contact = getContactByWorkplaceId(id);
        if (answered.contains(id))
            updateAvatarStatus(contact);
        else
            removeContactIcon(contact);
    }
}

void WorkplacesAvatarsUpdater::getAvatarList(const IndexList_t &ids)
{
    using namespace JsonRpcApi::v2;
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "id count:" << ids.size();
    // The QPointer becomes null if the reply object is destroyed, so later code never touches a
    // dangling reply.
    const QPointer<GetAvatarListReply> reply = send<GetAvatarList>(&m_api, ids);
    RequestContext *context = newRequestContext(reply);
    // The ids are captured by value because the answer only lists the ids that have an avatar, and
    // the rest must still be settled.
    connect(reply, &GetAvatarListReply::finished, context, [this, context, ids](const AvatarList_t &avatars) {
        context->end();
        qCDebug(lcContacts).noquote()
            << "WorkplacesAvatarsUpdater: GetAvatarList::Reply::finished list size:" << avatars.size()
            << "contactIds size:" << ids.size();
        QSet<qint64> answered;
        // Each element gives an id and a pair of picture bytes and fingerprint, stored on the
        // contact in that order.
        for (const auto &[id, avatar] : avatars) {
            addContactIcon(getContactByWorkplaceId(id), avatar.first, avatar.second);
            answered.insert(id);
        }
        // Ids that were answered keep the avatar just stored; ids the answer left out lose their
        // picture through removeContactIcon.
        settleRequested(ids, answered);
    });
    // A failed answer changes nothing: the next display asks again.
    connect(reply, &ReplyBase::error, context, &RequestContext::end);
    connect(reply, &ReplyBase::requestNotAvailable, context, [this, context] {
        disable("WorkplacesAvatarsUpdater::getAvatarList:");
        context->end();
    });
}

void WorkplacesAvatarsUpdater::getAvatarHashList(const IndexList_t &ids)
{
    using namespace JsonRpcApi::v2;
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "id count:" << ids.size();
    const QPointer<GetAvatarHashListReply> reply = send<GetAvatarHashList>(&m_api, ids);
    RequestContext *context = newRequestContext(reply);
    connect(reply, &GetAvatarHashListReply::finished, context,
            [this, context, ids](const AvatarHashList_t &hashes) {
                context->end();
                qCDebug(lcContacts).noquote()
                    << "WorkplacesAvatarsUpdater: GetAvatarHashList::Reply::finished list size:"
                    << hashes.size() << "contactIds size:" << ids.size();
                IndexList_t changed;
                QSet<qint64> answered;
                for (const auto &[id, hash] : hashes) {
                    const ContactConstPtr_t contact = getContactByWorkplaceId(id);
                    // Example: for ids {1,2,3}, hashes come back for 1 and 3, and only 3 differs
                    // from what is stored. Contact 2 loses its picture, 1 and 3 have their refresh
                    // flag cleared, and then 3 alone is fetched.
                    if (contact && contact->iconHash() != hash)
                        changed.append(id);
                    answered.insert(id);
                }
                // Settling happens before the follow-up fetch, so a changed contact keeps its old
                // picture until the new one arrives.
                settleRequested(ids, answered);
                if (!changed.isEmpty())
                    getAvatarList(changed);
            });
    connect(reply, &ReplyBase::error, context, &RequestContext::end);
    connect(reply, &ReplyBase::requestNotAvailable, context, [this, context] {
        disable("WorkplacesAvatarsUpdater::getAvatarHashList:");
        context->end();
    });
}

ContactConstPtr_t WorkplacesAvatarsUpdater::getContactByWorkplaceId(qint64 id) const
{
    // Rebuilds the list identity from the workplace kind and the id in decimal, so id 42 is looked
    // up as the text "42".
    return m_contacts.contactByIdentity({quint8(Kinds::Workplace), QString::number(id)});
}

namespace {
// A listed record changes only as a whole, in the list's thread.
QSharedPointer<Model::Contacts::Workplace> workplaceClone(const ContactConstPtr_t &contact,
                                                          QThread *listThread)
{
    QSharedPointer<Model::Contacts::Base> clone(contact->clone());
    // objectCast answers null for a contact that is not a workplace, and both icon helpers log and
    // stop in that case.
    auto workplace = clone.objectCast<Model::Contacts::Workplace>();
    if (workplace)
        workplace->moveToThread(listThread);
    return workplace;
}
} // namespace

void WorkplacesAvatarsUpdater::addContactIcon(const ContactConstPtr_t &contact, const QByteArray &icon,
                                              const QByteArray &iconHash)
{
    if (!contact)
        return;
    // Changes are made on a clone given to the list's thread, never on the listed record the
    // pointer refers to.
    const auto workplace = workplaceClone(contact, m_contacts.thread());
    if (!workplace) {
        qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "Update contact icon failed. Invalid contact";
        return;
    }
    workplace->setIcon(icon);
    workplace->setIconHash(iconHash);
    // Clearing the flag marks the contact as up to date, so updateAvatarStatus later finds nothing
    // to do for it.
    workplace->setNeedAvatarUpdate(false);
    // The list is updated first, then the same workplace object is passed to the database command
    // to be stored.
    m_contacts.updateContact(workplace);
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactEditor(workplace));
}

void WorkplacesAvatarsUpdater::removeContactIcon(const ContactConstPtr_t &contact)
{
    if (!contact)
        return;
    const auto workplace = workplaceClone(contact, m_contacts.thread());
    if (!workplace) {
        qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "Remove contact icon failed. Invalid contact";
        return;
    }
    // A contact that already has no picture, no fingerprint and no pending refresh is left alone,
    // which saves a list update and a database write.
    if (contact->icon().isEmpty() && contact->iconHash().isEmpty() && !workplace->needAvatarUpdate())
        return;
    workplace->setIcon({});
    workplace->setIconHash({});
    workplace->setNeedAvatarUpdate(false);
    m_contacts.updateContact(workplace);
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactEditor(workplace));
}

void WorkplacesAvatarsUpdater::updateAvatarStatus(const ContactConstPtr_t &contact)
{
    if (!isWorkplace(contact))
        return;
    const auto workplace = workplaceClone(contact, m_contacts.thread());
    // Only the in-memory flag changes here, so nothing is sent to the database.
    if (!workplace || !workplace->needAvatarUpdate())
        return;
    // Only the flag: what the server answered is already stored.
    workplace->setNeedAvatarUpdate(false);
    m_contacts.updateContact(workplace);
}
