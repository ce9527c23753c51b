#pragma once

#include <QStandardItemModel>
#include <QVariantMap>

// A contact list of the test's own for the pages' tests: the roles of the
// company list, rows appended from QML.
class TestContactListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit TestContactListModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    // row: role name to value; "contact_list_numbers" a list of texts.
    Q_INVOKABLE void append(const QVariantMap &row);

private:
    QHash<int, QByteArray> m_roles;
};
