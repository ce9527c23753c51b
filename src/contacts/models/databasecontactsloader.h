#pragma once

#include "abstractcontactsloader.h"

// Loads every stored contact of one kind on the database thread; the records
// arrive in the loader's thread.
class DatabaseContactsLoader : public AbstractContactsLoader
{
    Q_OBJECT

public:
    explicit DatabaseContactsLoader(Model::Contacts::Kinds kind, QObject *parent = nullptr);

    Model::Contacts::Kinds kind() const { return m_kind; }

public Q_SLOTS:
    void reload() override;

private:
    const Model::Contacts::Kinds m_kind;
};
