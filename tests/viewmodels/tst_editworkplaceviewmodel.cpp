// The workplace form's view model: its own checks of the extension and the
// name, the refusals it shows per field, and what it makes of the answers of
// the workplace actions it queues (played here by emitting their signals).
#include "addworkplace.h"
#include "contactworkplace.h"
#include "definednumbersmodel.h"
#include "editworkplace.h"
#include "editworkplaceviewmodel.h"
#include "findcontact.h"
#include "getfreeworkplacescount.h"
#include "getworkplacedatabyadmin.h"
#include "getworkplacedefinednumbers.h"
#include "interactorowner.h"
#include "phonenumber.h"
#include "takenactions.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using ViewModel::EditWorkplace;
using namespace Interactor::Action;

namespace {

struct Form
{
    QString name;
    QString extension;
};

} // namespace

class tst_EditWorkplaceViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void localChecks_data();
    void localChecks();
    void storedExtensionIsNotCheckedAgain_data();
    void storedExtensionIsNotCheckedAgain();
    void serverRefusalsShowPerField();
    void outcomesOfTheForm();
    void freePlacesAndFee();
    void callerNumbers_data();
    void callerNumbers();
    void storedDataOfAWorkplace();
    void workplaceLookup();
    void rateOfferAndBackKey();
};

// The interactor owner is checked first, so the worker thread is stopped only if some test created
// it; the stop waits up to ten seconds and must succeed.
void tst_EditWorkplaceViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

// Each row gives a name, an extension, the text expected under each of the two fields, and the
// number of validationError signals expected.
void tst_EditWorkplaceViewModel::localChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("extensionError");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<int>("refusals");

    // These texts are compared character for character, exactly as the view model writes them.
    const QString length = u"Extension must have 3 to 4 digits"_qs;
    const QString zero = u"First digit shoud not be 0"_qs;
    const QString emergency = u"Emergency numbers (101, 102, 103, 104, 112) are not allowed"_qs;
    const QString required = u"This field is required"_qs;
    // Two digits and five digits both fail the 3-to-4 length rule.
    QTest::newRow("two digits") << u"Ann"_qs << u"12"_qs << length << QString() << 1;
    QTest::newRow("five digits") << u"Ann"_qs << u"12345"_qs << length << QString() << 1;
    QTest::newRow("leading zero") << u"Ann"_qs << u"0123"_qs << zero << QString() << 1;
    // "112" has three digits and no leading zero, so only the emergency rule refuses it.
    QTest::newRow("emergency") << u"Ann"_qs << u"112"_qs << emergency << QString() << 1;
    QTest::newRow("four digits") << u"Ann"_qs << u"1234"_qs << QString() << QString() << 0;
    QTest::newRow("three digits") << u"Ann"_qs << u"999"_qs << QString() << QString() << 0;
    // A name made only of spaces counts as blank.
    QTest::newRow("blank name") << u"   "_qs << u"205"_qs << QString() << required << 1;
    // The name's refusal clears the extension's text: only the name's shows.
    QTest::newRow("both") << QString() << u"12"_qs << QString() << required << 2;
}

void tst_EditWorkplaceViewModel::localChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, extensionError);
    QFETCH(QString, nameError);
    QFETCH(int, refusals);
    // The same checks run whether the form adds a new workplace or edits an existing one by id.
    for (const bool adding : {true, false}) {
        EditWorkplace form;
        // The actions the form queues are read back by type, so a refused form is seen to queue
        // none.
        TakenActions taken(&form);
        QSignalSpy refused(&form, &EditWorkplace::validationError);
        form.setName(name);
        form.setExtension(extension);
        // The same password is set in every case, so the rows differ only in their name and
        // extension.
        form.setPassword(u"Secret12"_qs);
        if (adding)
            form.addWorkplace();
        else
            form.editWorkplaceById(u"11"_qs, false);
        // One signal is emitted per refused field, so the "both" row gives two signals even though
        // only one text shows.
        QCOMPARE(refused.size(), refusals);
        QCOMPARE(form.extensionError(), extensionError);
        QCOMPARE(form.nameError(), nameError);
        // An action is queued only when nothing was refused, and only of the kind that matches how
        // the form was submitted.
        QCOMPARE(taken.all<IA_AddWorkplace>().size(), adding && refusals == 0 ? 1 : 0);
        QCOMPARE(taken.all<IA_EditWorkplace>().size(), !adding && refusals == 0 ? 1 : 0);
    }
}

void tst_EditWorkplaceViewModel::storedExtensionIsNotCheckedAgain_data()
{
    // Each row gives the edit mode, the extension stored for the workplace, the extension that is
    // entered, and the text expected under the extension field.
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("extensionError");
    const QString emergency = u"Emergency numbers (101, 102, 103, 104, 112) are not allowed"_qs;
    QTest::newRow("editing, kept") << true << u"101"_qs << u"101"_qs << QString();
    // "12" is too short, yet because it equals the stored extension it passes without a check.
    QTest::newRow("editing, kept though too short") << true << u"12"_qs << u"12"_qs << QString();
    // Any change from the stored extension is checked again in full, so "102" is refused.
    QTest::newRow("editing, changed to another") << true << u"101"_qs << u"102"_qs << emergency;
    // With nothing stored, "101" counts as a new extension and is refused.
    QTest::newRow("editing, none stored") << true << QString() << u"101"_qs << emergency;
    // When adding, the stored extension is ignored.
    QTest::newRow("adding") << false << u"101"_qs << u"101"_qs << emergency;
}

// The extension an existing workplace already has passes unchanged: the
// operator gave it (the demo company's first colleagues have 101 to 104).
void tst_EditWorkplaceViewModel::storedExtensionIsNotCheckedAgain()
{
    QFETCH(bool, editMode);
    QFETCH(QString, stored);
    QFETCH(QString, extension);
    QFETCH(QString, extensionError);
    EditWorkplace form;
    TakenActions taken(&form);
    form.setEditModde(editMode);
    form.setStoredExtension(stored);
    form.setName(u"Olga"_qs);
    form.setExtension(extension);
    form.setPassword(u"Secret12"_qs);
    if (editMode)
        form.editWorkplaceById(u"11"_qs, false);
    else
        form.addWorkplace();
    QCOMPARE(form.extensionError(), extensionError);
    // Exactly one action, of either kind, is queued when the extension passes, and none when it is
    // refused.
    QCOMPARE(taken.all<IA_EditWorkplace>().size() + taken.all<IA_AddWorkplace>().size(),
             extensionError.isEmpty() ? 1 : 0);
}

void tst_EditWorkplaceViewModel::serverRefusalsShowPerField()
{
    EditWorkplace form;
    TakenActions taken(&form);
    form.setName(u"Ann"_qs);
    form.setExtension(u"205"_qs);
    form.addWorkplace();
    // The most recently queued add action is taken, so emitting its signals plays the server's
    // answer to the form.
    IA_AddWorkplace *first = taken.last<IA_AddWorkplace>();
    QVERIFY(first);
    // Each refused field gets its own text: InvalidField shows "Unknown error", and
    // WrongParamError shows "Invalid format".
    emit first->validationErrors(
        {{AddWorkplaceFields::NameField, AddWorkplaceErrorsFields::InvalidField},
         {AddWorkplaceFields::PositionField, AddWorkplaceErrorsFields::WrongParamError}});
    QCOMPARE(form.nameError(), u"Unknown error"_qs);
    QCOMPARE(form.positionError(), u"Invalid format"_qs);

    // A second submission clears the refusals of the first, so only the login refusal remains.
    form.addWorkplace();
    emit taken.last<IA_AddWorkplace>()->validationErrors(
        {{AddWorkplaceFields::LoginField, AddWorkplaceErrorsFields::LoginExistsError}});
    // A refusal of the login field shows under the email field.
    QCOMPARE(form.emailError(), u"This Email already in use"_qs);
    QCOMPARE(form.nameError(), QString());
    QCOMPARE(form.positionError(), QString());
    QCOMPARE(form.passwordError(), QString());
    QCOMPARE(form.extensionError(), QString());
}

void tst_EditWorkplaceViewModel::outcomesOfTheForm()
{
    EditWorkplace form;
    TakenActions taken(&form);
    QSignalSpy ended(&form, &EditWorkplace::end);
    QSignalSpy failed(&form, &EditWorkplace::connectionError);
    form.setName(u"Ann"_qs);
    form.setExtension(u"205"_qs);
    // editWorkplace takes the workplace id wrapped in a QVariant that holds a string.
    form.editWorkplace(QVariant::fromValue(u"2;4294967301"_qs));
    IA_EditWorkplace *edit = taken.last<IA_EditWorkplace>();
    QVERIFY(edit);
    // A connection error is passed on with its type unchanged.
    emit edit->error(ConnectionErrors::NoNetworkError);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<ConnectionErrors::Type>(), ConnectionErrors::NoNetworkError);
    // Success closes the form with a single end signal.
    emit edit->success();
    QCOMPARE(ended.size(), 1);
}

void tst_EditWorkplaceViewModel::freePlacesAndFee()
{
    EditWorkplace form;
    TakenActions taken(&form);
    QSignalSpy free(&form, &EditWorkplace::freeWorkplacesChanged);
    QSignalSpy fee(&form, &EditWorkplace::workplacesFeeChanged);
    // Before any count has arrived, the number of free places reads -1.
    QCOMPARE(form.freeWorkplaces(), -1);
    // When adding, a request for the caller numbers also queues a count of free places.
    form.requestDefinedNumbers();
    QCOMPARE(taken.all<IA_GetFreeWorkplacesCount>().size(), 1);
    // An empty Money leaves the fee empty and emits no fee signal.
    emit taken.last<IA_GetFreeWorkplacesCount>()->result(2, Money());
    QCOMPARE(form.freeWorkplaces(), 2);
    QVERIFY(form.workplacesFee().isEmpty());
    QCOMPARE(fee.size(), 0);

    form.requestDefinedNumbers();
    const Money price(350.5, Money::RUB);
    // No free places, together with a price, sets the fee that an extra workplace costs.
    emit taken.last<IA_GetFreeWorkplacesCount>()->result(0, price);
    QCOMPARE(form.freeWorkplaces(), 0);
    QCOMPARE(form.workplacesFee(), price);
    // A failed count keeps what was shown.
    form.requestDefinedNumbers();
    emit taken.last<IA_GetFreeWorkplacesCount>()->error(ConnectionErrors::UnknownError);
    QCOMPARE(form.freeWorkplaces(), 0);
    // Two free-place changes happened, from -1 to 2 and then from 2 to 0, and one fee change.
    QCOMPARE(free.size(), 2);
    QCOMPARE(fee.size(), 1);

    // Changing a workplace never asks for the free places.
    EditWorkplace editing;
    TakenActions editingTaken(&editing);
    editing.setEditModde(true);
    editing.requestDefinedNumbers();
    // In edit mode no count is queued, but the caller numbers are still requested.
    QCOMPARE(editingTaken.all<IA_GetFreeWorkplacesCount>().size(), 0);
    QCOMPARE(editingTaken.all<IA_GetWorkplaceDefinedNumbers>().size(), 1);
}

void tst_EditWorkplaceViewModel::callerNumbers_data()
{
    QTest::addColumn<bool>("editMode");
    // The second column is the current index of the numbers model after loading.
    QTest::addColumn<int>("current");
    QTest::newRow("adding: the first number") << false << 0;
    QTest::newRow("editing: none until the page sets one") << true << -1;
}

void tst_EditWorkplaceViewModel::callerNumbers()
{
    QFETCH(bool, editMode);
    QFETCH(int, current);
    EditWorkplace form;
    TakenActions taken(&form);
    form.setEditModde(editMode);
    // The model is handed out as a QObject, so it is cast to DefinedNumbersModel before use.
    auto *model = qobject_cast<DefinedNumbersModel *>(form.definedNumbersModel());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy loaded(&form, &EditWorkplace::definedNumbersLoaded);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy failed(&form, &EditWorkplace::connectionError);
    const QStringList numbers {u"+74951230100"_qs, u"default_zel"_qs};

    // The same list is loaded twice: definedNumbersLoaded is emitted each time, but the identical
    // second list does not reset the model again.
    for (int i = 0; i < 2; ++i) {
        form.requestDefinedNumbers();
        emit taken.last<IA_GetWorkplaceDefinedNumbers>()->success(numbers);
    }
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model->rowCount(), 2);
    // When adding, row 0 is preselected; when editing, the index stays -1 until a number is set.
    QCOMPARE(model->currentIndex(), current);

    form.requestDefinedNumbers();
    // A failed load reports a connection error and does not count as loaded, which is why loaded
    // reaches 3 below and not 4.
    emit taken.last<IA_GetWorkplaceDefinedNumbers>()->error(ConnectionErrors::UnknownError);
    QCOMPARE(failed.size(), 1);
    // A back end without caller numbers: the form goes on without them, it
    // does not wait for good.
    form.requestDefinedNumbers();
    // The not-available answer counts as loaded and raises no connection error.
    emit taken.last<IA_GetWorkplaceDefinedNumbers>()->requestNotAvailable();
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(failed.size(), 1);

    // The chosen number goes with the form.
    model->setCurrentIndex(1);
    form.setName(u"Ann"_qs);
    form.setExtension(u"205"_qs);
    form.addWorkplace();
    // Only the fact that an add action was queued is checked here.
    QVERIFY(taken.last<IA_AddWorkplace>());
}

void tst_EditWorkplaceViewModel::storedDataOfAWorkplace()
{
    EditWorkplace form;
    TakenActions taken(&form);
    QSignalSpy data(&form, &EditWorkplace::adminDataLoaded);
    QSignalSpy failed(&form, &EditWorkplace::connectionError);
    // Requesting the stored data queues a get-workplace-data-by-admin action for that id.
    form.requestAdminData(QVariant::fromValue(u"2;8589934599"_qs));
    IA_GetWorkplaceDataByAdmin *action = taken.last<IA_GetWorkplaceDataByAdmin>();
    QVERIFY(action);
    // The action answers with the email, the password and the caller number; adminDataLoaded
    // carries them in the same order, so index 0 is the email and index 2 is the number.
    emit action->success(u"ann@example.com"_qs, u"Secret12"_qs, u"+74951230100"_qs);
    QCOMPARE(data.size(), 1);
    QCOMPARE(data.first().at(0).toString(), u"ann@example.com"_qs);
    QCOMPARE(data.first().at(2).toString(), u"+74951230100"_qs);
    // The form still passes on an error that arrives after a success.
    emit action->error(ConnectionErrors::NoNetworkError);
    QCOMPARE(failed.size(), 1);
}

void tst_EditWorkplaceViewModel::workplaceLookup()
{
    EditWorkplace form;
    TakenActions taken(&form);
    const QVariant ann = QVariant::fromValue(u"2;11"_qs);
    const QVariant bob = QVariant::fromValue(u"2;12"_qs);
    // Setting the same id twice queues only one lookup.
    form.setWorplaceId(ann);
    form.setWorplaceId(ann);
    QCOMPARE(taken.all<IA_FindContact>().size(), 1);
    IA_FindContact *annLookup = taken.last<IA_FindContact>();
    // A different id queues a second lookup, and only this newest lookup's answer is applied.
    form.setWorplaceId(bob);
    IA_FindContact *bobLookup = taken.last<IA_FindContact>();
    QCOMPARE(taken.all<IA_FindContact>().size(), 2);

    // The helper builds a workplace contact whose single number is the extension "103".
    const auto workplace = [](const QString &name, const QString &position) {
        auto contact = QSharedPointer<Model::Contacts::Workplace>::create(nullptr);
        contact->setName(name);
        contact->setPosition(position);
        contact->addNumber(PhoneNumber(u"103"_qs, QString(), u"Extension"_qs, 0));
        return Model::Contacts::ContactConstPtr_t(contact);
    };
    // The answer for a workplace no longer edited is dropped.
    emit annLookup->found(workplace(u"Ann"_qs, u"Sales"_qs));
    QCOMPARE(form.name(), QString());
    emit bobLookup->found(workplace(u"Bob"_qs, u"Support"_qs));
    QCOMPARE(form.name(), u"Bob"_qs);
    QCOMPARE(form.position(), u"Support"_qs);
    // The extension field is filled from the contact's extension number.
    QCOMPARE(form.extension(), u"103"_qs);
    // The extension the workplace has is sent as it is.
    form.setEditModde(true);
    // "103" is on the emergency list, yet it passes because it is the extension this workplace
    // already has.
    form.editWorkplace(bob);
    QCOMPARE(form.extensionError(), QString());
    QCOMPARE(taken.all<IA_EditWorkplace>().size(), 1);
    // A lookup that finds nothing leaves the filled-in form unchanged.
    emit bobLookup->found(nullptr);
    QCOMPARE(form.name(), u"Bob"_qs);
}

void tst_EditWorkplaceViewModel::rateOfferAndBackKey()
{
    EditWorkplace form;
    QSignalSpy offered(&form, &EditWorkplace::showRateAppScreen);
    // Two requests inside one delay give a single offer.
    form.showRateAppScreenDelayed();
    form.showRateAppScreenDelayed();
    // The test waits up to five seconds for the delayed signal.
    QVERIFY(offered.wait(5000));
    // Pending events are processed so that a second timer, had there been one, would fire before
    // the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(offered.size(), 1);

    QSignalSpy popped(&form, &ViewModel::Base::popAllFromStack);
    // The back key is reported as handled and empties the whole page stack at once.
    QVERIFY(form.backKeyPressed());
    QCOMPARE(popped.size(), 1);
}

QTEST_MAIN(tst_EditWorkplaceViewModel)
#include "tst_editworkplaceviewmodel.moc"
