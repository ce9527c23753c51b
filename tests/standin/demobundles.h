#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The demo company's tariff: the bundles on offer with their display names,
// its current bundle and a change to another one planned from the next
// period, its charges and what remains of its options.
class DemoBundles
{
public:
    explicit DemoBundles(const QJsonObject &data);

    // Answer plans of the methods.
    QJsonObject available(bool forCustomer) const;
    QJsonObject customerBundle() const;
    QJsonObject change(const QJsonObject &params);
    QJsonObject restore();
    QJsonObject charges() const;
    QJsonObject optionsRemains() const;

private:
    QJsonObject bundle(const QString &name) const;

    QJsonObject m_digest;
    QJsonArray m_bundles;
    QString m_current;
    QString m_next; // empty: no change planned
    double m_changeTimestamp;
    QJsonObject m_charges;
    QJsonObject m_optionsRemains;
};
