/*
 * Builds a name-sorted list of contacts that are on none of the given voice lines. create queues a
 * raw contacts request. When that model arrives, build stacks optional row filters, a
 * KovSelectedModel and an outer filter that drops contacts matching a line. The callback receives
 * the outer proxy, whose destruction also disposes of the layers beneath it.
 */
#include "contactsnotonvoicelinecreator.h"

#include "chainsortfilterproxymodelbase.h"
#include "contactbase.h"
#include "contactinforequester.h"
#include "kovselectedmodel.h"
#include "phonenumberstring.h"
#include "requestrawcontactsmodel.h"
#include "viewmodelbase.h"

#include <QAbstractProxyModel>
#include <QPointer>

#include <optional>

namespace Utility::ViewModel::Helpers {

namespace {

// Looks a role up by its name; a name the model lacks yields -1 rather than a valid role.
int roleNamed(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

// What the line's contact information found, when it found anyone.
std::optional<Model::Contacts::Identity> contactOf(const VoiceLine &line)
{
    const auto *information = qobject_cast<const ContactInfoRequester *>(line.contactInformation());
    if (!information || !information->foundContactIdentityPresented())
        return std::nullopt;
    return information->foundContactIdentity();
}

// A contact is on a line if any of its non-empty numbers equals the line's number as a
// PhoneNumberString, or if the line's lookup found this contact's identity. Example: numbers {"",
// "+4930123"} against a line on +4930123 match on the second entry.
bool onALine(const QModelIndex &contact, int numbersRole, int identityRole,
             const QList<QSharedPointer<VoiceLine>> &lines)
{
    const QStringList numbers = contact.data(numbersRole).toStringList();
    const QVariant identity = contact.data(identityRole);
    for (const QSharedPointer<VoiceLine> &line : lines) {
        const PhoneNumberString onLine(line->phoneNumber());
        for (const QString &number : numbers) {
            if (!number.isEmpty() && onLine == number)
                return true;
        }
        const std::optional<Model::Contacts::Identity> found = contactOf(*line);
        if (found && identity.canConvert<Model::Contacts::Identity>()
            && identity.value<Model::Contacts::Identity>() == *found)
            return true;
    }
    return false;
}

} // namespace

ContactsNotOnVoiceLineCreator::ContactsNotOnVoiceLineCreator(::ViewModel::Base *viewModel,
                                                             ResultCallback callback, LinesGetter lines,
                                                             RowFilters filters)
    : m_viewModel(viewModel)
    , m_callback(std::move(callback))
    , m_lines(std::move(lines))
    , m_filters(std::move(filters))
{ }

void ContactsNotOnVoiceLineCreator::create()
{
    if (!m_viewModel)
        return;
    auto *action = new Interactor::Action::IA_RequestRawContactsModel;
    // The view model as context: its thread builds, and a view model gone
    // meanwhile hears nothing.
    QObject::connect(
        action, &Interactor::Action::IA_RequestRawContactsModel::rawContactsModel, m_viewModel,
        [callback = m_callback, lines = m_lines, filters = m_filters](QAbstractItemModel *contacts) {
            // A null model or an empty callback ends quietly; the lambda holds its own copies, so
            // it does not need this creator to still exist.
            if (!contacts || !callback)
                return;
            callback(build(contacts, lines, filters));
        });
    Q_EMIT m_viewModel->inqueueAction(action);
}

QAbstractProxyModel *ContactsNotOnVoiceLineCreator::build(QAbstractItemModel *contacts,
                                                          const LinesGetter &lines, RowFilters filters)
{
    auto *selected = new KovSelectedModel;
    ChainSortFilterProxyModelBase *inner = nullptr;
    // The filter layer is added only when filters were given; otherwise the selected model reads
    // the raw contacts directly.
    if (!filters.empty()) {
        inner = new ChainSortFilterProxyModelBase;
        inner->setFilterChains(std::move(filters));
        inner->setSourceModel(contacts);
        selected->setSourceModel(inner);
    } else {
        selected->setSourceModel(contacts);
    }

    const int numbersRole = roleNamed(*contacts, QByteArrayLiteral("contact_list_numbers"));
    const int identityRole = roleNamed(*contacts, QByteArrayLiteral("contact_identity"));
    const int nameRole = roleNamed(*contacts, QByteArrayLiteral("contact_name"));
    auto *outer = new ChainSortFilterProxyModelBase;
    // The getter is called on each filter check, so lines changed later count at the next
    // invalidate; with no getter every contact passes.
    outer->addFilterChain([numbersRole, identityRole, lines](const QModelIndex &contact) {
        return !lines || !onALine(contact, numbersRole, identityRole, lines());
    });
    outer->setSourceModel(selected);
    outer->setSortRole(nameRole);
    outer->setSortCaseSensitivity(Qt::CaseInsensitive);
    // Sorts by name without regard to case, so "anna" comes before "Bert".
    outer->sort(0, Qt::AscendingOrder);

    // None of the layers has a Qt parent, so the outer proxy's destruction schedules deletion of
    // the layers it created; the contacts model itself is left alone.
    QObject::connect(outer, &QObject::destroyed, selected, &QObject::deleteLater);
    if (inner)
        QObject::connect(outer, &QObject::destroyed, inner, &QObject::deleteLater);

    // A line's lookup that finds its colleague later takes them off the list.
    if (lines) {
        // Both the connection context and the guard tie the refresh to the outer proxy's lifetime;
        // only the lines present at build time are watched.
        const QPointer<ChainSortFilterProxyModelBase> guarded = outer;
        for (const QSharedPointer<VoiceLine> &line : lines()) {
            if (auto *information = qobject_cast<ContactInfoRequester *>(line->contactInformation()))
                QObject::connect(information, &ContactInfoRequester::foundContactIdentityChanged, outer,
                                 [guarded] {
                                     if (guarded)
                                         guarded->invalidate();
                                 });
        }
    }
    return outer;
}

} // namespace Utility::ViewModel::Helpers
