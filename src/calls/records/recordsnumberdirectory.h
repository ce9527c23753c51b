#pragma once

#include "callhistorytypes.h"

#include <QHash>
#include <QString>

#include <optional>

namespace Model::Accounts {
class Base;
}
namespace Model::Contacts {
class Base;
}

// Who is who in the company's call records: the numbers of the own account
// and of the company's contacts, each with the name to show, the short
// number to show for internal calls and the registration (a
// RecordsHistoryModel::Location) the number stands for. A later entry for a
// number replaces an earlier one. Built anew for every page.
class RecordsNumberDirectory
{
public:
    struct Entry
    {
        QString name;
        QString number;
        int location = 0;
    };

    void addAccount(const Model::Accounts::Base &account);
    void addContact(const Model::Contacts::Base &contact);

    std::optional<Entry> find(const QString &number) const;

    // Names the parties of a record that the directory knows, shows the
    // internal calls' short numbers and puts the company's service number in
    // place of the company side.
    void describe(RecordsHistoryItem &item) const;

private:
    void add(const QString &number, const Entry &entry);

    QHash<QString, Entry> m_entries;
};
