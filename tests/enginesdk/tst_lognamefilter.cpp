/*
 * Tests filterMessageString, which returns a copy of the text with library names replaced and also
 * stores that copy through its second argument; the copy is freed with bctbx_free. The rows cover
 * every occurrence of a name, names inside words, the case forms that are and are not replaced,
 * and text that must stay unchanged. A null text gives null in both places, and the output pointer
 * may itself be null.
 */
#include "lognamefilter.h"

#include <QTest>

#include <bctoolbox/port.h>

namespace {

// The filter's copy as text, released as its contract says.
QByteArray filtered(const char *text)
{
    // Reports a mismatch as its own text, so the row fails with a readable value if the returned
    // and stored pointers differ.
    char *out = nullptr;
    char *returned = filterMessageString(text, &out);
    if (returned != out)
        return QByteArrayLiteral("<returned and stored copies differ>");
    const QByteArray copy(out);
    bctbx_free(out);
    return copy;
}

} // namespace

class TestLogNameFilter : public QObject
{
    Q_OBJECT
private slots:
    void neutralNames_data();
    void neutralNames();
    void nullTextGivesNothing();
    void outputMayBeOmitted();
};

void TestLogNameFilter::neutralNames_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("library domain") << QByteArray("liblinphone") << QByteArray("libvoipengine");
    QTest::newRow("media domain") << QByteArray("mediastreamer") << QByteArray("mediaengine");
    QTest::newRow("toolbox domain") << QByteArray("bctbx") << QByteArray("voiptbx");
    QTest::newRow("sip domain") << QByteArray("belle-sip") << QByteArray("sipstack");
    QTest::newRow("rtp domain") << QByteArray("ortp") << QByteArray("rtpstack");
    // The default domain's name is not in the list, so it is kept.
    QTest::newRow("default domain untouched") << QByteArray("bctoolbox") << QByteArray("bctoolbox");
    QTest::newRow("capitalised") << QByteArray("Linphone core started")
                                 << QByteArray("Voipengine core started");
    // Only lowercase and first-letter-capitalised forms are replaced; all-capital forms stay.
    QTest::newRow("capitals left") << QByteArray("LINPHONE ORTP MEDIASTREAMER")
                                   << QByteArray("LINPHONE ORTP MEDIASTREAMER");
    // "oRTP" becomes "Rtpstack", so this mixed-case form has its own replacement.
    QTest::newRow("rtp both cases") << QByteArray("oRTP and ortp") << QByteArray("Rtpstack and rtpstack");
    QTest::newRow("every occurrence") << QByteArray("linphone, linphone and linphone")
                                      << QByteArray("voipengine, voipengine and voipengine");
    QTest::newRow("inside words") << QByteArray("read linphonerc, libortp.so")
                                  << QByteArray("read voipenginerc, librtpstack.so");
    // Underscored and joined spellings are replaced as well as the hyphenated one.
    QTest::newRow("underscored") << QByteArray("belle_sip_stack_new") << QByteArray("sip_stack_stack_new");
    QTest::newRow("joined") << QByteArray("bellesip") << QByteArray("sipstack");
    QTest::newRow("media capitalised")
        << QByteArray("Mediastreamer ticker") << QByteArray("Mediaengine ticker");
    QTest::newRow("path") << QByteArray("/usr/share/sounds/linphone/rings/oldphone.wav")
                          << QByteArray("/usr/share/sounds/voipengine/rings/oldphone.wav");
    QTest::newRow("several names") << QByteArray("belle-sip: linphone_core_iterate() via bctbx_list")
                                   << QByteArray("sipstack: voipengine_core_iterate() via voiptbx_list");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("nothing listed") << QByteArray("Call 0x55d2 state changed to StreamsRunning")
                                    << QByteArray("Call 0x55d2 state changed to StreamsRunning");
    // Percent signs and format specifiers are copied as they are.
    QTest::newRow("format characters kept")
        << QByteArray("100% of linphone %s") << QByteArray("100% of voipengine %s");
}

void TestLogNameFilter::neutralNames()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(filtered(text.constData()), expected);
}

void TestLogNameFilter::nullTextGivesNothing()
{
    // Preset to a non-null value, so the test shows that the function writes null instead of
    // leaving out untouched.
    char *out = reinterpret_cast<char *>(this);
    QCOMPARE(filterMessageString(nullptr, &out), nullptr);
    QCOMPARE(out, nullptr);
}

void TestLogNameFilter::outputMayBeOmitted()
{
    // With no output pointer, the copy is still returned and still has to be freed.
    char *copy = filterMessageString("ortp", nullptr);
    QCOMPARE(QByteArray(copy), QByteArray("rtpstack"));
    bctbx_free(copy);
}

QTEST_GUILESS_MAIN(TestLogNameFilter)
#include "tst_lognamefilter.moc"
