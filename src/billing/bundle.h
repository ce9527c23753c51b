#pragma once

#include "valueofbundle.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <utility>

// One tariff bundle of the operator, shared read-only once read: its own
// fields and its lines (prices, included products and allowances).
class Bundle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subTitle READ subTitle CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(bool transfer READ transfer CONSTANT)
    Q_PROPERTY(bool archive READ archive CONSTANT)
    Q_PROPERTY(qint64 changeTime READ changeTime NOTIFY changeTimeChanged)

public:
    using BundlePtr = QSharedPointer<Bundle>;
    using BundleList = QList<BundlePtr>;

    Bundle(QString name, QString title, QString subTitle, QString description, bool transfer, bool archive);

    QString name() const { return m_name; }
    QString title() const { return m_title; }
    QString subTitle() const { return m_subTitle; }
    QString description() const { return m_description; }
    bool transfer() const { return m_transfer; }
    bool archive() const { return m_archive; }
    // When a scheduled change takes effect, in seconds; 0 when none.
    qint64 changeTime() const { return m_changeTime; }

    // Files a line under its group and source name, replacing the line of the
    // same group and name: a product that shares a price's name leaves the
    // price alone.
    void addValue(const ValueOfBundle::ValueOfBundlePtr &value);
    // The line of this source name, the price first; null when there is none.
    ValueOfBundle::ValueOfBundlePtr value(const QString &srcName) const;
    ValueOfBundle::ValueOfBundlePtr value(const QString &groupName, const QString &srcName) const;
    // Every line, by group and then source name.
    QList<ValueOfBundle::ValueOfBundlePtr> values() const;

public Q_SLOTS:
    void setChangeTime(qint64 changeTime);

Q_SIGNALS:
    void changeTimeChanged(qint64 changeTime);

private:
    const QString m_name;
    const QString m_title;
    const QString m_subTitle;
    const QString m_description;
    const bool m_transfer;
    const bool m_archive;
    qint64 m_changeTime = 0;
    QMap<std::pair<QString, QString>, ValueOfBundle::ValueOfBundlePtr> m_values;
};

Q_DECLARE_METATYPE(Bundle::BundlePtr)
Q_DECLARE_METATYPE(Bundle::BundleList)
