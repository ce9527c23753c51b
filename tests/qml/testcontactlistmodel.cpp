/*
 * Provides a QStandardItemModel for QML tests that exposes nine fixed role names and turns each
 * appended map into one row item, filling every role from the map key of the same name.
 */
#include "testcontactlistmodel.h"

#include <QStringList>

TestContactListModel::TestContactListModel(QObject *parent)
    : QStandardItemModel(parent)
{
    // Roles are numbered in order from Qt::UserRole + 1, so contact_identity is UserRole+1 and
    // is_mine is UserRole+9.
    int role = Qt::UserRole + 1;
    for (const char *name :
         {"contact_identity", "contact_name", "contact_position", "contact_number", "contact_list_numbers",
          "online_state", "percent_of_creation", "kind", "is_mine"})
        m_roles.insert(role++, QByteArray(name));
}

QHash<int, QByteArray> TestContactListModel::roleNames() const
{
    return m_roles;
}

void TestContactListModel::append(const QVariantMap &row)
{
    auto *item = new QStandardItem;
    for (auto it = m_roles.cbegin(); it != m_roles.cend(); ++it) {
        QVariant value = row.value(QString::fromLatin1(it.value()));
        // A missing or invalid value gets a typed default (0, false or an empty string), while
        // contact_list_numbers is always converted to a string list.
        if (it.value() == "contact_list_numbers")
            value = value.toStringList();
        else if (!value.isValid())
            value = (it.value() == "kind" || it.value() == "percent_of_creation") ? QVariant(0)
                : it.value() == "is_mine"                                         ? QVariant(false)
                                                                                  : QVariant(QString());
        item->setData(value, it.key());
    }
    appendRow(item);
}
