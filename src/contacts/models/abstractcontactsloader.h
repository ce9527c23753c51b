#pragma once

#include "contactbase.h"

#include <QObject>

// A source of contact records for a ContactsModel_ref: reload() starts a load
// and reloaded() delivers the whole list, in the loader's thread.
class AbstractContactsLoader : public QObject
{
    Q_OBJECT

public:
    explicit AbstractContactsLoader(QObject *parent = nullptr)
        : QObject(parent)
    { }

public Q_SLOTS:
    virtual void reload() = 0;
    // Back to the first state; a loader that keeps nothing has nothing to do.
    virtual void reset() { }

Q_SIGNALS:
    void reloaded(const Model::Contacts::ContactPtrList_t &contacts);
};
