#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>
#include <QString>

// The masks on the blacklist of one of the customer's numbers, each with a
// choice for removal and a mark while its removal is under way. Made, filled
// and read in its view model's thread, so it takes no lock.
class BlacklistNumbersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY hasSelectedChanged)

public:
    struct BlacklistNumber
    {
        QString mask;
        bool selected = false;
        bool deleting = false;
    };
    using BlacklistNumberPtr = QSharedPointer<BlacklistNumber>;

    enum Roles {
        MaskRole = Qt::UserRole + 1,
        SelectedRole,
        DeletingRole,
    };

    explicit BlacklistNumbersModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasSelected() const { return m_hasSelected; }

    // New rows, none chosen, none being removed.
    void setBlacklist(const QList<QString> &masks);
    // Each of these acts on the first row of the mask; an unknown mask logs a
    // warning and changes nothing.
    void select(const QString &mask);
    void deleting(const QString &mask);
    void remove(const QString &mask);
    void remove(const QList<QString> &masks);
    QList<QString> getSelected() const;
    BlacklistNumberPtr getBlacklistedNumber(const QString &mask) const;
    void setHasSelected(bool hasSelected);
    void checkHasSelected();

Q_SIGNALS:
    void currentIndexChanged();
    void hasSelectedChanged(bool hasSelected);

private:
    int rowOf(const BlacklistNumberPtr &record) const { return int(m_numbers.indexOf(record)); }
    void changed(const BlacklistNumberPtr &record, int role);

    QList<BlacklistNumberPtr> m_numbers;
    bool m_hasSelected = false;
};
