/*
 * Tests the command-line parser in two ways. In process, parse() is fed argument lists whose first
 * entry stands for the program name, and the flags, the debug settings file and the number to dial
 * are read back. For --help, --version and an unknown option, the real program is started through
 * ChildScenario::runProgram, and its exit code and output are checked. Further tests cover reading
 * an unparsed parser and rejecting bad options.
 */
#include "childscenario.h"
#include "commandlineparser.h"

#include <QTest>

class TestCommandLineParser : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void unparsedReadsAsNothingGiven();
    void rejectsUnknownOptions();
    void helpAndVersionAnswerAndExit_data();
    void helpAndVersionAnswerAndExit();
};

void TestCommandLineParser::parses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("forceMultiple");
    QTest::addColumn<bool>("debugFileSet");
    QTest::addColumn<QString>("debugFile");
    QTest::addColumn<QString>("number");

    // Prepends a program name, which parse() takes as argv[0], so each listed string is a real
    // argument.
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList result {QStringLiteral("zelphone")};
        for (const char *arg : list)
            result.append(QString::fromUtf8(arg));
        return result;
    };
    // With no positional argument the number must be a null QString, which parses() checks
    // separately.
    QTest::newRow("nothing") << args({}) << false << false << QString() << QString();
    // Only the first positional argument becomes the number; "456" is ignored.
    QTest::newRow("first of two numbers")
        << args({"123", "456"}) << false << false << QString() << QStringLiteral("123");
    QTest::newRow("short name") << args({"--fmp"}) << true << false << QString() << QString();
    QTest::newRow("long name") << args({"--force_multiple_instance"}) << true << false << QString()
                               << QString();
    QTest::newRow("debug file") << args({"--dpasf", "/tmp/debug.ini"}) << false << true
                                << QStringLiteral("/tmp/debug.ini") << QString();
    // The value may follow '=' in the same argument and keep its spaces.
    QTest::newRow("debug file with equals")
        << args({"--dpasf=/x y/d.ini"}) << false << true << QStringLiteral("/x y/d.ini") << QString();
    QTest::newRow("url and options") << args({"--fmp", "tel:+74951234567", "--dpasf", "a.ini"}) << true
                                     << true << QStringLiteral("a.ini") << QStringLiteral("tel:+74951234567");
    // After "--" nothing is read as an option, so "--fmp" becomes the number and the force flag
    // stays off.
    QTest::newRow("number after --") << args({"--", "--fmp"}) << false << false << QString()
                                     << QStringLiteral("--fmp");
}

void TestCommandLineParser::parses()
{
    QFETCH(QStringList, arguments);
    CommandLineParser parser;
    // On failure the parser's own error text becomes the test message.
    QVERIFY2(parser.parse(arguments), qPrintable(parser.errorText()));
    QTEST(parser.forceMultipleInstanceOptionIsSet(), "forceMultiple");
    QTEST(parser.debugProductApplicationSettingsFileIsSet(), "debugFileSet");
    QTEST(parser.debugProductApplicationSettingsFile(), "debugFile");
    QFETCH(QString, number);
    QCOMPARE(parser.numberToDial(), number);
    // QString equality treats null and empty as equal, so null-ness needs its own comparison.
    QCOMPARE(parser.numberToDial().isNull(), number.isNull());
}

void TestCommandLineParser::unparsedReadsAsNothingGiven()
{
    CommandLineParser parser;
    // Any warning at all fails the test, so reading values before parse() must stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!parser.isParsed());
    QVERIFY(!parser.forceMultipleInstanceOptionIsSet());
    QVERIFY(!parser.debugProductApplicationSettingsFileIsSet());
    QVERIFY(parser.numberToDial().isNull());
}

void TestCommandLineParser::rejectsUnknownOptions()
{
    CommandLineParser parser;
    QVERIFY(!parser.parse({QStringLiteral("zelphone"), QStringLiteral("--bogus")}));
    QVERIFY(parser.errorText().contains(QLatin1String("bogus")));
    // An option that needs a value fails when given none; the same parser object is reused for
    // this second parse.
    QVERIFY(!parser.parse({QStringLiteral("zelphone"), QStringLiteral("--dpasf")}));
}

void TestCommandLineParser::helpAndVersionAnswerAndExit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expectedOutput");
    QTest::addColumn<bool>("onStandardError");

    QTest::newRow("help") << QStringList {QStringLiteral("--help")} << 0
                          << QStringList {QStringLiteral("number"),
                                          QStringLiteral("Number to dial"),
                                          QStringLiteral("--force_multiple_instance, --fmp"),
                                          QStringLiteral(
                                              "Running several instances of application at the same time"),
                                          QStringLiteral("--dpasf <settings_file.ini>"),
                                          QStringLiteral("Debug product application settings file"),
                                          QStringLiteral("--version")}
                          << false;
    // Version output goes to standard output with exit code 0.
    QTest::newRow("version") << QStringList {QStringLiteral("--version")} << 0
                             << QStringList {QStringLiteral("zelphone 5.24.0.1")} << false;
    // An unknown option ends with exit code 1 and reports on standard error.
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--bogus")} << 1
                                    << QStringList {QStringLiteral("Unknown option 'bogus'.")} << true;
}

void TestCommandLineParser::helpAndVersionAnswerAndExit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedOutput);
    QFETCH(bool, onStandardError);

    // Runs as a separate process because these options print and end the program, with the exit
    // code checked below.
    const ChildScenario::Result result = ChildScenario::runProgram(QStringLiteral(ZELPHONE_PATH), arguments);
    // The child must have finished before its exit status and code are read.
    QVERIFY(result.finished);
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QTEST(result.exitCode, "exitCode");
    // Help wraps long descriptions; compare with the blanks folded.
    const QString output =
        QString::fromUtf8(onStandardError ? result.standardError : result.standardOutput).simplified();
    // std::as_const keeps the range-for from detaching the shared list.
    for (const QString &expected : std::as_const(expectedOutput))
        QVERIFY2(output.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + output));
}

QTEST_GUILESS_MAIN(TestCommandLineParser)
#include "tst_commandlineparser.moc"
