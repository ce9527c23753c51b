#pragma once

#include "actionbase.h"

#include <QAbstractProxyModel>
#include <QString>

class ContactsModel_ref_union;
class QThread;

namespace Interactor::Action {

// Hands out a new model made over the company contact list; the receiver
// owns it.
class IA_FilteredContactsModelRequestorBase : public InteractorBase
{
    Q_OBJECT

public:
    IA_FilteredContactsModelRequestorBase() = default;

Q_SIGNALS:
    void filteredModel(QAbstractItemModel *contactsModel);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) final;
    // A new model without parent, or null for none.
    virtual QAbstractItemModel *createFilteredModel(ContactsModel_ref_union &contacts) = 0;
};

class IA_SearchFilteredContactsModelRequestorBase : public IA_FilteredContactsModelRequestorBase
{
    Q_OBJECT

public:
    explicit IA_SearchFilteredContactsModelRequestorBase(QString searchText);

    QString searchText() const { return m_searchText; }

protected:
    // Moves proxy, made on this thread without parent, to resultThread (this
    // thread when null) and gives it the list as its source there. A proxy
    // must live in its source's thread: set up here, it would follow the
    // list's changes through notifications queued after the rows changed. The
    // source is set by an event posted before the filteredModel() signal, so
    // a receiver in resultThread never sees the proxy without it.
    static void handOver(QAbstractProxyModel *proxy, ContactsModel_ref_union &contacts,
                         QThread *resultThread);

private:
    const QString m_searchText;
};

// The list filtered by a proxy of type M, constructed from the search text
// (the contacts screen's KovContactsModel, for one).
template<typename M>
class IA_SearchFilteredContactsModelRequestor : public IA_SearchFilteredContactsModelRequestorBase
{
public:
    IA_SearchFilteredContactsModelRequestor(QString searchText, QThread *resultThread)
        : IA_SearchFilteredContactsModelRequestorBase(std::move(searchText))
        , m_resultThread(resultThread)
    { }

protected:
    QAbstractItemModel *createFilteredModel(ContactsModel_ref_union &contacts) override
    {
        auto *model = new M(searchText());
        handOver(model, contacts, m_resultThread);
        return model;
    }

private:
    QThread *const m_resultThread;
};

} // namespace Interactor::Action
