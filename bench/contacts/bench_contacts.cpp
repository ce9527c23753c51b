// Figures of the company contact list at 10,000 workplaces: the list filled
// from the web API's answer, one keystroke of a search through the filters,
// and lookups by number.
#include "contactbase.h"
#include "contactsbykindmodel.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "kovcontactsmodel.h"
#include "kovworkplacesloader.h"
#include "officecontactconversions.h"
#include "phonenumberstring.h"
#include "workplacerequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Builds one JSON answer of 10,000 workplaces and times three things over it. In each of five
// rounds a fresh company list is made, the answer's bytes are turned into records and handed to
// the loader, and the run waits for the workplaces model's reload signal. The same records are
// then handed over again to time a reload that changes no row. The filled list is then searched
// with eight texts, each through a new KovContactsModel and through one ContactsByKindModel whose
// text changes. Last, 100,000 lookups by number cycle over 1,000 writings, and the time per lookup
// is printed in microseconds.
constexpr int kWorkplaces = 10000;
constexpr int kRounds = 5;
constexpr int kLookups = 100000;

// Latin and Cyrillic names, one of them with an apostrophe, so the searches meet letters outside
// ASCII.
const QStringList kGivenNames {QStringLiteral("Anna"),  QStringLiteral("Boris"), QStringLiteral("Clara"),
                               QStringLiteral("Denis"), QStringLiteral("Elena"), QStringLiteral("Фёдор"),
                               QStringLiteral("Мария"), QStringLiteral("Олег"),  QStringLiteral("Пётр"),
                               QStringLiteral("Ирина")};
const QStringList kFamilyNames {QStringLiteral("Ivanov"),     QStringLiteral("Smith"),
                                QStringLiteral("Kuznetsova"), QStringLiteral("Lee"),
                                QStringLiteral("Petrov"),     QStringLiteral("Соколова"),
                                QStringLiteral("Морозов"),    QStringLiteral("Волкова"),
                                QStringLiteral("Новиков"),    QStringLiteral("O'Neil")};

// Pads n to seven digits after "+7916", so 42 gives "+79160000042".
QString numberOf(int n)
{
    return QStringLiteral("+7916%1").arg(n, 7, 10, QLatin1Char('0'));
}

// The body of a "getWorkplaceList" answer, as the server writes it.
QByteArray workplaceListAnswer()
{
    // Name parts come from n % 10 and (n / 10) % 10, so the 100 pairs repeat every 100 workplaces,
    // and the trailing n keeps each name unique. Dial ids run from 1000 to 10999, and two thirds
    // of the positions are Sales.
    QJsonArray records;
    for (int n = 0; n < kWorkplaces; ++n) {
        records.append(QJsonObject {
            {QStringLiteral("workplace_id"), 100000 + n},
            {QStringLiteral("name"),
             kGivenNames.at(n % 10) + QLatin1Char(' ') + kFamilyNames.at((n / 10) % 10) + QLatin1Char(' ')
                 + QString::number(n)},
            {QStringLiteral("position"), n % 3 ? QStringLiteral("Sales") : QStringLiteral("Support")},
            {QStringLiteral("dial_id"), QString::number(1000 + n)},
            {QStringLiteral("phone_number"), numberOf(n)},
            {QStringLiteral("phone_type"), QStringLiteral("work")},
            {QStringLiteral("login"), QStringLiteral("wp%1@example.org").arg(n)},
            {QStringLiteral("aname_id"), n + 1},
            {QStringLiteral("sip_number"), QStringLiteral("7495%1").arg(n, 7, 10, QLatin1Char('0'))},
            {QStringLiteral("creating_percent"), 100},
        });
    }
    const QJsonObject body {
        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("id"), 1},
        {QStringLiteral("result"), QJsonObject {{QStringLiteral("records_list"), records}}}};
    // Written compact, as one line of bytes.
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Arguments fill placeholders from the lowest number up, so median, best and worst take %1 to %3
// and the unit fills every %4. The median is the element at size/2, and the list must not be
// empty.
QString summary(QList<double> figures, const char *unit = "ms")
{
    std::sort(figures.begin(), figures.end());
    return QStringLiteral("median %1 %4, best %2 %4, worst %3 %4")
        .arg(figures.at(figures.size() / 2), 0, 'f', 2)
        .arg(figures.first(), 0, 'f', 2)
        .arg(figures.last(), 0, 'f', 2)
        .arg(QLatin1String(unit));
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until the model applied its sorted reload.
bool waitForReload(ContactsModel_ref &model)
{
    // The loop ends with 0 on contactsReloaded, or with 1 after 60 seconds. It starts only after
    // the reload was triggered, so the signal has to come through the event loop; a signal emitted
    // during that call would show only as the timeout.
    QEventLoop loop;
    QObject::connect(&model, &ContactsModel_ref::contactsReloaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// A fresh one is built each round; the union lists the workplaces model first and the service
// contacts after it.
struct CompanyList
{
    // Members are built in declaration order, so the loader exists before the workplaces model
    // takes it, and both models exist before the union takes the workplaces model. The loader's
    // account source yields a null pointer.
    CompanyList()
        : loader(new KovWorkplacesLoader([] { return QSharedPointer<const Model::Accounts::Base>(); }))
        , workplaces(new ContactsModel_ref(loader, ContactsModel_ref::Workplaces))
        , services(new ContactsModel_ref(nullptr, ContactsModel_ref::ServiceContacts))
        , list(workplaces)
    {
        list.addContactsModel(services);
    }

    KovWorkplacesLoader *loader;
    ContactsModel_ref *workplaces;
    ContactsModel_ref *services;
    ContactsModel_ref_union list;
};

// From the answer's bytes to the records the loader publishes.
Model::Contacts::ContactPtrList_t recordsOf(const QByteArray &answer)
{
    // finished is connected before readResult, and the records are taken only if it fires during
    // that call; otherwise workplaces is still empty when converted.
    JsonRpcApi::v2::GetWorkplaceListReply reply;
    JsonRpcApi::KovContactContainerPtr_t workplaces;
    QObject::connect(&reply, &JsonRpcApi::v2::GetWorkplaceListReply::finished, &reply,
                     [&workplaces](const JsonRpcApi::KovContactContainerPtr_t &list) { workplaces = list; });
    reply.readResult(QJsonDocument::fromJson(answer).object().value(QStringLiteral("result")).toObject());
    return JsonRpcApi::Convert2ModelContacts(workplaces, {});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Two rules, one per line, turn off debug and info output of every zel category.
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=false\nzel.*.info=false"));
    QTextStream out(stdout);
    // Built once, outside the timings, and reused by every round.
    const QByteArray answer = workplaceListAnswer();
    out << "answer of " << kWorkplaces << " workplaces: " << answer.size() / 1024 << " KiB\n";

    // --- The list filled from the web answer ---
    QList<double> reads, fills, refills, totals;
    std::unique_ptr<CompanyList> company;
    for (int round = 0; round < kRounds; ++round) {
        // Replacing the pointer destroys the previous round's list, so each first fill starts from
        // empty models.
        company = std::make_unique<CompanyList>();
        QElapsedTimer timer;
        timer.start();
        const Model::Contacts::ContactPtrList_t records = recordsOf(answer);
        reads.append(elapsedMs(timer));
        // The time at the end of the read, kept so the fill figure is what came after it.
        const double readMs = elapsedMs(timer);
        company->loader->onReloadedFromNetwork(records);
        // A reload that times out, or that leaves other than 10,000 rows, ends the run with exit
        // code 1.
        if (!waitForReload(*company->workplaces) || company->list.rowCount() != kWorkplaces) {
            out << "the list was not filled\n";
            return 1;
        }
        totals.append(elapsedMs(timer));
        // The fill figure is the total minus the read, both taken from the same timer.
        fills.append(elapsedMs(timer) - readMs);

        // The same list again: compared row by row, nothing announced.
        const Model::Contacts::ContactPtrList_t again = recordsOf(answer);
        timer.start();
        company->loader->onReloadedFromNetwork(again);
        if (!waitForReload(*company->workplaces))
            return 1;
        refills.append(elapsedMs(timer));
    }
    out << "list filled from the web answer, " << kWorkplaces << " workplaces, " << kRounds << " rounds:\n"
        << "  reading the answer into records: " << summary(reads) << "\n"
        << "  sorting and filling the list: " << summary(fills) << "\n"
        << "  answer to filled list: " << summary(totals) << "\n"
        << "  the same answer again (rows compared, none changed): " << summary(refills) << "\n";

    // --- One keystroke of a search ---
    const QStringList keystrokes {QStringLiteral("a"),    QStringLiteral("an"),     QStringLiteral("ann"),
                                  QStringLiteral("anna"), QStringLiteral("anna i"), QStringLiteral("мо"),
                                  QStringLiteral("12"),   QStringLiteral("1234")};
    QList<double> newSearch, changedText;
    // One kind filter is built before the rounds; only its text changes with each keystroke.
    ContactsByKindModel byKind(Model::Contacts::Kinds::Workplace, QString());
    byKind.setSourceModel(&company->list);
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &text : keystrokes) {
            QElapsedTimer timer;
            timer.start();
            // The contact search makes a filter per text.
            KovContactsModel search(text);
            // The source is set inside the timing, so the figure covers building the filter and
            // its first count.
            search.setSourceModel(&company->list);
            // The count of shown rows ends the timed step, and it is printed in the first round.
            const int shown = search.rowCount();
            newSearch.append(elapsedMs(timer));

            timer.start();
            byKind.setSearchText(text);
            // Asking for the row count ends the step after the new text is applied.
            byKind.rowCount();
            changedText.append(elapsedMs(timer));
            if (round == 0)
                out << "  \"" << text << "\" shows " << shown << " colleagues\n";
        }
    }
    out << "one search keystroke over " << kWorkplaces << " workplaces (" << keystrokes.size() << " texts, "
        << kRounds << " rounds; goal: one frame, 16 ms):\n"
        << "  a new word search (KovContactsModel): " << summary(newSearch) << "\n"
        << "  the text of a kind filter changed (ContactsByKindModel): " << summary(changedText) << "\n";

    // --- Lookups by number ---
    // Colleagues call from their extensions; a quarter of the callers are
    // nobody's, in the full international form.
    QStringList writings;
    // A fixed seed, so every run looks up the same numbers.
    QRandomGenerator random(20);
    for (int n = 0; n < 1000; ++n) {
        // Every fourth writing, where n % 4 == 3, is a "+7000" number, a prefix that no generated
        // workplace has. The rest are extensions from 1000 to 10999, the range of the dial ids.
        if (n % 4 == 3)
            writings.append(QStringLiteral("+7000%1").arg(n, 7, 10, QLatin1Char('0')));
        else
            writings.append(QString::number(1000 + random.bounded(kWorkplaces)));
    }
    QList<double> lookups;
    // found adds up over all rounds, and the output divides it by kRounds.
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The 100,000 lookups cycle through the 1,000 writings, so each is used 100 times per
        // round.
        for (int n = 0; n < kLookups; ++n) {
            if (company->list.contactByNumber(PhoneNumberString(writings.at(n % writings.size()))))
                ++found;
        }
        // Nanoseconds over the round, divided by 1,000 and then by the lookup count, give
        // microseconds per lookup.
        lookups.append(timer.nsecsElapsed() / 1e3 / kLookups);
    }
    out << "contact lookup by number in the company list (" << kLookups << " lookups, a quarter misses, "
        << kRounds << " rounds): " << summary(lookups, "us") << " per lookup; " << found / kRounds << " of "
        << kLookups << " found per round\n";
    return 0;
}
