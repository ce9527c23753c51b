#pragma once

#include "abstractcontactsloader.h"

// Loads the stored contacts of one kind, of one account or of every account,
// on the database thread; the records arrive in the loader's thread, after
// the next free id of personal contacts (maxContactIdLoaded()).
class DatabaseContactsLoader : public AbstractContactsLoader
{
    Q_OBJECT

public:
    explicit DatabaseContactsLoader(Model::Contacts::Kinds kind, QObject *parent = nullptr);
    DatabaseContactsLoader(int accountId, Model::Contacts::Kinds kind, QObject *parent = nullptr);

    int accountId() const { return m_accountId; }
    Model::Contacts::Kinds kind() const { return m_kind; }

public Q_SLOTS:
    void reload() override;

private:
    const int m_accountId;
    const Model::Contacts::Kinds m_kind;
};
