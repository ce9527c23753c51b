#pragma once

#include "avatarrequests.h"
#include "contactbase.h"
#include "pauseseam.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class ContactsModel_ref_union;
class RequestContext;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
class ReplyBase;
} // namespace JsonRpcApi::v2

// Fetches the avatars of colleagues' workplaces lazily: a contact is asked
// for when a screen shows it. A contact with a picture is checked by its
// fingerprint first, and its picture fetched only when that differs.
//
// Thread contract: lives on the worker thread with the web API client; the
// contact list lives in the GUI thread and is read and changed through its
// thread-safe interface. Stored changes go to the database thread.
class WorkplacesAvatarsUpdater : public QObject
{
    Q_OBJECT

public:
    using IndexList_t = JsonRpcApi::v2::WorkplaceIdList_t;

    WorkplacesAvatarsUpdater(QObject *parent, ContactsModel_ref_union &contacts,
                             JsonRpcApi::v2::JsonRpcApi &api);

    void getAvatarList(const IndexList_t &ids);
    void getAvatarHashList(const IndexList_t &ids);
    // Every workplace of the list, fetched or checked.
    void updateAll();

    // The listed workplace of the id; null when none.
    Model::Contacts::ContactConstPtr_t getContactByWorkplaceId(qint64 id) const;
    // Picture and fingerprint onto a copy of the workplace, listed and stored.
    void addContactIcon(const Model::Contacts::ContactConstPtr_t &contact, const QByteArray &icon,
                        const QByteArray &iconHash);
    // The server has no picture for the workplace: none is kept here either.
    void removeContactIcon(const Model::Contacts::ContactConstPtr_t &contact);
    // The server's answer is in place: the workplace needs no refresh.
    void updateAvatarStatus(const Model::Contacts::ContactConstPtr_t &contact);

    // The pause that gathers the contacts asked for; empty: the product's timer.
    void setGatherTimer(Platform::PauseSeam timer) { m_gatherTimer = std::move(timer); }

Q_SIGNALS:
    // Abandons every request in flight.
    void resetLoading();

public Q_SLOTS:
    // Immediate: asked at once for this one contact; otherwise gathered with
    // the others asked within a second of the latest.
    void updateForIdentity(const Model::Contacts::Identity &contactIdentity, bool immediate = false);
    void onWorkplacesLoaded();

private:
    // A context for one request's connections, gone with its answer, with
    // the network's absence or with resetLoading().
    RequestContext *newRequestContext(JsonRpcApi::v2::ReplyBase *reply);
    void flushQueues();
    void disable(const char *where);
    // Answered ids keep what they got; requested ids the answer left out have
    // no avatar on the server.
    void settleRequested(const IndexList_t &requested, const QSet<qint64> &answered);

    ContactsModel_ref_union &m_contacts;
    JsonRpcApi::v2::JsonRpcApi &m_api;
    Platform::PauseSeam m_gatherTimer;
    // Owns the running gathering pause: replaced by each ask, which cancels
    // the pause before it. Not a child, whose count tells the requests in flight.
    std::unique_ptr<QObject> m_gathering;
    IndexList_t m_fetchQueue;
    IndexList_t m_checkQueue;
    QString m_backend;
    bool m_enabled = true;
};
