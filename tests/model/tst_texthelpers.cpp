// The text helpers that turn plain texts into rich text for QML text items.
#include "appealsyntaxhighlighter.h"
#include "appealsyntaxhighlighteritem.h"
#include "devicenamehelper.h"
#include "highlighter.h"
#include "htmlhelper.h"

#include <QAbstractTextDocumentLayout>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds the exact anchor the helpers are expected to emit: the href holds the target, and the
// shown text is wrapped in a font tag with a fixed link colour.
QString link(const char *target, const char *shown)
{
    return QStringLiteral("<a href=\"%1\"><font color=\"#1974DF\">%2</font></a>")
        .arg(QString::fromUtf8(target), QString::fromUtf8(shown));
}

// A phone link uses the number as both the href and the shown text. For example,
// "8-916-123-45-67,12" keeps its comma tail in both places.
QString phone(const char *number)
{
    return link(number, number);
}

// Unlike link, a mention has a style that drops the underline, takes its colour from the caller
// and puts the numeric id in the href.
QString mention(const char *id, const char *color, const char *name)
{
    return QStringLiteral("<a href=\"%1\" style='text-decoration: none'><font color=\"%2\">%3</font></a>")
        .arg(QString::fromUtf8(id), QString::fromUtf8(color), QString::fromUtf8(name));
}

// The (start, length) of every range of the block coloured in color.
QList<QPair<int, int>> colouredRanges(const QTextBlock &block, const QColor &color)
{
    QList<QPair<int, int>> ranges;
    // A syntax highlighter keeps its colouring as format ranges on each block's layout, not in the
    // document's character formats, so the ranges are read from here.
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        // The colours must match exactly; ranges in any other colour, or with no foreground set,
        // are left out.
        if (range.format.foreground().color() == color)
            ranges.append({range.start, range.length});
    }
    return ranges;
}

} // namespace

// Data-driven test object: for each X_data slot, QtTest builds a table from its columns and rows,
// then runs slot X once per row, with QFETCH reading that row's values.
class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void convertLinks_data();
    void convertLinks();
    void convertPhones_data();
    void convertPhones();
    void convertAppeal_data();
    void convertAppeal();
    void validations_data();
    void validations();
    void deviceNames_data();
    void deviceNames();
    void searchHits_data();
    void searchHits();
    void mentionsAreColouredWhileTyping();
    void itemAttachesOneHighlighterToItsTextItem();
    void itemWithoutTextDocumentAttachesNothing();
    void itemColorChangesAreAnnounced();
};

void TestTextHelpers::convertLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("secure link keeps its scheme")
        << "see https://www.example.com/docs/a.pdf today"
        << u"see "_s + link("https://www.example.com/docs/a.pdf", "www.example.com/docs/a.pdf") + u" today"_s;
    QTest::newRow("plain web link") << "http://example.org" << link("http://example.org", "example.org");
    QTest::newRow("bare host points to plain web")
        << "mail.example.com" << link("http://mail.example.com", "mail.example.com");
    QTest::newRow("no dotted word") << "nothing to see here"
                                    << "nothing to see here";
    QTest::newRow("two links") << "a.io and b.io"
                               << link("http://a.io", "a.io") + u" and "_s + link("http://b.io", "b.io");
    QTest::newRow("markup around a link is escaped")
        << "<b>x.com</b>" << u"&lt;b&gt;"_s + link("http://x.com", "x.com") + u"&lt;/b&gt;"_s;
    QTest::newRow("ampersand in a link")
        << "x.com/?a=1&b=2" << link("http://x.com/?a=1&amp;b=2", "x.com/?a=1&amp;b=2");
    QTest::newRow("quote ends a link and is escaped")
        << "go x.com/\"onclick=\"y"
        << u"go "_s + link("http://x.com/", "x.com/") + u"&quot;onclick=&quot;y"_s;
    QTest::newRow("script without link") << "<script>alert(1)</script>"
                                         << "&lt;script&gt;alert(1)&lt;/script&gt;";
}

void TestTextHelpers::convertLinks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The whole string is compared, so the escaping, attribute order and spacing of the anchor
    // must all match character for character.
    QCOMPARE(HtmlHelper::convertLinks(text), expected);
}

void TestTextHelpers::convertPhones_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Digits after a comma are a DTMF tail and stay inside the phone link. The six-digit row below
    // shows the length at which a digit run still counts as too short.
    QTest::newRow("number with DTMF tail")
        << "call 8-916-123-45-67,12 please" << u"call "_s + phone("8-916-123-45-67,12") + u" please"_s;
    QTest::newRow("international form") << "+7(916)1234567" << phone("+7(916)1234567");
    QTest::newRow("too short") << "123456"
                               << "123456";
    QTest::newRow("markup around a number is escaped")
        << "<i>89161234567</i> & co" << u"&lt;i&gt;"_s + phone("89161234567") + u"&lt;/i&gt; &amp; co"_s;
}

void TestTextHelpers::convertPhones()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(HtmlHelper::convertPhones(text), expected);
}

// A mention is "@name(id)" with an id of at most four digits. The colour is written through its
// lower-case "#rrggbb" name, and markup in the name is escaped before it is wrapped.
void TestTextHelpers::convertAppeal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two mentions") << "Hello @Sales(12) and @Desk(345)" << QColor(QStringLiteral("#112233"))
                                  << u"Hello "_s + mention("12", "#112233", "Sales") + u" and "_s
            + mention("345", "#112233", "Desk");
    QTest::newRow("colour name is lower-case")
        << "@Ann(1)" << QColor(QStringLiteral("#AABBCC")) << mention("1", "#aabbcc", "Ann");
    QTest::newRow("id of five digits is no mention") << "@Ann(12345)" << QColor(Qt::red) << "@Ann(12345)";
    QTest::newRow("markup in a name is escaped")
        << "@<img src=x>(7) <b>" << QColor(QStringLiteral("#000000"))
        << mention("7", "#000000", "&lt;img src=x&gt;") + u" &lt;b&gt;"_s;
}

void TestTextHelpers::convertAppeal()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(HtmlHelper::convertAppeal(text, color), expected);
}

void TestTextHelpers::validations_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The enum only labels the kind column. validations reads the column back as 0, 1 or 2 by
    // value, so the order here must match.
    enum { Link, Phone, Appeal };

    QTest::newRow("link: dotted host") << int(Link) << "example.com" << true;
    QTest::newRow("link: scheme upper-case") << int(Link) << "HTTPS://example.com" << true;
    QTest::newRow("link: one word") << int(Link) << "example" << false;
    // Validation needs the whole string to be a link; a sentence that merely contains one fails.
    QTest::newRow("link: inside a sentence") << int(Link) << "see example.com" << false;
    QTest::newRow("phone: international") << int(Phone) << "+7(916)1234567" << true;
    QTest::newRow("phone: with DTMF") << int(Phone) << "89161234567,55" << true;
    QTest::newRow("phone: six digits") << int(Phone) << "123456" << false;
    QTest::newRow("appeal: four digits") << int(Appeal) << "1234" << true;
    QTest::newRow("appeal: five digits") << int(Appeal) << "12345" << false;
    QTest::newRow("appeal: empty") << int(Appeal) << "" << false;
}

void TestTextHelpers::validations()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Kind 0 checks a link, 1 a phone, and any other value an appeal id.
    const bool result = kind == 0 ? HtmlHelper::validateLink(text)
        : kind == 1               ? HtmlHelper::validatePhone(text)
                                  : HtmlHelper::validateAppeal(text);
    QCOMPARE(result, valid);
}

// A device name loses its prefix only when a single word comes before ": ". "My Card: X" has a
// blank in the prefix and is kept, and a name spanning two lines is kept whole.
void TestTextHelpers::deviceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("driver prefix") << "AU: Built-in Microphone"
                                   << "Built-in Microphone";
    QTest::newRow("pulse prefix") << "PulseAudio: Headset (USB)"
                                  << "Headset (USB)";
    QTest::newRow("no prefix") << "Built-in Microphone"
                               << "Built-in Microphone";
    QTest::newRow("blank before the colon") << "My Card: X"
                                            << "My Card: X";
    QTest::newRow("two lines") << "AU: one\ntwo"
                               << "AU: one\ntwo";
}

void TestTextHelpers::deviceNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(DeviceNameHelper::convert(name), shown);
}

// Each hit is a case-sensitive plain substring wrapped in a fixed-colour font tag. The rows show
// that text and search are both escaped, yet a search never matches inside an entity the escaping
// added, such as "amp" in "R&amp;D".
void TestTextHelpers::searchHits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");

    const QString hit = QStringLiteral("<font color=\"#993399\">%1</font>");
    QTest::newRow("every occurrence") << "abcabc"
                                      << "bc" << u"a"_s + hit.arg(u"bc"_s) + u"a"_s + hit.arg(u"bc"_s);
    QTest::newRow("case-sensitive") << "abcabc"
                                    << "BC"
                                    << "abcabc";
    QTest::newRow("not a pattern") << "a.c abc"
                                   << "." << u"a"_s + hit.arg(u"."_s) + u"c abc"_s;
    // An empty search still escapes the text but marks nothing, for example "a<b" gives "a&lt;b".
    QTest::newRow("empty search marks nothing") << "a<b"
                                                << ""
                                                << "a&lt;b";
    QTest::newRow("markup in the text is escaped")
        << "<b>Ann</b>"
        << "Ann" << u"&lt;b&gt;"_s + hit.arg(u"Ann"_s) + u"&lt;/b&gt;"_s;
    QTest::newRow("escapes are never hit") << "R&D"
                                           << "amp"
                                           << "R&amp;D";
    QTest::newRow("markup in the search is escaped") << "1<2"
                                                     << "<" << u"1"_s + hit.arg(u"&lt;"_s) + u"2"_s;
}

void TestTextHelpers::searchHits()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    // A fresh Highlighter is made for each row, so no state carries over between rows.
    QCOMPARE(Highlighter().highlight(text, search), expected);
}

void TestTextHelpers::mentionsAreColouredWhileTyping()
{
    QTextDocument document;
    // As in a text item: a document without a layout announces no changes.
    document.documentLayout();
    const QColor color(QStringLiteral("#713681"));
    // The highlighter is a child of the document and is freed with it, so the raw new has an
    // owner.
    new AppealSyntaxHighlighter(color, &document);
    // Typed text is coloured as it arrives: the at sign, the name and the
    // parenthesised id, each mention apart.
    QTextCursor cursor(&document);
    // Tracing the first line: "Hi " takes positions 0 to 2, so "@Sales(12)" starts at 3 with
    // length 10. " and " fills 13 to 17, so "@Desk(345)" starts at 18, also with length 10.
    cursor.insertText(QStringLiteral("Hi @Sales(12) and @Desk(345)!\nno mention here"));
    QCOMPARE(colouredRanges(document.firstBlock(), color), (QList<QPair<int, int>> {{3, 10}, {18, 10}}));
    // The second line holds no "@name(id)", so no range in the highlight colour may appear there.
    QVERIFY(colouredRanges(document.lastBlock(), color).isEmpty());
}

void TestTextHelpers::itemAttachesOneHighlighterToItsTextItem()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // An empty URL is enough for inline QML; if creation fails, errorString explains why in the
    // check below.
    component.setData("import QtQuick\nTextEdit { text: \"to @Ann(7)\" }", QUrl());
    std::unique_ptr<QObject> textEdit(component.create());
    QVERIFY2(textEdit, qPrintable(component.errorString()));

    // The item takes the text item as its parent, and init is expected to reach that item's text
    // document through it. Calling init twice below checks that a second call adds no second
    // highlighter.
    auto *item = new AppealSyntaxHighlighterItem(textEdit.get());
    item->setColor(QColor(QStringLiteral("#00aa00")));
    item->init();
    item->init();

    // TextEdit exposes its document as a QQuickTextDocument, and textDocument() unwraps the
    // QTextDocument that the highlighter is parented to.
    auto *document = textEdit->property("textDocument").value<QQuickTextDocument *>()->textDocument();
    QCOMPARE(document->findChildren<AppealSyntaxHighlighter *>().size(), 1);
    // Setting the text again sends it through the highlighter. QTRY_COMPARE then spins the event
    // loop until the colouring shows, since it may be applied later. "@Ann(7)" starts at 3 and
    // spans 7 characters.
    document->setPlainText(QStringLiteral("to @Ann(7)"));
    QTRY_COMPARE(colouredRanges(document->firstBlock(), QColor(QStringLiteral("#00aa00"))),
                 (QList<QPair<int, int>> {{3, 7}}));
}

void TestTextHelpers::itemWithoutTextDocumentAttachesNothing()
{
    QObject plainParent;
    auto *item = new AppealSyntaxHighlighterItem(&plainParent);
    // ignoreMessage must come before init. QtTest swallows the matching warning and fails the test
    // if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no text document")));
    item->init();
    // A plain QObject has no text document, so init leaves no highlighter anywhere under it.
    QVERIFY(plainParent.findChildren<AppealSyntaxHighlighter *>().isEmpty());
}

void TestTextHelpers::itemColorChangesAreAnnounced()
{
    AppealSyntaxHighlighterItem item;
    // The default colour is the same one the typing test passes to the highlighter itself.
    QCOMPARE(item.color(), QColor(QStringLiteral("#713681")));
    QSignalSpy changed(&item, &AppealSyntaxHighlighterItem::colorChanged);
    // Setting the colour it already has must not emit colorChanged; only a real change does, with
    // the new colour as the signal's first argument.
    item.setColor(QColor(QStringLiteral("#713681")));
    QCOMPARE(changed.count(), 0);
    item.setColor(Qt::blue);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<QColor>(), QColor(Qt::blue));
}

QTEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
