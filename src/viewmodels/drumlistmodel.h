#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPair>
#include <QString>

// The choices of one picker: rows of (value, display text), and the row the
// user or the stored setting made current. Without a current row both
// current texts are empty.
class DrumListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString currentValue READ currentValue WRITE setCurrentValue NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentDisplayText READ currentDisplayText NOTIFY currentDisplayTextChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles { ValueRole = Qt::UserRole + 1, DisplayRole };
    using Row = QPair<QString, QString>;

    explicit DrumListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    // The same rows with new display texts (another language): the current
    // row stays. Rows of other values replace the list as setRows does.
    void setDisplayTexts(const QList<Row> &rows);

    int currentIndex() const { return m_currentIndex; }
    QString currentValue() const;
    QString currentDisplayText() const;

    // A value no row has leaves the current row as it is.
    void setCurrentValue(const QString &value);
    void setCurrentIndex(int index);
    Q_INVOKABLE int indexOfValue(const QString &value) const;

Q_SIGNALS:
    void currentIndexChanged();
    // Also when only the text changed (another language).
    void currentDisplayTextChanged();
    void countChanged();

private:
    QList<Row> m_rows;
    int m_currentIndex = -1;
};
