// The stand-in's demo company through the client: an administrator changes
// the company's workplaces, an employee is refused that and chooses the
// caller number, the own avatar goes round, a new customer registers and
// signs in, and tokens the company did not give out are refused and renewed.
#include "accountrequests.h"
#include "customerrequests.h"
#include "errorcodes.h"
#include "kovaccountinfo.h"
#include "ownavatarrequests.h"
#include "registrationfollowuprequests.h"
#include "registrationrequests.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"
#include "workplaceadminrequests.h"
#include "workplacerequests.h"
#include "workplacestatusrequests.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

const QString kAdmin = u"admin@demo.zel.test"_qs;
const QString kAdminPassword = u"Demo-admin-1"_qs;
const QString kEmployee = u"anna@demo.zel.test"_qs;
const QString kEmployeePassword = u"Demo-user-1"_qs;

// Formatter for signals that carry no arguments. Returning empty text makes such a probe line read
// as the bare signal name with empty parentheses, as the expectations "failed()", "succeeded()"
// and the removal outcome show.
QString nothing()
{
    return {};
}

// Turns a field-error signal into one comparable text: the code, a comma, then key=value pairs
// joined by single spaces. QMap iterates in key order, so the result does not depend on the order
// the server listed the fields. For code -32602 with wp_name=A and wp_login=B it yields
// "-32602,wp_login=B wp_name=A". An empty map leaves only the trailing comma, as in "-32000,".
QString fields(int code, const QMap<QString, QString> &errors)
{
    QStringList named;
    for (auto it = errors.begin(); it != errors.end(); ++it)
        named << it.key() + QLatin1Char('=') + it.value();
    return QString::number(code) + QLatin1Char(',') + named.join(QLatin1Char(' '));
}

// Probe listing the company's workplaces. Each entry is name, dial id, creation percent with a
// percent sign, and process name, and entries are joined by semicolons. The tests search this text
// with contains(), for example for "New One 105 0% adding", because the other workplaces in the
// list are not pinned down.
Probe workplaces()
{
    return ProbeOf<GetWorkplaceList>::make({line<GetWorkplaceListReply>(
        "finished", &GetWorkplaceListReply::finished, [](const ::JsonRpcApi::KovContactContainerPtr_t &list) {
            QStringList entries;
            for (const auto &c : list)
                entries
                    << u"%1 %2 %3% %4"_qs.arg(c->name, c->dialId).arg(c->creatingPercent).arg(c->processName);
            return entries.join(QLatin1Char(';'));
        })});
}

// Probe of the workplace counts, rendered as total/used/free. The demo company is expected at
// 8/4/4 before changes. One successful add turns that into 8/5/3.
Probe counts()
{
    return ProbeOf<GetWorkplacesCounts>::make({line<GetWorkplacesCountsReply>(
        "finished", &GetWorkplacesCountsReply::finished, [](const ::JsonRpcApi::WorkplacesCount_t &c) {
            return u"%1/%2/%3"_qs.arg(c->totalCount).arg(c->usedCount).arg(c->freeCount);
        })});
}

// A workplace form as the administrator fills it in.
struct Form
{
    // The defaults make a complete workplace that the demo company accepts on a first add. Each
    // data row of formRefusalsInTheServersWords changes exactly one field of it, so the one
    // refusal expected can only come from that field.
    QString login = u"new.one@demo.zel.test"_qs;
    QString password = u"Pass-w0rd"_qs;
    QString name = u"New One"_qs;
    QString position = u"Intern"_qs;
    // Extension 105 is free in the demo company. The first add with it succeeds, and the identical
    // second add is refused with the extension named as already existing.
    QString extension = u"105"_qs;
};

// Probe adding a workplace from a form, always with the same caller number as the last argument.
// Only the error signal is turned into a line, so a successful add announces nothing. Callers
// therefore read success from Outcome::finished rather than from the returned lines.
Probe add(const Form &form = {})
{
    return ProbeOf<AddWorkplace, QString, QString, QString, QString, QString, QString>::make(
        {line<AddWorkplaceReply>(
            "error", qOverload<int, const QMap<QString, QString> &>(&AddWorkplaceReply::error), &fields)},
        form.login, form.password, form.name, form.position, form.extension, u"+74951230100"_qs);
}

// Probe editing a workplace by id, sent as decimal text so that ids beyond double precision arrive
// intact. The finished line has an empty formatter and reads "finished()". Refusals come through
// fields() like those of an add. The seventh argument is always sent empty.
Probe edit(qint64 workplace, const Form &form)
{
    return ProbeOf<EditWorkplace, QString, QString, QString, QString, QString, QString, QString>::make(
        {line<EditWorkplaceReply>("finished", &EditWorkplaceReply::finished,
                                  [](const QString &) { return QString(); }),
         line<EditWorkplaceReply>(
             "error", qOverload<int, const QMap<QString, QString> &>(&EditWorkplaceReply::error), &fields)},
        QString::number(workplace), form.login, form.password, form.name, form.position, form.extension,
        QString());
}

// Probe asking the creation status for one add token. Each status entry reads "percent%
// workplace_id", taken from a map per entry, and the entries are joined by semicolons. The
// administrator test asks twice with the same token and expects the percent to go from 50 to 100.
Probe status(const QString &token)
{
    return ProbeOf<GetAddWorkplaceStatus, QStringList>::make(
        {line<GetAddWorkplaceStatusReply>("finished", &GetAddWorkplaceStatusReply::finished,
                                          [](const QList<QVariant> &list) {
                                              QStringList entries;
                                              for (const QVariant &v : list)
                                                  entries << v.toMap().value(u"percent"_qs).toString()
                                                          + u"% "_qs
                                                          + v.toMap().value(u"workplace_id"_qs).toString();
                                              return entries.join(QLatin1Char(';'));
                                          })},
        QStringList {token});
}

// Probe removing workplaces by id. It announces nothing, so both the successful and the refused
// removal are judged from the Outcome counters and message.
Probe clean(const QList<qint64> &ids)
{
    return ProbeOf<CleanWorkplaces, QList<qint64>>::make({}, ids);
}

// Probe reading an avatar with argument 0. The icon bytes are returned as Latin-1 text, so that
// the read-back can be compared with the text that was set in ownAvatarGoesRound.
Probe ownAvatar()
{
    return ProbeOf<GetAvatar, qint64>::make(
        {line<GetAvatarReply>(
            "finished", &GetAvatarReply::finished,
            [](const QByteArray &icon, const QByteArray &) { return QString::fromLatin1(icon); })},
        0);
}

} // namespace

// Registers Form with the meta-type system so that a QTest data column can carry it to QFETCH.
Q_DECLARE_METATYPE(Form)

class tst_DemoStandIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void administratorChangesTheWorkplaces();
    void formRefusalsInTheServersWords_data();
    void formRefusalsInTheServersWords();
    void editingKeepsWhatAWorkplaceWasGiven();
    void placesAreBoughtWhileTheBalanceCoversThem();
    void faultPutIntoTheCompanyInUse();
    void employeeIsRefusedAdministration();
    void employeeChoosesTheCallerNumber();
    void ownAvatarGoesRound();
    void newCustomerRegistersAndSignsIn();
    void tokenOfAnotherCompanyIsRenewed();
    void wrongPasswordIsRefused();
    void demoOptionServesWithoutAScenario();

private:
    // Runs a probe that must end with its call; what it announced.
    QStringList run(Session &session, const Probe &probe, Outcome *outcome = nullptr);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_DemoStandIn::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

QStringList tst_DemoStandIn::run(Session &session, const Probe &probe, Outcome *outcome)
{
    Outcome local;
    Outcome *used = outcome ? outcome : &local;
    QStringList seen;
    if (!session.run(probe, used, &seen))
        seen << u"never ended"_qs;
    return seen;
}

void tst_DemoStandIn::administratorChangesTheWorkplaces()
{
    Session session(m_standIn);
    // Signs in as the demo administrator before any probe runs.
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // Starting point: 8 places, 4 used and 4 free.
    QCOMPARE(run(session, counts()), QStringList {u"finished(8/4/4)"_qs});

    Outcome added;
    // A successful add announces no line, so the empty list plus one finish is the success check.
    QCOMPARE(run(session, add(), &added), QStringList());
    QCOMPARE(added.finished, 1);
    const QString list = run(session, workplaces()).join(QString());
    QVERIFY2(list.contains(u"New One 105 0% adding"_qs), qPrintable(list));
    // The add moved one place from free to used: 8/4/4 became 8/5/3.
    QCOMPARE(run(session, counts()), QStringList {u"finished(8/5/3)"_qs});

    // The same form again: the fields another workplace holds are refused, nothing added.
    QCOMPARE(
        run(session, add()),
        QStringList {
            u"error(-32602,wp_extention=B_WP_EXT_EXISTS wp_login=B_WP_LOGIN_EXISTS wp_name=B_WP_NAME_EXISTS)"_qs});

    // The creation completes over two questions, then the list shows it done.
    const QStringList half = run(session, status(u"create-1"_qs));
    // While the creation is half done, exactly one status entry is expected.
    QCOMPARE(half.size(), 1);
    QVERIFY2(half.constFirst().startsWith(u"finished(50% "_qs), qPrintable(half.constFirst()));
    // Takes the id out of "finished(50% <id>)". The section after the first space is "<id>)", and
    // chopped(1) drops the closing parenthesis.
    const QString newId = half.constFirst().section(QLatin1Char(' '), 1).chopped(1);
    // New workplace ids are expected above 2^32, so they only fit 64-bit integers.
    QVERIFY(newId.toLongLong() > (qint64(1) << 32));
    // The second question on the same token reports 100% with the same id.
    QCOMPARE(run(session, status(u"create-1"_qs)), QStringList {u"finished(100% %1)"_qs.arg(newId)});
    QVERIFY(run(session, workplaces()).join(QString()).contains(u"New One 105 100% "_qs));

    Outcome cleaned;
    // Removal announces nothing. Exactly one finish must be counted, and the workplace must vanish
    // from the list.
    QCOMPARE(run(session, clean({newId.toLongLong()}), &cleaned), QStringList());
    QCOMPARE(cleaned.finished, 1);
    QVERIFY(!run(session, workplaces()).join(QString()).contains(u"New One"_qs));
    Outcome refused;
    run(session, clean({newId.toLongLong()}), &refused);
    QCOMPARE(refused.errors, 1);
    QCOMPARE(refused.errorMessage, u"workplaces not cleaned"_qs);
}

// Each row changes one field of the default form and names the single refusal expected, written as
// field=code.
void tst_DemoStandIn::formRefusalsInTheServersWords_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("refusal");
    // Copies the default form and applies one change, so no row affects another.
    const auto with = [](const std::function<void(Form &)> &change) {
        Form form;
        change(form);
        return form;
    };
    // A name of blanks only counts as missing, not as a wrong value.
    QTest::newRow("no name") << with([](Form &f) { f.name = u"  "_qs; }) << u"wp_name=B_WP_REQUIRED_PARAM"_qs;
    QTest::newRow("a colleague's name")
        << with([](Form &f) { f.name = u"Ivan Orlov"_qs; }) << u"wp_name=B_WP_NAME_EXISTS"_qs;
    // A position of 42 characters is expected to exceed the allowed length.
    QTest::newRow("position too long")
        << with([](Form &f) { f.position = QString(42, u'p'); }) << u"wp_position=B_WP_WRONG_PARAM"_qs;
    QTest::newRow("no login") << with([](Form &f) { f.login.clear(); }) << u"wp_login=B_WP_REQUIRED_PARAM"_qs;
    QTest::newRow("login no address")
        << with([](Form &f) { f.login = u"new.one"_qs; }) << u"wp_login=B_WP_WRONG_PARAM"_qs;
    // Logins are compared without regard to case: the upper-cased administrator login is still
    // refused as the customer's own.
    QTest::newRow("the administrator's login")
        << with([](Form &f) { f.login = kAdmin.toUpper(); }) << u"wp_login=B_WP_USED_BY_CUSTOMER"_qs;
    QTest::newRow("a colleague's login") << with([](Form &f) { f.login = u"ivan.orlov@demo.zel.test"_qs; })
                                         << u"wp_login=B_WP_LOGIN_EXISTS"_qs;
    // An empty password is refused as missing, while the two rows after it are refused for their
    // pattern.
    QTest::newRow("no password") << with([](Form &f) { f.password.clear(); })
                                 << u"wp_password=B_WP_REQUIRED_PARAM"_qs;
    QTest::newRow("password without a capital")
        << with([](Form &f) { f.password = u"pass-w0rd"_qs; }) << u"wp_password=B_WRONG_PASSWORD_PATTERN"_qs;
    QTest::newRow("password with a blank")
        << with([](Form &f) { f.password = u"Pass w0rd"_qs; }) << u"wp_password=B_WRONG_PASSWORD_PATTERN"_qs;
    // Extension rows: two digits, a leading zero, 112 and a colleague's 104 are all refused as
    // wrong values. Only the empty extension gets the required-parameter code.
    QTest::newRow("two digits") << with([](Form &f) { f.extension = u"12"_qs; })
                                << u"wp_extention=B_WP_WRONG_PARAM"_qs;
    QTest::newRow("leading zero") << with([](Form &f) { f.extension = u"0123"_qs; })
                                  << u"wp_extention=B_WP_WRONG_PARAM"_qs;
    QTest::newRow("emergency number")
        << with([](Form &f) { f.extension = u"112"_qs; }) << u"wp_extention=B_WP_WRONG_PARAM"_qs;
    QTest::newRow("a colleague's extension")
        << with([](Form &f) { f.extension = u"104"_qs; }) << u"wp_extention=B_WP_WRONG_PARAM"_qs;
    QTest::newRow("no extension") << with([](Form &f) { f.extension.clear(); })
                                  << u"wp_extention=B_WP_REQUIRED_PARAM"_qs;
}

// Every refusal names its field with a code of the operator's vocabulary,
// and nothing is added.
void tst_DemoStandIn::formRefusalsInTheServersWords()
{
    // Each row uses a fresh session, so refusals of one row cannot change the next.
    QFETCH(Form, form);
    QFETCH(QString, refusal);
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // The single refusal is expected with code -32602, prefixed as fields() writes it.
    QCOMPARE(run(session, add(form)), QStringList {u"error(-32602,%1)"_qs.arg(refusal)});
    // Unchanged counts of 8/4/4 show that the refused form added nothing.
    QCOMPARE(run(session, counts()), QStringList {u"finished(8/4/4)"_qs});
}

// A workplace keeps what it was given (an extension the rules refuse today)
// while its other fields change; a new value is checked; an unknown
// workplace is refused as a whole.
void tst_DemoStandIn::editingKeepsWhatAWorkplaceWasGiven()
{
    // This id lies beyond 2^53, where a double cannot hold every integer, so it must travel as
    // text. edit() sends it through QString::number.
    constexpr qint64 kIvan = 9007199254740993;
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // The workplace's own login, name and extension with an empty password.
    Form ivan {u"ivan.orlov@demo.zel.test"_qs, QString(), u"Ivan Orlov"_qs, u"Head of sales"_qs, u"103"_qs};
    // Keeping extension 103 passes, even though new values of that kind are refused.
    QCOMPARE(run(session, edit(kIvan, ivan)), QStringList {u"finished()"_qs});
    // After the edit, the list shows the workplace at 0% with process "editing".
    QVERIFY(run(session, workplaces()).join(QString()).contains(u"Ivan Orlov 103 0% editing"_qs));
    // Changing to 102 is a new value, so it is checked and refused.
    ivan.extension = u"102"_qs;
    QCOMPARE(run(session, edit(kIvan, ivan)),
             QStringList {u"error(-32602,wp_extention=B_WP_WRONG_PARAM)"_qs});
    // 150 is an acceptable extension, so the short password is the only field refused.
    ivan.extension = u"150"_qs;
    ivan.password = u"short"_qs;
    QCOMPARE(run(session, edit(kIvan, ivan)),
             QStringList {u"error(-32602,wp_password=B_WRONG_PASSWORD_PATTERN)"_qs});
    // An unknown id is refused as a whole with -32000 and no field map, which leaves nothing after
    // the comma.
    QCOMPARE(run(session, edit(12345, ivan)), QStringList {u"error(-32000,)"_qs});
}

// Once no place is free, a workplace buys one more: the balance covers the
// price of a new one.
void tst_DemoStandIn::placesAreBoughtWhileTheBalanceCoversThem()
{
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // Five adds with extensions 150 to 154 and no position. The first four take the four free
    // places; the fifth must buy one more.
    for (int i = 0; i < 5; ++i) {
        Outcome added;
        run(session,
            add({u"w%1@demo.zel.test"_qs.arg(i),
                 u"Pass-w0rd"_qs,
                 u"W %1"_qs.arg(i),
                 {},
                 u"%1"_qs.arg(150 + i)}),
            &added);
        QCOMPARE(added.finished, 1);
    }
    // Exactly one place was bought: 9 in total, all used, none free.
    QCOMPARE(run(session, counts()), QStringList {u"finished(9/9/0)"_qs});
}

// A scenario that keeps the company puts one fault into it: the token and
// the changes made so far stay, the listed method fails, the others answer.
void tst_DemoStandIn::faultPutIntoTheCompanyInUse()
{
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    Outcome added;
    // One add before the scripted failure, so the kept company holds a change that must survive.
    run(session, add(), &added);
    QCOMPARE(added.finished, 1);
    // keepCompany keeps the token and the added workplace. The methods map makes only addWorkplace
    // answer with error -32603.
    QVERIFY(m_standIn.setScenario(
        {{u"demo"_qs, true},
         {u"keepCompany"_qs, true},
         {u"methods"_qs, QJsonObject {{u"addWorkplace"_qs, rpcError(-32603, u"Internal error"_qs)}}}}));
    // The scripted error reaches the call with its code and no field map.
    QCOMPARE(run(session, add({u"other@demo.zel.test"_qs, u"Pass-w0rd"_qs, u"Other"_qs, {}, u"106"_qs})),
             QStringList {u"error(-32603,)"_qs});
    // Other methods still answer, and the earlier add is still counted at 8/5/3.
    QCOMPARE(run(session, counts()), QStringList {u"finished(8/5/3)"_qs});
    // Same scenario without the methods map, so addWorkplace answers normally again.
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}, {u"keepCompany"_qs, true}}));
    // The same form now goes through and announces nothing.
    QCOMPARE(run(session, add({u"other@demo.zel.test"_qs, u"Pass-w0rd"_qs, u"Other"_qs, {}, u"106"_qs})),
             QStringList());
    // The second add moves one more place to used: 8/6/2.
    QCOMPARE(run(session, counts()), QStringList {u"finished(8/6/2)"_qs});
}

void tst_DemoStandIn::employeeIsRefusedAdministration()
{
    Session session(m_standIn);
    // Signs in as the employee rather than the administrator.
    QVERIFY(session.start({}, kEmployee, kEmployeePassword, true));
    Outcome refused;
    // The counts call announces no line; it ends in exactly one error with code -32000.
    QCOMPARE(run(session, counts(), &refused), QStringList());
    QCOMPARE(refused.errors, 1);
    QCOMPARE(refused.errorCode, -32000);

    ::JsonRpcApi::KovAccountInfoPtr_t info;
    // A hand-made probe hook: instead of formatting a line, it connects finished and keeps the
    // account record in info. The reply is the connection context, so the connection ends with the
    // reply.
    const Probe accountInfo =
        ProbeOf<GetAccountInfo>::make({[&info](GetAccountInfoReply *reply, QStringList *) {
            QObject::connect(reply, &GetAccountInfoReply::finished, reply,
                             [&info](::JsonRpcApi::KovAccountInfoPtr_t received) { info = received; });
        }});
    // The returned lines are ignored; the record itself is checked below.
    run(session, accountInfo);
    QVERIFY(info);
    QCOMPARE(info->accountType, ::JsonRpcApi::KovAccountType::User);
    QCOMPARE(info->customerType, ::JsonRpcApi::KovCustomerType::Juridical);
    // The workplace id reaches the client as decimal text.
    QCOMPARE(info->workplaceId, u"8589934594"_qs);
    QCOMPARE(info->name, u"Anna Smirnova"_qs);
    QCOMPARE(info->creationDate, QDateTime(QDate(2021, 3, 4), QTime(9, 30)));
}

// The number chosen from the company's list is the one the account's
// information tells from then on; a number not on the list is refused.
void tst_DemoStandIn::employeeChoosesTheCallerNumber()
{
    Session session(m_standIn);
    QVERIFY(session.start({}, kEmployee, kEmployeePassword, true));
    // Probe of the company's defined numbers, joined by commas in the order received.
    const Probe numbers = ProbeOf<GetDefinedNumbers>::make({line<GetDefinedNumbersReply>(
        "finished", &GetDefinedNumbersReply::finished,
        [](const QList<QString> &list) { return QStringList(list).join(QLatin1Char(',')); })});
    // Three numbers are expected, in this order.
    QCOMPARE(run(session, numbers), QStringList {u"finished(+74951230100,+74951230101,+74951230102)"_qs});
    QString callerNumber;
    const Probe accountInfo =
        ProbeOf<GetAccountInfo>::make({[&callerNumber](GetAccountInfoReply *reply, QStringList *) {
            QObject::connect(
                reply, &GetAccountInfoReply::finished, reply,
                [&callerNumber](::JsonRpcApi::KovAccountInfoPtr_t info) { callerNumber = info->cliNumber; });
        }});
    run(session, accountInfo);
    // Before any choice, the caller number is the first number of the list.
    QCOMPARE(callerNumber, u"+74951230100"_qs);

    // Builds a probe that announces nothing, so every choice is judged through its Outcome.
    const auto set = [](const QString &number) {
        return ProbeOf<SetDefinedNumber, QString>::make({}, number);
    };
    Outcome chosen;
    run(session, set(u"+74951230102"_qs), &chosen);
    // The accepted choice must end in exactly one outcome, with code 0.
    verifyOneOutcome(chosen, 0);
    run(session, accountInfo);
    QCOMPARE(callerNumber, u"+74951230102"_qs);

    Outcome refused;
    // A number that is not on the company's list.
    run(session, set(u"+74950000000"_qs), &refused);
    // The refusal must be a single ProtocolError.
    verifyOneOutcome(refused, ::JsonRpcApi::ErrorCode::ProtocolError);
    run(session, accountInfo);
    // The refused number leaves the earlier choice in place.
    QCOMPARE(callerNumber, u"+74951230102"_qs);
}

void tst_DemoStandIn::ownAvatarGoesRound()
{
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // Picture text that is sent as given and must come back byte for byte from the avatar read.
    const QByteArray picture =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNgYGAAAAAEAAH2FzhVAAAAAElFTkSuQmCC";
    // Each call builds a fresh probe. Its finished line reports only the length of the returned
    // hash, not the hash itself.
    const auto set = [&picture] {
        return ProbeOf<SetAvatar, QByteArray>::make(
            {line<SetAvatarReply>("finished", &SetAvatarReply::finished,
                                  [](const QByteArray &hash) { return QString::number(hash.size()); })},
            picture);
    };
    // The accepted avatar is expected to return a hash of 40 bytes.
    QCOMPARE(run(session, set()), QStringList {u"finished(40)"_qs});
    Outcome same;
    run(session, set(), &same);
    QCOMPARE(same.errorMessage, u"User already have avatar with same hash"_qs);
    // The read-back icon equals the picture text that was set.
    QCOMPARE(run(session, ownAvatar()), QStringList {u"finished(%1)"_qs.arg(QString::fromLatin1(picture))});

    Outcome removed;
    // Removal reports through a success signal without arguments, rendered by nothing(); only the
    // finish count is checked.
    run(session,
        ProbeOf<RemoveAvatar>::make(
            {line<RemoveAvatarReply>("success", &RemoveAvatarReply::success, &nothing)}),
        &removed);
    QCOMPARE(removed.finished, 1);
    Outcome missing;
    // With the avatar gone, the read announces nothing and ends with code -32600.
    QCOMPARE(run(session, ownAvatar(), &missing), QStringList());
    QCOMPARE(missing.errorCode, -32600);
}

void tst_DemoStandIn::newCustomerRegistersAndSignsIn()
{
    const QString login = u"new.customer@example.test"_qs;
    const QString password = u"Str0ng-pass"_qs;
    const QString phone = u"+79161234567"_qs;
    Session session(m_standIn);
    // Registration runs inside an administrator session of the demo company.
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));

    // Builds an SMS-code check for the fixed phone. Exactly one of succeeded or failed is expected
    // per check, each rendered empty.
    const auto verify = [&phone](const QString &code) {
        return ProbeOf<VerifySMSCheckCode, QString, QString>::make(
            {line<VerifySMSCheckCodeReply>("succeeded", &VerifySMSCheckCodeReply::succeeded, &nothing),
             line<VerifySMSCheckCodeReply>("failed", &VerifySMSCheckCodeReply::failed, &nothing)},
            phone, code);
    };
    // Code 0000 is refused; 1234 is accepted, and the registration below reuses 1234.
    QCOMPARE(run(session, verify(u"0000"_qs)), QStringList {u"failed()"_qs});
    QCOMPARE(run(session, verify(u"1234"_qs)), QStringList {u"succeeded()"_qs});

    // Only the login varies between registrations. Password, phone, code and the remaining fields
    // stay fixed, and the last two are sent empty.
    const auto registration = [&](const QString &newLogin) {
        return ProbeOf<RegisterZELBCustomer, QString, QString, QString, QString, QString, QString, QString>::
            make({line<RegisterZELBCustomerReply>("finished", &RegisterZELBCustomerReply::finished,
                                                  [](const QString &token) { return token; }),
                  line<RegisterZELBCustomerReply>(
                      "error",
                      qOverload<int, const QMap<QString, QString> &>(&RegisterZELBCustomerReply::error),
                      &fields)},
                 newLogin, password, phone, u"1234"_qs, u"Start"_qs, QString(), QString());
    };
    // A login the demo company already holds is refused in field form.
    QCOMPARE(run(session, registration(kAdmin)),
             QStringList {u"error(-32602,login=B_CUSTOMER_LOGIN_EXISTS)"_qs});
    // A new login returns the registration token reg-1, which the status polls use.
    QCOMPARE(run(session, registration(login)), QStringList {u"finished(reg-1)"_qs});

    // Probe of the registration status for token reg-1; the step name is the line's text.
    const Probe poll = ProbeOf<GetZELBCustomerRegistrationStatus, QString>::make(
        {line<GetZELBCustomerRegistrationStatusReply>("finished",
                                                      &GetZELBCustomerRegistrationStatusReply::finished,
                                                      [](const QString &step) { return step; })},
        u"reg-1"_qs);
    QStringList steps;
    // Three polls are expected to walk through three steps in order, ending at fullDone.
    for (int i = 0; i < 3; ++i)
        steps << run(session, poll);
    QCOMPARE(steps,
             (QStringList {u"finished(addingVoipNumbers)"_qs, u"finished(createAndActivateWorkplaces)"_qs,
                           u"finished(fullDone)"_qs}));

    // The new customer signs in and finds its own workplace in the company.
    QVERIFY(session.signIn(login, password));
    ::JsonRpcApi::KovAccountInfoPtr_t info;
    // The same hook as in employeeIsRefusedAdministration, keeping the new customer's account
    // record.
    run(session, ProbeOf<GetAccountInfo>::make({[&info](GetAccountInfoReply *reply, QStringList *) {
            QObject::connect(reply, &GetAccountInfoReply::finished, reply,
                             [&info](::JsonRpcApi::KovAccountInfoPtr_t received) { info = received; });
        }}));
    QVERIFY(info);
    // The new customer is the administrator of its own company, with the phone given at
    // registration.
    QCOMPARE(info->accountType, ::JsonRpcApi::KovAccountType::Admin);
    QCOMPARE(info->phoneNumber, phone);
}

void tst_DemoStandIn::tokenOfAnotherCompanyIsRenewed()
{
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    // A new demo company knows none of the old tokens.
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    Outcome outcome;
    // The renewal is invisible to the caller: one normal answer and no error.
    QCOMPARE(run(session, counts(), &outcome), QStringList {u"finished(8/4/4)"_qs});
    QCOMPARE(outcome.errors, 0);
    const QList<QJsonObject> posts = m_standIn.bodiesOf(u"getWorkplacesCount"_qs);
    // Two posts of getWorkplacesCount: the refused one and the resend with the renewed token.
    QCOMPARE(posts.size(), 2);
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 1);
}

void tst_DemoStandIn::wrongPasswordIsRefused()
{
    // A fresh demo company, and no Session: the client's own api object asks for the token.
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    ::JsonRpcApi::v2::JsonRpcApi api;
    // The credentials function returns the administrator login with a wrong password.
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(
        &api, [] { return std::make_tuple(kAdmin, u"wrong"_qs, false); }, false);
    // The spy waits for getTokenError rather than tokenActive.
    QSignalSpy errors(keeper.data(), &Token::Keeper::getTokenError);
    QVERIFY(errors.wait(Session::kCallTimeoutMs));
    // The refusal arrives with -32000, and the keeper is left Expired.
    QCOMPARE(errors.at(0).at(0).toInt(), -32000);
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
}

void tst_DemoStandIn::demoOptionServesWithoutAScenario()
{
    StandInProcess demo;
    demo.setExtraArguments({u"--demo"_qs});
    QTemporaryDir folder;
    QVERIFY(demo.start({}, folder.path()));
    // Also after a scenario that does not ask for it.
    QVERIFY(demo.setScenario({{u"methods"_qs, QJsonObject()}}));

    QNetworkAccessManager manager;
    QNetworkRequest request(demo.baseUrl().resolved(QUrl(u"/api/phone/get_token_rpc"_qs)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_qs);
    const QJsonObject body {
        {u"id"_qs, u"1"_qs},
        {u"jsonrpc"_qs, u"2.0"_qs},
        {u"method"_qs, u"getToken"_qs},
        {u"params"_qs, QJsonObject {{u"username"_qs, kEmployee}, {u"password"_qs, kEmployeePassword}}}};
    // A JSON-RPC 2.0 getToken body posted with a JSON content type.
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(Session::kCallTimeoutMs));
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    // QNetworkReply objects are the caller's to delete; deleteLater lets that happen after the
    // answer is read.
    reply->deleteLater();
    // Demo tokens are recognised by their prefix only.
    QVERIFY(
        answer.value(u"result"_qs).toObject().value(u"token"_qs).toString().startsWith(u"demo-token-"_qs));
    demo.stop();
}

QTEST_GUILESS_MAIN(tst_DemoStandIn)
#include "tst_demostandin.moc"
