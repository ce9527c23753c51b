// The chart items painted into pictures: where the quota bar and its segments
// land, what is left out, and how the properties announce changes.
#include "diagramitem.h"
#include "linediagram.h"
#include "piediagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Paints the chart items into images and checks pixel colours. A line chart should draw its
// segments inside its min/max range over a background bar inset from the edges, and an empty range
// should draw only that background. A pie chart should draw only a blue frame with nothing painted
// inside. The cases also check that setters signal only real changes, and that the item list drops
// segments without owning them. render() is the one path into painting: it gives each chart a
// white canvas of its own size and calls paint() directly.
const QColor kBackground(0x20, 0x20, 0x20);
const QColor kSegment(0xE0, 0x10, 0x10);
const QColor kPaper(Qt::white);

// The canvas starts as white paper, so any pixel the chart leaves untouched compares equal to
// kPaper.
QImage render(Diagram &chart)
{
    QImage image(int(chart.width()), int(chart.height()), QImage::Format_ARGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    chart.paint(&painter);
    return image;
}

// The bar's middle row for a chart of this height.
int barRow(int height)
{
    // For the 20-pixel charts (20 - 5) / 2 = 7, and for the 16-pixel one it is 5; the integer
    // division drops the half.
    return (height - 5) / 2;
}

} // namespace

class tst_Charts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineDiagramPlacesSegmentsInItsRange_data();
    void lineDiagramPlacesSegmentsInItsRange();
    void anEmptyRangeDrawsOnlyTheBackground();
    void settersAnnounceRealChangesOnly();
    void theListForgetsSegmentsWithoutDeletingThem();
    void pieDiagramDrawsItsFrameOnly();
};

void tst_Charts::lineDiagramPlacesSegmentsInItsRange_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // Columns on the bar's row that show the segment, and ones that show
    // the background beneath it.
    QTest::addColumn<QList<int>>("segmentColumns");
    QTest::addColumn<QList<int>>("backgroundColumns");
    // The range is 0 to 1000 over 200 pixels. Columns 6 and 194 are the bar's ends as checked
    // here, and 0 and 199 stay paper.
    QTest::newRow("first half") << 0.0 << 500.0 << QList<int> {6, 50, 94} << QList<int> {100, 150, 194};
    QTest::newRow("middle") << 250.0 << 750.0 << QList<int> {56, 100, 144} << QList<int> {10, 45, 155, 190};
    QTest::newRow("whole range") << 0.0 << 1000.0 << QList<int> {6, 100, 194} << QList<int> {};
    // Four pixels long: a dot of caps only, so nothing is drawn.
    QTest::newRow("too short") << 0.0 << 20.0 << QList<int> {} << QList<int> {6, 10, 100};
}

void tst_Charts::lineDiagramPlacesSegmentsInItsRange()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QList<int>, segmentColumns);
    QFETCH(QList<int>, backgroundColumns);
    LineDiagram chart;
    chart.setSize(QSizeF(200, 20));
    chart.setMin(0);
    chart.setMax(1000);
    chart.setBackgroundColor(kBackground);
    DiagramItem segment;
    segment.setFrom(from);
    segment.setTo(to);
    segment.setColorFrom(kSegment);
    segment.setColorTo(kSegment);
    // The name is set but, as the case expects, it adds no pixels that would disturb the probed
    // row.
    segment.setName(QStringLiteral("never drawn"));
    chart.appendItem(&segment);

    const QImage image = render(chart);
    const int y = barRow(20);
    for (int x : segmentColumns)
        QCOMPARE(image.pixelColor(x, y), kSegment);
    for (int x : backgroundColumns)
        QCOMPARE(image.pixelColor(x, y), kBackground);
    // The bar keeps its inset from both edges and off the rows far from it.
    QCOMPARE(image.pixelColor(0, y), kPaper);
    QCOMPARE(image.pixelColor(199, y), kPaper);
    QCOMPARE(image.pixelColor(100, 0), kPaper);
    QCOMPARE(image.pixelColor(100, 19), kPaper);
}

void tst_Charts::anEmptyRangeDrawsOnlyTheBackground()
{
    LineDiagram chart;
    chart.setSize(QSizeF(120, 16));
    chart.setBackgroundColor(kBackground);
    chart.setMin(0);
    // Min equal to max leaves no range, so the 0–10 segment must not show anywhere on the bar.
    chart.setMax(0);
    DiagramItem segment;
    segment.setTo(10);
    segment.setColorFrom(kSegment);
    segment.setColorTo(kSegment);
    chart.appendItem(&segment);
    const QImage image = render(chart);
    for (int x : {6, 60, 114})
        QCOMPARE(image.pixelColor(x, barRow(16)), kBackground);
}

void tst_Charts::settersAnnounceRealChangesOnly()
{
    LineDiagram chart;
    QSignalSpy min(&chart, &Diagram::minChanged);
    QSignalSpy max(&chart, &Diagram::maxChanged);
    QSignalSpy colour(&chart, &Diagram::backgroundColorChanged);
    chart.setMin(100);
    // A change of 1e-11 counts as no change, so only the first setMin signals, with 100.
    chart.setMin(100 + 1e-11);
    chart.setMax(5);
    chart.setMax(5);
    chart.setBackgroundColor(kBackground);
    // A colour rebuilt from the same RGB value equals the first one and does not signal again.
    chart.setBackgroundColor(QColor(kBackground.rgb()));
    QCOMPARE(min.count(), 1);
    QCOMPARE(min.at(0).at(0).toDouble(), 100.0);
    QCOMPARE(max.count(), 1);
    QCOMPARE(colour.count(), 1);

    DiagramItem segment;
    QSignalSpy from(&segment, &DiagramItem::fromChanged);
    QSignalSpy name(&segment, &DiagramItem::nameChanged);
    QSignalSpy colourTo(&segment, &DiagramItem::colorToChanged);
    segment.setFrom(3);
    segment.setFrom(3);
    segment.setName(QStringLiteral("minutes"));
    segment.setName(QStringLiteral("minutes"));
    segment.setColorTo(kSegment);
    segment.setColorTo(kSegment);
    QCOMPARE(from.count(), 1);
    QCOMPARE(name.count(), 1);
    QCOMPARE(colourTo.count(), 1);
    QCOMPARE(colourTo.at(0).at(0).value<QColor>(), kSegment);
}

void tst_Charts::theListForgetsSegmentsWithoutDeletingThem()
{
    LineDiagram chart;
    // Both segments are parented to the test object, so only that parent, or an explicit delete,
    // can destroy them.
    QPointer<DiagramItem> first = new DiagramItem(this);
    QPointer<DiagramItem> second = new DiagramItem(this);
    QQmlListProperty<DiagramItem> list = chart.items();
    list.append(&list, first);
    list.append(&list, second);
    QCOMPARE(list.count(&list), 2);
    QCOMPARE(list.at(&list, 1), second.data());
    QCOMPARE(chart.item(0), first.data());
    // Clearing the list must only forget the segments; the guarded pointers prove both still
    // exist.
    list.clear(&list);
    QCOMPARE(chart.itemCount(), 0);
    QVERIFY(first && second);
    // A segment destroyed while listed leaves the list, so painting never
    // reaches a dangling pointer.
    chart.appendItem(first);
    chart.appendItem(second);
    // Deleting the first listed segment drops it from the chart, so index 0 becomes the second
    // segment.
    delete first;
    QCOMPARE(chart.itemCount(), 1);
    QCOMPARE(chart.item(0), second.data());
    delete second;
}

// The segment covers the whole 0–10 range, yet the case expects nothing of it inside the frame.
void tst_Charts::pieDiagramDrawsItsFrameOnly()
{
    PieDiagram chart;
    chart.setSize(QSizeF(100, 50));
    chart.setBackgroundColor(kBackground);
    chart.setMin(0);
    chart.setMax(10);
    DiagramItem segment;
    segment.setTo(10);
    segment.setColorFrom(kSegment);
    chart.appendItem(&segment);
    const QImage image = render(chart);
    const QColor blue(Qt::blue);
    // The corners and edge midpoints of the 100 × 50 item are all blue.
    for (const QPoint &edge : {QPoint(0, 0), QPoint(99, 20), QPoint(50, 49), QPoint(0, 49), QPoint(99, 0)})
        QCOMPARE(image.pixelColor(edge), blue);
    // One pixel in from the edges, and at the centre, the canvas is still paper: neither the
    // background colour nor the segment is filled in.
    for (const QPoint &inside : {QPoint(98, 20), QPoint(50, 48), QPoint(50, 25)})
        QCOMPARE(image.pixelColor(inside), kPaper);
}

QTEST_MAIN(tst_Charts)
#include "tst_charts.moc"
