#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// The choices of one picker: rows of (value, display text), and the row the
// user or the stored setting made current. A current row that is not one of
// the rows (none chosen, or the rows were replaced by fewer) gives empty
// current texts.
class DrumListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentValue READ currentValue WRITE setCurrentValue NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentDisplayText READ currentDisplayText NOTIFY currentDisplayTextChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles { DisplayRole = Qt::DisplayRole, ValueRole = Qt::UserRole + 1 };
    // (value, display text)
    using Row = std::pair<QString, QString>;
    using ModelData = QList<Row>;

    explicit DrumListModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The same rows with new display texts (another language): the current
    // row stays. Rows of other values replace the list as setModelData does.
    void setDisplayTexts(const ModelData &rows);

    int currentIndex() const { return m_currentIndex; }
    QString currentValue() const;
    QString currentDisplayText() const;

    // Another row becomes current; an index outside the rows leaves none
    // current (-1). Either change is told.
    void setCurrentIndex(int index);
    // The first row with the value becomes current; a value no row has
    // changes nothing.
    void setCurrentValue(const QString &value);
    Q_INVOKABLE int indexOfValue(const QString &value) const;
    QSet<QString> valueSet() const;

Q_SIGNALS:
    void currentIndexChanged();
    // Also when only the text changed (another language).
    void currentDisplayTextChanged();
    void countChanged();

public Q_SLOTS:
    // Replaces the rows; the current row stays the row number it was.
    void setModelData(const DrumListModel::ModelData &modelData);

private:
    bool hasCurrentRow() const { return m_currentIndex >= 0 && m_currentIndex < m_rows.size(); }

    ModelData m_rows;
    int m_currentIndex = -1;
};
