#pragma once

#include "currentnumberlistmodel.h"

#include <QStringList>

// The numbers a workplace may present as its caller number, in the server's
// order, with the one in use as the current row.
class DefinedNumbersModel : public CurrentNumberListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles {
        DefinedNumberNameRole = Qt::UserRole + 1,
        DefinedNumberValueRole,
    };
    using DefinedNumbersType = QStringList;

    explicit DefinedNumbersModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first row with this text; none with it means no current row.
    void setCurrentNumberValue(const QString &value) override;

Q_SIGNALS:
    void countChanged();

public Q_SLOTS:
    // The same texts in the same order change nothing; the current row stays
    // as it was either way.
    void setDefinedNumbers(const QStringList &definedNumbers);

protected:
    QString numberAt(int row) const override { return m_numbers.at(row); }

private:
    DefinedNumbersType m_numbers;
};
