#pragma once

#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QIdentityProxyModel>
#include <QPointer>

class MissedCallsModel;
namespace Model::Accounts {
class Base;
}

namespace ViewModel {

// The calls tab: the grouped local call history and its missed calls, the
// count of missed calls not yet seen for the tab's badge, marking the
// history seen when the tab is chosen, and calling a party back.
//
// Thread contract: lives in the GUI thread, with the history models it shows
// (the facade's, moved there); every request is an action answering queued,
// with this view model as context.
class History : public Base
{
    Q_OBJECT
    Q_PROPERTY(QObject *eventsModel READ eventsModel CONSTANT)
    Q_PROPERTY(QObject *missedModel READ missedModel CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool callsAvailable READ callsAvailable NOTIFY callsAvailableChanged)

public:
    explicit History(QObject *parent = nullptr);
    ~History() override;

    QObject *eventsModel() const;
    QObject *missedModel() const;
    bool busy() const { return m_busy; }
    bool callsAvailable() const { return m_callsAvailable; }
    // The unseen missed calls counted for the badge; -1 before the history came.
    int missedUnreadCount() const;

    // Whether the number is the account's own (SIP login, extension or the
    // client number's subscriber digits): calling it is refused.
    static bool isOwnNumber(const Model::Accounts::Base &account, const QString &number);

Q_SIGNALS:
    void busyChanged(bool busy);
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void activationError(const QString &title, const QString &text, int type = 0);
    void sendMissedUnreadCallsCountChanged(int count);
    void setDtmfs(const QString &dtmf);
    void callsAvailableChanged(bool available);

public Q_SLOTS:
    // Each request carries its own number: two quick calls dial two numbers.
    void callToNumber(const QString &number, const QVariant &details = QVariant());
    void callToSupport(const QString &supportNumber);
    void onCallsHistoryTabSelectedInMainView();
    void copyToClipboard(const QString &text);
    void createContact(const QString &text);
    // Deletes the row of the grouped history holding the call with this id,
    // with all of its calls.
    void deleteCalls(qint64 eventId);

private:
    void setBusy(bool busy);
    void setCallsAvailable(bool available);
    void onFlatHistory(QAbstractItemModel *model);
    void onGroupedHistory(QAbstractItemModel *model);
    void sendMissedUnreadCount();
    void placeCall(const Model::Accounts::Base &account, const QString &number, const QVariant &details);

    QIdentityProxyModel *m_eventsModel;
    MissedCallsModel *m_missedModel;
    QPointer<QAbstractItemModel> m_missedUnreadModel;
    bool m_busy = false;
    bool m_callsAvailable = false;
};

} // namespace ViewModel
