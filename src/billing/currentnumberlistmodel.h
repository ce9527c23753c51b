#pragma once

#include <QAbstractListModel>
#include <QString>

// A list of numbers with the one the user picked as the current row, and
// the names people read for numbers. Made, filled and read in its view
// model's thread, so it takes no lock.
class CurrentNumberListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentNumberName READ currentNumberName NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentNumberValue READ currentNumberValue WRITE setCurrentNumberValue NOTIFY
                   currentIndexChanged)

public:
    explicit CurrentNumberListModel(QObject *parent = nullptr);

    // What a person reads for a number text: the two pseudo-numbers by their
    // meaning, any other number in its display form.
    static QString displayName(const QString &number);

    int currentIndex() const { return m_currentIndex; }
    QString currentNumberName() const;
    QString currentNumberValue() const;

    // An index outside the rows is logged and, when there are rows, falls
    // back to the first one without a change signal; an empty list keeps
    // its current row.
    void setCurrentIndex(int index);
    virtual void setCurrentNumberValue(const QString &value) = 0;

Q_SIGNALS:
    void currentIndexChanged();

protected:
    // The number text of a row that exists.
    virtual QString numberAt(int row) const = 0;
    // No row is current any more, told when it was one.
    void clearCurrentRow();

private:
    bool hasCurrentRow() const { return m_currentIndex >= 0 && m_currentIndex < rowCount(); }

    int m_currentIndex = -1;
};
