#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

// The numbers a workplace may present as its caller number, in the server's
// order, with the one in use as the current row. Made, filled and read in
// its view model's thread, so it takes no lock.
class DefinedNumbersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentNumberName READ currentNumberName NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentNumberValue READ currentNumberValue WRITE setCurrentNumberValue NOTIFY
                   currentIndexChanged)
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

    // What a person reads for a number text: the two pseudo-numbers by their
    // meaning, any other number in its display form.
    static QString displayName(const QString &number);

    int currentIndex() const { return m_currentIndex; }
    QString currentNumberName() const;
    QString currentNumberValue() const;

    // An index outside the rows means no current row: -1, told like any
    // change, never a row nobody chose.
    void setCurrentIndex(int index);
    // The first row with this text; none with it means no current row.
    void setCurrentNumberValue(const QString &value);

Q_SIGNALS:
    void currentIndexChanged();
    void countChanged();

public Q_SLOTS:
    // The same texts in the same order change nothing; the current row stays
    // as it was either way.
    void setDefinedNumbers(const QStringList &definedNumbers);

private:
    bool hasCurrentRow() const { return m_currentIndex >= 0 && m_currentIndex < m_numbers.size(); }

    DefinedNumbersType m_numbers;
    int m_currentIndex = -1;
};
