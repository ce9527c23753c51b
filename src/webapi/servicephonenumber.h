#pragma once

#include "money.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One of the customer's service numbers, as the number lists report it.
class ServicePhoneNumber : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(Money cost READ cost WRITE setCost NOTIFY costChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QDateTime deleteTime READ deleteTime WRITE setDeleteTime NOTIFY deleteTimeChanged)

public:
    // Unknown: a state the server names that this client does not know; it
    // is never shown as a working number.
    enum Status { Adding = 0, Active = 1, Reserved = 2, Blocked = 3, Deleted = 4, Unknown = 5 };
    Q_ENUM(Status)

    using ServicePhoneNumberPtr = QSharedPointer<ServicePhoneNumber>;
    using ServicePhoneNumberList = QList<ServicePhoneNumberPtr>;

    // deleteTime: local time from which a Deleted number goes.
    ServicePhoneNumber(const QString &number, const Money &cost, Status status, const QString &description,
                       const QDateTime &deleteTime);

    QString number() const { return m_number; }
    Money cost() const { return m_cost; }
    QString description() const { return m_description; }
    Status status() const { return m_status; }
    QDateTime deleteTime() const { return m_deleteTime; }

public Q_SLOTS:
    void setNumber(const QString &number);
    void setCost(const Money &cost);
    void setDescription(const QString &description);
    void setStatus(Status status);
    void setDeleteTime(const QDateTime &deleteTime);

Q_SIGNALS:
    void numberChanged(QString number);
    void costChanged(Money cost);
    void descriptionChanged(QString description);
    void statusChanged(ServicePhoneNumber::Status status);
    void deleteTimeChanged(QDateTime deleteTime);

private:
    QString m_number;
    Money m_cost;
    QString m_description;
    Status m_status;
    QDateTime m_deleteTime;
};

Q_DECLARE_METATYPE(ServicePhoneNumber::ServicePhoneNumberPtr)
Q_DECLARE_METATYPE(ServicePhoneNumber::ServicePhoneNumberList)
