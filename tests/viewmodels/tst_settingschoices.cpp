// How the settings screen and the permission screens read what the engine
// and the platform report: the gain and transport rows, and the permission
// states, including values outside the known ones.
#include "settingsviewmodel.h"
#include "useraccesspermissionsviewmodel.h"

#include <QTest>

// Each check pairs a _data slot, which fills a table of named rows, with a slot of the same name
// that QTest runs once per row, fetching the row's columns by name.
class tst_SettingsChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gainSnapsToARow_data();
    void gainSnapsToARow();
    void transportRowFollowsTheUdpFlag_data();
    void transportRowFollowsTheUdpFlag();
    void permissionStatesAreConverted_data();
    void permissionStatesAreConverted();
};

void tst_SettingsChoices::gainSnapsToARow_data()
{
    QTest::addColumn<int>("engineDb");
    QTest::addColumn<int>("row");
    // The expected rows clamp to -15..15 and otherwise cut towards zero, never rounding to the
    // nearer row: 14 gives 12 and -4 gives -3.
    QTest::newRow("above the range") << 16 << 15;
    QTest::newRow("below the range") << -20 << -15;
    QTest::newRow("negative, cut towards zero") << -4 << -3;
    QTest::newRow("positive, cut towards zero") << 14 << 12;
    QTest::newRow("on a row") << 6 << 6;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("lowest row") << -15 << -15;
}

void tst_SettingsChoices::gainSnapsToARow()
{
    QFETCH(int, engineDb);
    QFETCH(int, row);
    QCOMPARE(ViewModel::SettingsVM::gainRowValue(engineDb), row);
}

void tst_SettingsChoices::transportRowFollowsTheUdpFlag_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("row");
    // Only the lowest bit decides. Odd flags (1, 3, 5) give "1" and even ones (0, 2, 6) give "2",
    // so the bit of 4 in 5 and 6 is ignored.
    QTest::newRow("UDP") << 1 << "1";
    QTest::newRow("TCP") << 2 << "2";
    QTest::newRow("both") << 3 << "1";
    QTest::newRow("neither") << 0 << "2";
    QTest::newRow("UDP without IPv6") << 5 << "1";
    QTest::newRow("TCP without IPv6") << 6 << "2";
}

void tst_SettingsChoices::transportRowFollowsTheUdpFlag()
{
    QFETCH(int, flags);
    QFETCH(QString, row);
    QCOMPARE(ViewModel::SettingsVM::transportRowValue(flags), row);
}

void tst_SettingsChoices::permissionStatesAreConverted_data()
{
    using P = ViewModel::UserAccessPermissions;
    QTest::addColumn<int>("platformState");
    QTest::addColumn<int>("access");
    QTest::newRow("not determined") << 0 << int(P::Undetermined);
    QTest::newRow("refused") << 1 << int(P::Restricted);
    QTest::newRow("granted") << 2 << int(P::Granted);
    QTest::newRow("in the background") << 3 << int(P::BackgroundGranted);
    QTest::newRow("being asked") << 4 << int(P::StateInRequest);
    // Platform values 0 to 4 map one to one. A value outside them, here 7, falls back to
    // Restricted, the same as refused.
    QTest::newRow("unknown") << 7 << int(P::Restricted);
}

void tst_SettingsChoices::permissionStatesAreConverted()
{
    QFETCH(int, platformState);
    QFETCH(int, access);
    // The raw int is cast to Platform::PermissionState so values outside the known ones can be
    // passed in. The result is compared as an int against the table.
    QCOMPARE(int(ViewModel::UserAccessPermissions::fromPlatform(Platform::PermissionState(platformState))),
             access);
}

QTEST_GUILESS_MAIN(tst_SettingsChoices)
#include "tst_settingschoices.moc"
