#pragma once

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One tariff bundle of the operator, shared read-only once read.
class Bundle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qint64 changeTime READ changeTime NOTIFY changeTimeChanged)

public:
    using BundlePtr = QSharedPointer<Bundle>;

    Bundle(QString name, QString title, QString subTitle, QString description, bool transfer, bool archive);

    QString name() const { return m_name; }
    QString title() const { return m_title; }
    QString subTitle() const { return m_subTitle; }
    QString description() const { return m_description; }
    bool transfer() const { return m_transfer; }
    bool archive() const { return m_archive; }
    // When a scheduled change takes effect, in seconds; 0 when none.
    qint64 changeTime() const { return m_changeTime; }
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
};

Q_DECLARE_METATYPE(Bundle::BundlePtr)
