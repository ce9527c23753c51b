#pragma once

#include "contactbase.h"

#include <QObject>

// A source of contact records for a ContactsModel_ref: reload() starts a load
// and reloaded() delivers the whole list, in the loader's thread. An empty
// list means the source is empty now.
//
// Loaders live in the thread of their list model, which owns them. What they
// read from the database is read by a command of its own on the database
// thread, so a loader is never touched there.
class AbstractContactsLoader : public QObject
{
    Q_OBJECT

public:
    explicit AbstractContactsLoader(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // Hands the records to the thread of the application object, where the
    // lists and their views live; their numbers go along.
    static void moveToMainThread(Model::Contacts::ContactPtrList_t &contacts);

public Q_SLOTS:
    virtual void reload() = 0;
    // Back to the first state; a loader that keeps nothing has nothing to do.
    virtual void reset() { }

Q_SIGNALS:
    void reloaded(const Model::Contacts::ContactPtrList_t &contacts);
    // The highest id a new contact must stay above; only loaders of stored
    // contacts report one, before their list.
    void maxContactIdLoaded(int maxContactId);
};
