#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <tuple>

// The per-workplace call counts of a report, one row per workplace in the
// order given. Lives and is read in the GUI thread only.
class AnalyticsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Display name, workplace id ("others" for the calls of no known
    // workplace), answered incoming, outgoing and missed incoming calls.
    using Row = std::tuple<QString, QString, int, int, int>;

    enum Roles {
        NameRole = Qt::UserRole + 1,
        WorkplaceIdRole,
        IncomingRole,
        OutgoingRole,
        MissedRole,
    };

    explicit AnalyticsTableModel(QObject *parent);

    void setModelData(const QList<Row> &rows);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // By role; every column of a row answers alike.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
