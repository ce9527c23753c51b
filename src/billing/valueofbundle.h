#pragma once

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One line of a tariff bundle: a price, an included product or an allowance.
// Set once when the bundle is read; nothing changes it afterwards.
class ValueOfBundle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString srcName READ srcName CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString groupName READ groupName CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QString unitName READ unitName CONSTANT)
    Q_PROPERTY(bool isContainsPeriodsFee READ isContainsPeriodsFee CONSTANT)
    Q_PROPERTY(QVariantMap periodsFee READ periodsFee CONSTANT)

public:
    using ValueOfBundlePtr = QSharedPointer<ValueOfBundle>;

    static constexpr char PriceGroup[] = "price";
    static constexpr char IncludeGroup[] = "include";

    // srcName: the line's key in the server's description ("license_fee",
    // "did_number", ...); groupName: PriceGroup or IncludeGroup; value: the
    // display text of the amount or count; periodsFee: the fee up to each
    // number of months, as the server gives it.
    ValueOfBundle(const QString &srcName, const QString &name, const QString &groupName,
                  const QVariant &value, const QString &unitName, bool isContainsPeriodsFee,
                  const QVariantMap &periodsFee);

    QString srcName() const { return m_srcName; }
    QString name() const { return m_name; }
    QString groupName() const { return m_groupName; }
    QVariant value() const { return m_value; }
    QString unitName() const { return m_unitName; }
    bool isContainsPeriodsFee() const { return m_isContainsPeriodsFee; }
    QVariantMap periodsFee() const { return m_periodsFee; }

private:
    const QString m_srcName;
    const QString m_name;
    const QString m_groupName;
    const QVariant m_value;
    const QString m_unitName;
    const bool m_isContainsPeriodsFee;
    const QVariantMap m_periodsFee;
};

Q_DECLARE_METATYPE(ValueOfBundle::ValueOfBundlePtr)
