/*
 * Declares NewNumber, a QObject that holds one offered number together with its kind and three
 * prices, and exposes each as a notifying property. Reads return copies of the private members.
 * Writes go through the public slots, which emit the matching signal only on a change. The
 * shared-pointer and list aliases are declared as metatypes, so lists of offers can be held in a
 * QVariant.
 */
#pragma once

#include "money.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// A number on offer for purchase, with its prices.
class NewNumber : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(Money licenseFee READ licenseFee WRITE setLicenseFee NOTIFY licenseFeeChanged)
    Q_PROPERTY(Money initialPayment READ initialPayment WRITE setInitialPayment NOTIFY initialPaymentChanged)
    Q_PROPERTY(Money mgp READ mgp WRITE setMgp NOTIFY mgpChanged)

public:
    using NewNumberPtr = QSharedPointer<NewNumber>;
    using NewNumberList = QList<NewNumberPtr>;

    // type: the server's kind of the number, passed on unread.
    NewNumber(const QString &number, const QString &type, const Money &licenseFee,
              const Money &initialPayment, const Money &mgp);

    QString number() const { return m_number; }
    QString type() const { return m_type; }
    Money licenseFee() const { return m_licenseFee; }
    Money initialPayment() const { return m_initialPayment; }
    Money mgp() const { return m_mgp; }

public Q_SLOTS:
    void setNumber(const QString &number);
    void setType(const QString &type);
    void setLicenseFee(const Money &licenseFee);
    void setInitialPayment(const Money &initialPayment);
    void setMgp(const Money &mgp);

Q_SIGNALS:
    // Signals pass their values by value, so each receiver holds its own copy of the text or
    // money.
    void numberChanged(QString number);
    void typeChanged(QString type);
    void licenseFeeChanged(Money licenseFee);
    void initialPaymentChanged(Money initialPayment);
    void mgpChanged(Money mgp);

private:
    // Backing storage for the five properties; outside the constructor, only the setters change
    // these members.
    QString m_number;
    QString m_type;
    Money m_licenseFee;
    Money m_initialPayment;
    Money m_mgp;
};

Q_DECLARE_METATYPE(NewNumber::NewNumberPtr)
Q_DECLARE_METATYPE(NewNumber::NewNumberList)
