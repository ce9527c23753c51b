#pragma once

#include "contacttypes.h"

#include <functional>

// The order of contact lists: by full name, letters before anything else and
// without regard to letter case; contacts with neither given nor family name
// last. Two contacts whose names read alike are ordered by identity, so the
// order is total and every sort of one list gives the same rows.
namespace ContactsSorterAlgorithms {

bool lessByFullname(const Model::Contacts::ContactPtr_t &left, const Model::Contacts::ContactPtr_t &right);

// Sorts in place, stably, computing each contact's key once.
void sortByFullname(Model::Contacts::ContactPtrList_t &contacts);

// Sorts on Qt's global thread pool; the callback gets the sorted list in the
// calling thread's event loop. The callback must check that what it serves
// still exists: the sort may end after it is gone.
void threadedSortByFullname(Model::Contacts::ContactPtrList_t &&contacts,
                            std::function<void(Model::Contacts::ContactPtrList_t)> callback);

} // namespace ContactsSorterAlgorithms
