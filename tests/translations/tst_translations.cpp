// The translation catalogues against the program's texts: every text of the
// program has a finished Russian translation, no entry outlives its text, and
// the compiled catalogues carry the wordings that others rely on.
#include "soundplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message of a .ts file.
struct Entry
{
    // Taken from the enclosing <context>'s <name> and copied into every message read after it.
    QString context;
    QString source;
    QString disambiguation;
    // Set from numerus="yes"; decides whether forms comes from the <numerusform> children or from
    // the single <translation> text.
    bool numerus = false;
    QString state; // empty when finished; "unfinished", "vanished" or "obsolete" otherwise
    QStringList forms;

    // Label used in the failure lists: context "QObject" and source "rub." give [QObject] "rub.",
    // and a disambiguation "Header text" adds " (Header text)".
    QString name() const
    {
        QString text = QStringLiteral("[%1] \"%2\"").arg(context, source);
        if (!disambiguation.isEmpty())
            text += QStringLiteral(" (%1)").arg(disambiguation);
        return text;
    }
};

// One parsed .ts file: its language attribute, its messages in file order, and an error that stays
// empty when the file opened and parsed.
struct Catalogue
{
    QString language;
    QList<Entry> entries;
    QString error;
};

// Walks the XML as a flat stream: a <message> start resets entry and stamps it with the current
// context, its child elements fill it in, and the message's end element appends it. Unknown
// elements are skipped whole, while <TS>, <context>, <message> and a numerus <translation> are
// entered so that their children are seen.
Catalogue readCatalogue(const QString &path)
{
    Catalogue catalogue;
    QFile file(path);
    // A file that cannot be opened comes back with no entries and the open error; initTestCase
    // checks error before anything else.
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        // Checked before the start-element filter below, which would drop end elements; by now
        // entry holds the whole message.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            catalogue.entries << entry;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Resetting every field keeps a previous message's comment or forms out of one that
            // lacks them.
            entry = Entry {};
            entry.context = context;
            entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            // In the .ts format a message's <comment> is its disambiguation, the third argument of
            // translate().
            entry.disambiguation = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // A finished translation has no type attribute, so state stays empty.
            entry.state = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus translation is not consumed here, so the loop goes on into its
            // <numerusform> children, each adding one form; an empty text still adds an empty
            // string.
            if (!entry.numerus)
                entry.forms << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            entry.forms << xml.readElementText();
        } else if (name != QLatin1String("context")) {
            // Skips location, translator notes and any other element with all its content, so text
            // nested in them is not read as a name or source.
            xml.skipCurrentElement();
        }
    }
    // A parse error keeps the entries read so far but sets error, e.g. "... at line N", which
    // fails initTestCase.
    if (xml.hasError())
        catalogue.error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return catalogue;
}

// The place markers and tags a translation must keep: "%1", "%n", "<br>"...
QStringList markers(const QString &text)
{
    // Compiled once. Matches %1, %12, %L1 and %n, and any tag without inner angle brackets such as
    // <br> or </b>.
    static const QRegularExpression pattern(QStringLiteral(R"(%(?:L?\d+|n)|<[^<>]+>)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting makes order irrelevant: "%1 of %2" and a translation placing %2 first both give [%1,
    // %2]; repeats still count, so "%1 %1" differs from "%1".
    found.sort();
    return found;
}

QString failureList(const QString &what, const QStringList &names)
{
    // E.g. what "Texts" with names a and b gives "Texts (2):" followed by "  a" and "  b", one
    // name per indented line.
    return QStringLiteral("%1 (%2):\n  %3")
        .arg(what)
        .arg(names.size())
        .arg(names.join(QStringLiteral("\n  ")));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyTextHasAFinishedTranslation_data();
    void everyTextHasAFinishedTranslation();
    void translationsKeepTheirMarkers_data();
    void translationsKeepTheirMarkers();

    void russianCatalogueHoldsTheAgreedWordings_data();
    void russianCatalogueHoldsTheAgreedWordings();
    void pluralFormsFollowTheCount_data();
    void pluralFormsFollowTheCount();
    void translatedSoundsExist_data();
    void translatedSoundsExist();

private:
    // The directory the update script writes tr_ru.ts and tr_en.ts into; it is removed together
    // with the test object.
    QTemporaryDir m_updated;
    // Keyed by "ru" and "en"; filled once in initTestCase and only read by the data-driven checks.
    QHash<QString, Catalogue> m_catalogues;
};

// The committed catalogues, brought up to date with the sources by the same
// script that the developers run: whatever that adds or retires is a text the
// committed catalogue lacks or an entry it keeps for nothing.
void TestTranslations::initTestCase()
{
    QVERIFY(m_updated.isValid());
    QProcess update;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The lupdate path fixed at build time reaches the script through LUPDATE, on top of the
    // inherited environment.
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(ZEL_LUPDATE));
    update.setProcessEnvironment(environment);
    update.start(QStringLiteral(ZEL_SOURCE_DIR "/scripts/update-translations.sh"),
                 {QStringLiteral("--check"), m_updated.path()});
    // 90000 ms, ninety seconds.
    QVERIFY2(update.waitForFinished(90000), "the catalogue update did not end");
    // A crash or a non-zero exit fails the whole test case, with the script's standard error as
    // the message.
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             update.readAllStandardError().constData());
    for (const QString &language : {QStringLiteral("ru"), QStringLiteral("en")}) {
        const Catalogue catalogue =
            readCatalogue(m_updated.filePath(QStringLiteral("tr_%1.ts").arg(language)));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        // Only the English catalogue may come back with no entries.
        QVERIFY(!catalogue.entries.isEmpty() || language == QLatin1String("en"));
        m_catalogues.insert(language, catalogue);
    }
}

void TestTranslations::everyTextHasAFinishedTranslation_data()
{
    QTest::addColumn<QString>("language");
    // How many numerusform texts a numerus message must carry in that catalogue; a plain message
    // always needs exactly one.
    QTest::addColumn<int>("pluralForms");
    QTest::newRow("Russian") << QStringLiteral("ru") << 3;
    // English is the source language: its catalogue holds the plural forms.
    QTest::newRow("English") << QStringLiteral("en") << 2;
}

void TestTranslations::everyTextHasAFinishedTranslation()
{
    QFETCH(QString, language);
    QFETCH(int, pluralForms);
    // Both languages are present once initTestCase has passed.
    const Catalogue &catalogue = m_catalogues[language];
    QStringList untranslated;
    QStringList vanished;
    QStringList incomplete;
    // The checks run in this order, so an entry lands in one list only: a retired entry counts as
    // vanished even if also unfinished, and only finished entries have their forms counted, e.g. a
    // Russian numerus entry with two forms, or a plain one whose text is empty, is incomplete.
    for (const Entry &entry : catalogue.entries) {
        if (entry.state == QLatin1String("vanished") || entry.state == QLatin1String("obsolete"))
            vanished << entry.name();
        else if (entry.state == QLatin1String("unfinished"))
            untranslated << entry.name();
        else if (entry.forms.contains(QString()) || entry.forms.size() != (entry.numerus ? pluralForms : 1))
            incomplete << entry.name();
    }
    // Added to the first two failure messages only, not to the list of incomplete forms.
    const QString advice =
        QStringLiteral("\nRun scripts/update-translations.sh and translate what it lists.");
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(failureList(QStringLiteral("Texts without a finished translation"), untranslated)
                        + advice));
    QVERIFY2(vanished.isEmpty(),
             qPrintable(failureList(QStringLiteral("Entries whose text is gone from the program"), vanished)
                        + advice));
    QVERIFY2(
        incomplete.isEmpty(),
        qPrintable(failureList(QStringLiteral("Translations with an empty or missing form"), incomplete)));
}

void TestTranslations::translationsKeepTheirMarkers_data()
{
    // Same rows as the completeness check; the pluralForms column goes unused here.
    everyTextHasAFinishedTranslation_data();
}

// A translation that loses "%1" shows the marker's value nowhere; one that
// loses a tag breaks the rich text around it.
void TestTranslations::translationsKeepTheirMarkers()
{
    QFETCH(QString, language);
    QStringList broken;
    // Every form is compared with its source: "%n calls" gives [%n], so each plural form must hold
    // %n exactly once.
    for (const Entry &entry : m_catalogues[language].entries) {
        const QStringList expected = markers(entry.source);
        for (const QString &form : entry.forms) {
            // Empty forms are left to everyTextHasAFinishedTranslation.
            if (!form.isEmpty() && markers(form) != expected) {
                broken << QStringLiteral("%1: \"%2\" has %3, the source %4")
                              .arg(entry.name(), form, markers(form).join(u' '), expected.join(u' '));
            }
        }
    }
    QVERIFY2(broken.isEmpty(),
             qPrintable(failureList(QStringLiteral("Translations with other markers"), broken)));
}

void TestTranslations::russianCatalogueHoldsTheAgreedWordings_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("disambiguation");
    QTest::addColumn<QString>("russian");
    // Rows are named "context: source disambiguation"; the default empty disambiguation becomes an
    // empty column, which the test passes to translate() as a null pointer.
    const auto row = [](const char *context, const char *source, const QString &russian,
                        const char *disambiguation = "") {
        QTest::addRow("%s: %s %s", context, source, disambiguation)
            << QString::fromUtf8(context) << QString::fromUtf8(source) << QString::fromUtf8(disambiguation)
            << russian;
    };
    // The tariff bundle's lines and units.
    row("QObject", "rub.", QStringLiteral("руб."));
    // Equal to its source, so this row passes through the fallback below even when the catalogue
    // has no entry for it.
    row("QObject", "eur.", QStringLiteral("eur."));
    row("QObject", "Month.", QStringLiteral("мес."));
    row("QObject", "Initial payment", QStringLiteral("Подключение"));
    row("QObject", "Monthly fee", QStringLiteral("Абонентская плата"));
    row("QObject", "MGP", QStringLiteral("МГП"));
    row("QObject", "Free out minutes", QStringLiteral("Бесплатные минуты (исход.)"));
    row("QObject", "Free in minutes", QStringLiteral("Бесплатные минуты (вход.)"));
    row("QObject", "Free out messages", QStringLiteral("Бесплатные сообщения"));
    // The card-payment gateway's refusals.
    row("XmlRpcApi::PayOnlinePlatformPay", "Technical problem", QStringLiteral("Техническая проблема"));
    row("XmlRpcApi::PayOnlinePlatformPay", "Payment by card is not possible",
        QStringLiteral("Оплата с помощью данной карты невозможна"));
    row("XmlRpcApi::PayOnlinePlatformPay", "Payment declined by the card issuing bank",
        QStringLiteral("Платеж отклонен банком, выпустившим данную карту"));
    row("XmlRpcApi::PayOnlinePlatformPay", "Some error happened",
        QStringLiteral("Произошла неизвестная ошибка"));
    row("XmlRpcApi::PayOnlinePlatformPay", "Payment declined by service",
        QStringLiteral("Оплата отклонена системой"));
    // Durations, tariffs and the days of the call lists.
    row("DateTimeFormatter", "%1 min", QStringLiteral("%1 мин"));
    row("DateTimeFormatter", "%1 sec", QStringLiteral("%1 сек"));
    row("TariffFormatter", "min", QStringLiteral("мин"));
    row("DateStringUtils", "Today", QStringLiteral("Сегодня"));
    row("DateStringUtils", "Yesterday", QStringLiteral("Вчера"));
    row("DateStringUtils", "Day before yesterday", QStringLiteral("Позавчера"));
    row("DateStringUtils", "Unknown", QStringLiteral("Неизвестный"));
    row("DateStringUtils", "yesterday", QStringLiteral("вчера"));
    // A recording of the announcement in Russian; the others are shared.
    row("SoundPlayer", "phone-notavailable.wav", QStringLiteral("phone-notavailable_rus.wav"));
    row("SoundPlayer", "ring.wav", QStringLiteral("ring.wav"));
    row("SoundPlayer", "message_iphone_mac.wav", QStringLiteral("message_iphone_mac.wav"));
    // One source text, two translations: the card's header and its button.
    row("ProfileNotificationModel", "Choose number", QStringLiteral("Выбор номера"), "Header text");
    row("ProfileNotificationModel", "Choose number", QStringLiteral("Выбрать номер"), "Button text");
    row("ProfileNotificationModel", "Create Account", QStringLiteral("Создание аккаунта"), "Header text");
    row("ProfileNotificationModel", "Create Account", QStringLiteral("Создать аккаунт"), "Button text");
}

// What the compiled catalogue answers, as the program asks it.
void TestTranslations::russianCatalogueHoldsTheAgreedWordings()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, disambiguation);
    QFETCH(QString, russian);
    QTranslator translator;
    // load(name, ":/") searches the compiled-in resources, trying tr_ru.qm among other file names.
    QVERIFY(translator.load(QStringLiteral("tr_ru"), QStringLiteral(":/")));
    // The byte arrays outlive the call, so the pointers handed to translate() stay valid.
    const QByteArray contextText = context.toUtf8();
    const QByteArray sourceText = source.toUtf8();
    const QByteArray disambiguationText = disambiguation.toUtf8();
    // translate() answers with an empty string when no entry matches.
    QString answer =
        translator.translate(contextText.constData(), sourceText.constData(),
                             disambiguation.isEmpty() ? nullptr : disambiguationText.constData());
    if (answer.isEmpty())
        answer = source; // no entry: the text is shown as written
    QCOMPARE(answer, russian);
}

void TestTranslations::pluralFormsFollowTheCount_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en 1") << QStringLiteral("tr_en") << 1 << QStringLiteral("1 call");
    QTest::newRow("en 2") << QStringLiteral("tr_en") << 2 << QStringLiteral("2 calls");
    // Three Russian forms: 1 and 21 take the first, 3 the second, 5 and 12 the third, so the
    // choice follows the last digits and not the size.
    QTest::newRow("ru 1") << QStringLiteral("tr_ru") << 1 << QStringLiteral("1 звонок");
    QTest::newRow("ru 3") << QStringLiteral("tr_ru") << 3 << QStringLiteral("3 звонка");
    QTest::newRow("ru 5") << QStringLiteral("tr_ru") << 5 << QStringLiteral("5 звонков");
    QTest::newRow("ru 21") << QStringLiteral("tr_ru") << 21 << QStringLiteral("21 звонок");
    QTest::newRow("ru 12") << QStringLiteral("tr_ru") << 12 << QStringLiteral("12 звонков");
}

// Both catalogues load from the resources and count in their own language.
void TestTranslations::pluralFormsFollowTheCount()
{
    QFETCH(QString, catalogue);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QTranslator translator;
    QVERIFY(translator.load(catalogue, QStringLiteral(":/")));
    // Installed and asked as the program asks: the application puts the
    // count in place of "%n".
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The count goes in as n: 3 with tr_ru picks the second form, giving "3 звонка".
    const QString answer = QCoreApplication::translate("ReturnToCallPanel", "%n calls", nullptr, count);
    // Removed before comparing, because a failing QCOMPARE returns at once and would skip the
    // removal.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(answer, expected);
}

void TestTranslations::translatedSoundsExist_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("type");
    // Three catalogues, "" meaning none installed, times five sound types: fifteen rows.
    for (const char *catalogue : {"", "tr_en", "tr_ru"}) {
        for (const SoundPlayer::TYPE type :
             {SoundPlayer::PHONE_NOT_AVAILABLE, SoundPlayer::RING, SoundPlayer::PHONE_BUSY,
              SoundPlayer::MESSAGE_RECEIVED, SoundPlayer::MESSAGE_SENT}) {
            // Named after the catalogue, or "untranslated" for the empty one, followed by the
            // type's integer value.
            QTest::addRow("%s %d", *catalogue ? catalogue : "untranslated", int(type))
                << QString::fromLatin1(catalogue) << int(type);
        }
    }
}

// Whatever file a language names for a sound is compiled in.
void TestTranslations::translatedSoundsExist()
{
    QFETCH(QString, catalogue);
    QFETCH(int, type);
    QTranslator translator;
    // Without a catalogue nothing is loaded or installed, so sourceOf works from the untranslated
    // texts.
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue, QStringLiteral(":/")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const QUrl source = SoundPlayer::sourceOf(SoundPlayer::TYPE(type));
    // Removed right after the lookup, before any check below can return early.
    QCoreApplication::removeTranslator(&translator);
    // A ':' in front of the URL path gives the resource path:
    // "/resources/rings/phone-notavailable_rus.wav" becomes
    // ":/resources/rings/phone-notavailable_rus.wav".
    QVERIFY2(QFile::exists(u':' + source.path()), qPrintable(source.toString()));
    // The one pair that names a recording of its own; the row pins the exact file.
    if (catalogue == QLatin1String("tr_ru") && type == SoundPlayer::PHONE_NOT_AVAILABLE)
        QCOMPARE(source.path(), QStringLiteral("/resources/rings/phone-notavailable_rus.wav"));
}

// Runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
