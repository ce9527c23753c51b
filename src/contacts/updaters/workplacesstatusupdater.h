#pragma once

#include "contactidentity.h"
#include "pauseseam.h"

#include <QMap>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <memory>

class AccountsModel;
class ContactsModel_ref_union;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

// Follows the workplaces the server is still creating: shows their progress
// on the contacts, asks for a reload of the list when one is complete and
// for fresh account information when the user's own workplace edit is done.
//
// Thread contract: lives on the worker thread with the web API client; the
// contact list and the accounts list live in the GUI thread and are changed
// through their thread-safe interfaces.
class WorkplacesStatusUpdater : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 5000;

    WorkplacesStatusUpdater(QObject *parent, ContactsModel_ref_union &contacts,
                            JsonRpcApi::v2::JsonRpcApi &api, AccountsModel &accounts);

    // The pause before the next poll while a creation is under way, one per
    // answer that leaves one pending; empty: the product's timer.
    void setPollTimer(Platform::PauseSeam timer) { m_pollTimer = std::move(timer); }

Q_SIGNALS:
    void needReloadContacts();
    void needAccountInfoUpdate();

public Q_SLOTS:
    // True when a request was sent.
    bool Update();
    // Polls once the reloaded company list is shown.
    void onWorkplacesLoaded();

private:
    void schedulePoll();
    void onStatuses(const QList<QVariant> &statuses,
                    const QMap<QString, Model::Contacts::Identity> &identityByToken);

    ContactsModel_ref_union &m_contacts;
    JsonRpcApi::v2::JsonRpcApi &m_api;
    AccountsModel &m_accounts;
    // Once started it ticks for the updater's lifetime; with no token left
    // a tick sends nothing.
    QTimer m_timer;
    Platform::PauseSeam m_pollTimer;
    // Owns the poll a seam waits for: the next one replaces it.
    std::unique_ptr<QObject> m_pollScope;
};
