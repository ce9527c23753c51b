/*
 * Holds a QStringList of texts behind the read-write lock that the base class gives out through
 * locker(). Reads hold the read lock for the whole lookup. Each edit hands a lambda to
 * applyInModelThread. That lambda checks its arguments against the rows present at that moment,
 * changes the container only inside a write-lock block, and calls the begin/end pair or
 * dataChanged outside that block. setData and append reach the container only through setText and
 * insertAt, so they share the same path.
 */
#pragma once

#include "safethreadabstractlistmodel.h"
#include "threadedmodeltesting.h"

#include <QReadLocker>
#include <QStringList>
#include <QWriteLocker>

// A list of texts that follows the threaded-model rule: any thread may ask for
// a change, the change runs in the model's thread, the container changes under
// the write lock and every notification is emitted with no lock held. A row
// answers "<role name>:<text>" for each of its roles and the text for Qt's
// display role.
class TestListModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    // With the default roles, data(index, Qt::UserRole + 1) on a row holding "a" answers "name:a".
    explicit TestListModel(const QHash<int, QByteArray> &roles = {{Qt::UserRole + 1, "name"}},
                           QObject *parent = nullptr)
        : SafeThreadAbstractListModel(parent)
        , m_roleNames(roles)
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        QReadLocker lock(locker());
        // The list is flat: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        QReadLocker lock(locker());
        // The range check and at() share one read lock, so no edit can shrink m_items between
        // them.
        if (index.row() < 0 || index.row() >= m_items.size())
            return QVariant();
        const QString &text = m_items.at(index.row());
        // The display role answers even when m_roleNames lacks it; any other role missing from
        // m_roleNames gives an invalid QVariant.
        if (role == Qt::DisplayRole)
            return text;
        if (!m_roleNames.contains(role))
            return QVariant();
        return QString(QString::fromLatin1(m_roleNames.value(role)) + QLatin1Char(':') + text);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QReadLocker lock(locker());
        return m_roleNames;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        // Other roles or an invalid index return false and change nothing; accepted values go
        // through setText.
        if ((role != Qt::EditRole && role != Qt::DisplayRole)
            || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return false;
        setText(index.row(), value.toString());
        return true;
    }

    QStringList items() const
    {
        QReadLocker lock(locker());
        // A copy taken under the read lock, so later edits don't change what the caller holds.
        return m_items;
    }

    void insertAt(int row, const QStringList &texts)
    {
        applyInModelThread([this, row, texts] {
            // The check runs when the lambda runs, against the rows present then. A row equal to
            // rowCount() appends. An empty list is dropped before beginInsertRows could get a last
            // row below the first.
            if (texts.isEmpty() || row < 0 || row > rowCount())
                return;
            // Row 2 with three texts announces rows 2 to 4.
            beginInsertRows(QModelIndex(), row, row + int(texts.size()) - 1);
            {
                // The write lock covers only the container change, so slots on the begin and end
                // signals can take the read lock.
                QWriteLocker lock(locker());
                for (qsizetype i = 0; i < texts.size(); ++i)
                    m_items.insert(row + i, texts.at(i));
            }
            endInsertRows();
        });
    }

    // rowCount() is read here, in the caller's thread, not when the insertion runs.
    void append(const QStringList &texts) { insertAt(rowCount(), texts); }

    void removeAt(int row, int count = 1)
    {
        applyInModelThread([this, row, count] {
            // With 5 rows, row 3 and count 2 removes rows 3 and 4; count 3 would reach row 6 and
            // is ignored.
            if (count < 1 || row < 0 || row + count > rowCount())
                return;
            beginRemoveRows(QModelIndex(), row, row + count - 1);
            {
                QWriteLocker lock(locker());
                m_items.remove(row, count);
            }
            endRemoveRows();
        });
    }

    void setText(int row, const QString &text)
    {
        applyInModelThread([this, row, text] {
            {
                QWriteLocker lock(locker());
                // An out-of-range row leaves the lambda before any signal is emitted.
                if (row < 0 || row >= m_items.size())
                    return;
                m_items[row] = text;
            }
            const QModelIndex changed = index(row, 0);
            emit dataChanged(changed, changed);
        });
    }

    void moveRow(int from, int to)
    {
        applyInModelThread([this, from, to] {
            // beginMoveRows refuses out-of-range rows and moves that change nothing, such as to
            // equal to from or from + 1.
            if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to))
                return;
            {
                QWriteLocker lock(locker());
                // Qt counts to before the move, while QList::move counts it after: from 1 to 4
                // ends at index 3, and from 3 to 0 ends at index 0.
                m_items.move(from, to > from ? to - 1 : to);
            }
            endMoveRows();
        });
    }

    void resetTo(const QStringList &texts)
    {
        applyInModelThread([this, texts] {
            beginResetModel();
            {
                QWriteLocker lock(locker());
                m_items = texts;
            }
            endResetModel();
        });
    }

private:
    QHash<int, QByteArray> m_roleNames;
    QStringList m_items;
};
