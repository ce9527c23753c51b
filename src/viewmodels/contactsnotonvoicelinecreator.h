#pragma once

#include "voiceline.h"

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include <forward_list>
#include <functional>

class QAbstractProxyModel;

namespace ViewModel {
class Base;
}

namespace Utility::ViewModel::Helpers {

// Builds, for the in-call screen's transfer and add-call pickers, the company
// contacts that are on no voice line: a colleague is left out when any of
// their numbers is on a line, in whatever writing the line carries it, or
// when a line's contact information found that very colleague. Sorted by
// name.
//
// Used for one build: create() asks for the company list through the view
// model's action queue; the finished proxy reaches the callback later in the
// view model's thread, which then owns it (destroying it destroys the models
// beneath). Nothing reaches the callback once the view model is gone.
//
// Thread contract: the company list lives in the GUI thread, so the proxies
// are built there, beside their source, once the list's answer arrives queued.
// The line getter is called whenever the proxy filters.
class ContactsNotOnVoiceLineCreator
{
public:
    using ResultCallback = std::function<void(QAbstractProxyModel *proxy)>;
    using LinesGetter = std::function<QList<QSharedPointer<VoiceLine>>()>;
    using RowFilter = std::function<bool(const QModelIndex &contact)>;
    using RowFilters = std::forward_list<RowFilter>;

    ContactsNotOnVoiceLineCreator(::ViewModel::Base *viewModel, ResultCallback callback, LinesGetter lines,
                                  RowFilters filters);

    void create();

    // The proxies over a contact list, built at once (for the list's answer,
    // and for tests that hold a list of their own).
    static QAbstractProxyModel *build(QAbstractItemModel *contacts, const LinesGetter &lines,
                                      RowFilters filters);

private:
    ::ViewModel::Base *m_viewModel;
    ResultCallback m_callback;
    LinesGetter m_lines;
    RowFilters m_filters;
};

} // namespace Utility::ViewModel::Helpers
