#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVariantMap>

class AccountsModel;
class EventHandler;
class SimpleEventData;

// The usage-event funnel: offers each notification to the category handlers
// and emits every event that becomes ready, with the current account's
// personal account added.
//
// Thread contract: built, fed and emitting on the worker thread; receivers
// elsewhere get eventReady queued.
class EventConstructor : public QObject
{
    Q_OBJECT

public:
    // Builds the category handlers, each of which sees every notification.
    EventConstructor(QObject *parent, AccountsModel &accounts);
    ~EventConstructor() override;

    // Handlers are asked in the order they were added, after the built ones.
    void addHandler(QSharedPointer<EventHandler> handler);
    void handle(const SimpleEventData &data);

Q_SIGNALS:
    void eventReady(QString category, QString action, QString label = QString(), QVariant value = QVariant(),
                    QVariantMap customValues = QVariantMap());

private:
    QList<QSharedPointer<EventHandler>> m_handlers;
    AccountsModel &m_accounts;
};
