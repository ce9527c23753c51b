#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>

// The calls screen's search over the cloud call history: a row passes when
// one of its numbers contains the search text, or is a number of someone
// whose name contains it.
class CallsHistoryProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CallsHistoryProxyModel(QObject *parent = nullptr);

    const QString &text() const { return m_text; }

public Q_SLOTS:
    // Trimmed; a text without letters is taken as a number: its digits alone.
    void setText(QString text);
    // Looks the numbers of the search text's name up again.
    void updateContacts();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_text;
    QStringList m_foundNumbers;
    // The context of the pending name lookup; a newer lookup drops its answer.
    QPointer<QObject> m_lookup;
};
