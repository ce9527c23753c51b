/*
 * Holds the workplace form's fields and error texts, checks the extension and the name locally,
 * and turns add, edit and lookup requests into interactor actions emitted through inqueueAction.
 * The setters share change(), so each property signal fires only on a real change. Local checks
 * and the server's per-field refusals both arrive as validationError and are drawn by showErrors,
 * which rewrites all five error texts. m_editMode is read when requestDefinedNumbers runs and
 * again when its numbers arrive; it decides whether the free places and fee are asked for, whether
 * the first caller number is preselected and whether an unchanged stored extension skips the
 * check.
 */
#include "editworkplaceviewmodel.h"

#include "addworkplace.h"
#include "connectors/editworkplaceconnector.h"
#include "contactbase.h"
#include "contactidentity.h"
#include "definednumbersmodel.h"
#include "editworkplace.h"
#include "findcontact.h"
#include "getfreeworkplacescount.h"
#include "getworkplacedatabyadmin.h"
#include "getworkplacedefinednumbers.h"
#include "viewmodelslog.h"

#include <QThread>

namespace ViewModel {

namespace {

// The delay before showRateAppScreen; a restart within it postpones the signal, so a burst of
// requests gives one.
constexpr int kRateAppDelayMs = 1500;

// A contact identity as QML hands it over: the identity itself or its text.
Model::Contacts::Identity identityOf(const QVariant &value)
{
    // A QString can convert to an identity as well, so text is kept out of the first branch and
    // parsed by identityFromText instead.
    if (value.canConvert<Model::Contacts::Identity>() && value.metaType() != QMetaType::fromType<QString>())
        return value.value<Model::Contacts::Identity>();
    return Model::Contacts::identityFromText(value.toString());
}

// Stores value and announces it, only when it changed.
template<typename T, typename Signal>
void change(EditWorkplace *viewModel, T &stored, const T &value, Signal signal)
{
    // Signal is a pointer to one of this class's NOTIFY signals, emitted with the new value; equal
    // values emit nothing.
    if (stored == value)
        return;
    stored = value;
    Q_EMIT(viewModel->*signal)(value);
}

} // namespace

EditWorkplace::EditWorkplace(QObject *parent)
    : Base(parent)
    , m_definedNumbers(new DefinedNumbersModel(this))
{
    m_rateAppTimer.setSingleShot(true);
    m_rateAppTimer.setInterval(kRateAppDelayMs);
    connect(&m_rateAppTimer, &QTimer::timeout, this, &EditWorkplace::showRateAppScreen);
    WireFrameConnector::EditWorkplace connector(this);
    // Local checks and the server's validationErrors both end up in showErrors through this direct
    // connection, which runs within the emitting call.
    connect(this, &EditWorkplace::validationError, this, &EditWorkplace::showErrors);
}

QAbstractItemModel *EditWorkplace::definedNumbersModel() const
{
    return m_definedNumbers;
}

bool EditWorkplace::backKeyPressed()
{
    // Closes the whole stack of pages, not just this one.
    Q_EMIT popAllFromStack();
    return true;
}

void EditWorkplace::setName(const QString &name)
{
    change(this, m_name, name, &EditWorkplace::nameChanged);
}

void EditWorkplace::setPosition(const QString &position)
{
    change(this, m_position, position, &EditWorkplace::positionChanged);
}

void EditWorkplace::setEmail(const QString &email)
{
    change(this, m_email, email, &EditWorkplace::emailChanged);
}

void EditWorkplace::setExtension(const QString &extension)
{
    change(this, m_extension, extension, &EditWorkplace::extensionChanged);
}

void EditWorkplace::setPassword(const QString &password)
{
    change(this, m_password, password, &EditWorkplace::passwordChanged);
}

void EditWorkplace::setNameError(const QString &nameError)
{
    change(this, m_nameError, nameError, &EditWorkplace::nameErrorChanged);
}

void EditWorkplace::setPositionError(const QString &positionError)
{
    change(this, m_positionError, positionError, &EditWorkplace::positionErrorChanged);
}

void EditWorkplace::setEmailError(const QString &emailError)
{
    change(this, m_emailError, emailError, &EditWorkplace::emailErrorChanged);
}

void EditWorkplace::setExtensionError(const QString &extensionError)
{
    change(this, m_extensionError, extensionError, &EditWorkplace::extensionErrorChanged);
}

void EditWorkplace::setPasswordError(const QString &passwordError)
{
    change(this, m_passwordError, passwordError, &EditWorkplace::passwordErrorChanged);
}

void EditWorkplace::setEditModde(bool editMode)
{
    change(this, m_editMode, editMode, &EditWorkplace::editModeChanged);
}

void EditWorkplace::setFreeWorkplaces(int freeWorkplaces)
{
    change(this, m_freeWorkplaces, freeWorkplaces, &EditWorkplace::freeWorkplacesChanged);
}

void EditWorkplace::setWorkplaceFee(const Money &workplacesFee)
{
    // Unordered amounts (not a number) count as a change too.
    const bool same =
        m_workplacesFee.amount == workplacesFee.amount && m_workplacesFee.currency == workplacesFee.currency;
    if (same)
        return;
    m_workplacesFee = workplacesFee;
    Q_EMIT workplacesFeeChanged(workplacesFee);
}

QString EditWorkplace::extensionProblem() const
{
    // An existing workplace may keep an extension the rules refuse today
    // (an emergency number given before the rule): only a new one is checked.
    if (m_editMode && !m_storedExtension.isEmpty() && m_extension == m_storedExtension)
        return {};
    // Lengths are counted in characters: "99" and "12345" fail here, "0123" passes this check but
    // fails the next, and "112" reaches the emergency list.
    if (m_extension.size() < 3 || m_extension.size() > 4)
        return tr("Extension must have 3 to 4 digits");
    if (m_extension.startsWith(QLatin1Char('0')))
        return tr("First digit shoud not be 0");
    if (QStringList {u"101"_qs, u"102"_qs, u"103"_qs, u"104"_qs, u"112"_qs}.contains(m_extension))
        return tr("Emergency numbers (101, 102, 103, 104, 112) are not allowed");
    return {};
}

bool EditWorkplace::hasValidInput()
{
    bool valid = true;
    const QString problem = extensionProblem();
    // The empty emission runs showErrors at once and blanks all five texts, which is why the
    // extension text is set only afterwards.
    if (!problem.isEmpty()) {
        // Clears the other fields' texts first.
        Q_EMIT validationError({});
        setExtensionError(problem);
        valid = false;
    }
    // A name of spaces only counts as missing.
    if (m_name.trimmed().isEmpty()) {
        Q_EMIT validationError(
            {{AddWorkplaceFields::NameField, AddWorkplaceErrorsFields::RequiredParamError}});
        valid = false;
    }
    return valid;
}

void EditWorkplace::showErrors(const AddWorkplaceFieldsErrors &errors)
{
    // A field absent from errors gets an empty text, so each call replaces all five texts and
    // clears earlier refusals.
    const auto text = [&errors](AddWorkplaceFields::Type field) {
        return errors.contains(field) ? AddWorkplaceErrorsFields::toString(errors.value(field)) : QString();
    };
    setEmailError(text(AddWorkplaceFields::LoginField));
    setPasswordError(text(AddWorkplaceFields::PasswordField));
    setNameError(text(AddWorkplaceFields::NameField));
    setPositionError(text(AddWorkplaceFields::PositionField));
    setExtensionError(text(AddWorkplaceFields::ExtentionField));
}

template<typename Action> void EditWorkplace::send(Action *action, const QString &trackedAs)
{
    // These are connected before the action is queued, so none of its outcomes is missed; a
    // refusal per field comes back through validationError to showErrors.
    connect(action, &Action::success, this, &EditWorkplace::end);
    connect(action, &Action::error, this, &EditWorkplace::connectionError);
    connect(action, &Action::validationErrors, this, &EditWorkplace::validationError);
    Q_EMIT inqueueAction(action);
    // Tracked as soon as the action is queued, whatever its outcome.
    trackEvent(u"workplaces"_qs, QVariantList {trackedAs});
}

void EditWorkplace::addWorkplace()
{
    // Nothing is sent while a local check fails; its errors are already shown.
    if (!hasValidInput())
        return;
    send(new Interactor::Action::IA_AddWorkplace(m_email, m_password, m_name, m_position, m_extension,
                                                 m_definedNumbers->currentNumberValue()),
         u"create_new"_qs);
}

void EditWorkplace::editWorkplace(const QVariant &varIdentity)
{
    // The identity's second part is the workplace id; password checks stay on for this path.
    editWorkplaceById(identityOf(varIdentity).second, true);
}

void EditWorkplace::editWorkplaceById(const QString &worklpaceId, bool passwordChecksEnabled)
{
    if (!hasValidInput())
        return;
    send(new Interactor::Action::IA_EditWorkplace(worklpaceId, m_email, m_password, m_name, m_position,
                                                  m_extension, m_definedNumbers->currentNumberValue(),
                                                  passwordChecksEnabled),
         u"edit_workplace"_qs);
}

void EditWorkplace::requestAdminData(const QVariant &varIdentity)
{
    bool isNumber = false;
    // An id that is not a whole decimal number is asked for as 0: "42" gives 42, "abc" gives 0.
    const qint64 id = identityOf(varIdentity).second.toLongLong(&isNumber, 10);
    auto *action = new Interactor::Action::IA_GetWorkplaceDataByAdmin(isNumber ? id : 0);
    connect(action, &Interactor::Action::IA_GetWorkplaceDataByAdmin::success, this,
            &EditWorkplace::adminDataLoaded);
    connect(action, &Interactor::Action::IA_GetWorkplaceDataByAdmin::error, this,
            &EditWorkplace::connectionError);
    Q_EMIT inqueueAction(action);
}

void EditWorkplace::requestDefinedNumbers()
{
    using namespace Interactor::Action;
    // Free places and the fee matter only for a new workplace; while editing they keep their last
    // values, -1 places at first.
    if (!m_editMode) {
        auto *count = new IA_GetFreeWorkplacesCount;
        connect(count, &IA_GetFreeWorkplacesCount::result, this, [this](int free, const Money &fee) {
            setFreeWorkplaces(free);
            setWorkplaceFee(fee);
        });
        connect(count, &IA_GetFreeWorkplacesCount::error, this,
                [] { qCDebug(lcViewModels).noquote() << " failed to receive workplace count and fee"; });
        Q_EMIT inqueueAction(count);
    }
    auto *numbers = new IA_GetWorkplaceDefinedNumbers;
    connect(numbers, &IA_GetWorkplaceDefinedNumbers::success, this, [this](const QStringList &list) {
        m_definedNumbers->setDefinedNumbers(list);
        // A new workplace preselects the first caller number; in edit mode the selection is not
        // touched here.
        if (!m_editMode)
            m_definedNumbers->setCurrentIndex(0);
        Q_EMIT definedNumbersLoaded();
    });
    connect(numbers, &IA_GetWorkplaceDefinedNumbers::error, this, &EditWorkplace::connectionError);
    // A back end that offers no caller numbers has none to choose from: the
    // form goes on without them rather than wait for an answer that never comes.
    connect(numbers, &IA_GetWorkplaceDefinedNumbers::requestNotAvailable, this,
            &EditWorkplace::definedNumbersLoaded);
    Q_EMIT inqueueAction(numbers);
}

void EditWorkplace::setWorplaceId(const QVariant &workplaceId)
{
    // The same id asks nothing again.
    if (workplaceId == m_worplaceId)
        return;
    // Looked up as the identity it names: its text would be taken for a number.
    auto *find =
        new Interactor::Action::IA_FindContact(QVariant::fromValue(identityOf(workplaceId)), thread());
    // workplaceId is captured by value so the answer can be matched against whatever m_worplaceId
    // holds when it arrives.
    connect(find, &Interactor::Action::IA_FindContact::found, this,
            [this, workplaceId](const Model::Contacts::ContactConstPtr_t &contact) {
                // An answer for a workplace no longer edited is dropped.
                if (!contact || m_worplaceId != workplaceId)
                    return;
                setName(contact->fullName());
                setPosition(contact->position());
                // The stored and current extensions start equal, so leaving the extension
                // unchanged in edit mode passes extensionProblem.
                setStoredExtension(contact->mainNumber());
                setExtension(contact->mainNumber());
            });
    Q_EMIT inqueueAction(find);
    m_worplaceId = workplaceId;
}

void EditWorkplace::setStoredExtension(const QString &extension)
{
    // No signal and no property: only extensionProblem reads it.
    m_storedExtension = extension;
}

void EditWorkplace::showRateAppScreenDelayed()
{
    // start() restarts a running timer.
    m_rateAppTimer.start();
}

} // namespace ViewModel
