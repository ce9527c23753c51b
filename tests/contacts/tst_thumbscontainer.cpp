/*
 * Tests the shared thumbnail cache and the job that fills it. ThumbsContainer::instance() is one
 * process-wide store keyed by Identity, where each image carries a hash that decides whether a
 * hash-checked removal keeps it; entries outlive a test function, so cleanup() empties the store
 * after each. ThumbCreator::createThumb decodes a Base64 avatar into a 200 x 200 image, cropping
 * wide pictures to their centred square and returning a transparent image when the data cannot be
 * read. A ThumbCreator job runs on the global thread pool, stores its thumbnail in the container
 * and only then emits thumbReady.
 */
#include "iconthumbscreatoralgorithms.h"
#include "thumbscontainer.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using Model::Contacts::Identity;

namespace {

// A PNG of three vertical bands (red | green | blue), Base64 as contacts store it.
QByteArray bandedIconBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int band = width / 3;
    painter.fillRect(0, 0, band, height, Qt::red);
    painter.fillRect(band, 0, width - 2 * band, height, Qt::green);
    painter.fillRect(width - band, 0, band, height, Qt::blue);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saved as PNG into memory and Base64-encoded, the form createThumb reads.
    image.save(&buffer, "PNG");
    return png.toBase64();
}

} // namespace

class TestThumbsContainer : public QObject
{
    Q_OBJECT

private slots:
    // The container is a singleton, so clearing after each test keeps its entries from reaching
    // the next one.
    void cleanup() { ThumbsContainer::instance()->clearThumbs(); }

    void removeKeepsOnlyTheSameNonEmptyHash_data();
    void removeKeepsOnlyTheSameNonEmptyHash();
    void removeWithoutEntryDoesNothing();
    void removeByIdentityAndClearDropWhateverTheHash();
    void wideAvatarCroppedToCentredSquare();
    void unreadableAvatarGivesTransparentThumb_data();
    void unreadableAvatarGivesTransparentThumb();
    void jobStoresThumbThenSignals();
};

// A removal with a hash keeps the entry only when the given hash is non-empty and equal to the
// stored one; an empty given hash removes even an entry that was stored without a hash.
void TestThumbsContainer::removeKeepsOnlyTheSameNonEmptyHash_data()
{
    QTest::addColumn<QByteArray>("storedHash");
    QTest::addColumn<QByteArray>("givenHash");
    QTest::addColumn<bool>("kept");

    QTest::newRow("same hash") << QByteArray("h1") << QByteArray("h1") << true;
    QTest::newRow("other hash") << QByteArray("h1") << QByteArray("h2") << false;
    QTest::newRow("empty given hash") << QByteArray("h1") << QByteArray() << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false;
}

void TestThumbsContainer::removeKeepsOnlyTheSameNonEmptyHash()
{
    QFETCH(QByteArray, storedHash);
    QFETCH(QByteArray, givenHash);
    QFETCH(bool, kept);

    ThumbsContainer *cache = ThumbsContainer::instance();
    const Identity contact {1, QStringLiteral("7")};
    // Same id string, other kind.
    const Identity neighbour {2, QStringLiteral("7")};
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    cache->insertThumb(contact, image, storedHash);
    cache->insertThumb(neighbour, image, storedHash);

    cache->removeThumb(contact, givenHash);

    QCOMPARE(cache->thumbForIdPresented(contact), kept);
    QCOMPARE(cache->getThumb(contact).isNull(), !kept);
    // Identities differing only in kind are different entries.
    QVERIFY(cache->thumbForIdPresented(neighbour));
}

void TestThumbsContainer::removeWithoutEntryDoesNothing()
{
    ThumbsContainer *cache = ThumbsContainer::instance();
    // A removal that finds nothing creates no entry.
    cache->removeThumb({1, QStringLiteral("absent")}, QByteArray("h"));
    QVERIFY(!cache->thumbForIdPresented({1, QStringLiteral("absent")}));
    QVERIFY(cache->getThumb({1, QStringLiteral("absent")}).isNull());
}

void TestThumbsContainer::removeByIdentityAndClearDropWhateverTheHash()
{
    ThumbsContainer *cache = ThumbsContainer::instance();
    const Identity first {2, QStringLiteral("1")};
    const Identity second {2, QStringLiteral("2")};
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    cache->insertThumb(first, image, "h1");
    cache->insertThumb(second, image, "h2");

    // Without a hash the removal is unconditional; repeating it on an absent entry does nothing.
    cache->removeThumb(first);
    QVERIFY(!cache->thumbForIdPresented(first));
    QVERIFY(cache->thumbForIdPresented(second));
    cache->removeThumb(first);

    // clearThumbs drops every entry whatever its hash.
    cache->clearThumbs();
    QVERIFY(!cache->thumbForIdPresented(second));
    QVERIFY(cache->getThumb(second).isNull());
}

void TestThumbsContainer::wideAvatarCroppedToCentredSquare()
{
    // 300 x 100: the centred 100 x 100 square is the green band only.
    const QImage thumb = IconThumbsCreatorAlgorithms::ThumbCreator::createThumb(bandedIconBase64(300, 100));
    // The centred square of a 300 x 100 image is x 100–199, all green; scaled to 200 x 200, every
    // sampled point, corners and centre included, is green.
    QCOMPARE(thumb.size(), QSize(200, 200));
    for (const QPoint point :
         {QPoint(0, 0), QPoint(199, 0), QPoint(100, 100), QPoint(0, 199), QPoint(199, 199)})
        QCOMPARE(thumb.pixelColor(point), QColor(Qt::green));

    // A tall avatar is stretched, not letterboxed: no transparent edges.
    const QImage tall = IconThumbsCreatorAlgorithms::ThumbCreator::createThumb(bandedIconBase64(30, 90));
    // For 30 x 90 the bands are 10 px wide; opaque red at the left edge and blue at the right show
    // all three bands spanning the thumb's full width.
    QCOMPARE(tall.size(), QSize(200, 200));
    QCOMPARE(tall.pixelColor(0, 100).alpha(), 255);
    QCOMPARE(tall.pixelColor(0, 100), QColor(Qt::red));
    QCOMPARE(tall.pixelColor(199, 100), QColor(Qt::blue));
}

void TestThumbsContainer::unreadableAvatarGivesTransparentThumb_data()
{
    QTest::addColumn<QByteArray>("icon");
    // Rows: valid Base64 that is not an image, text that is not Base64, and the first 40 Base64
    // characters of a real PNG.
    QTest::newRow("not an image") << QByteArray("bm90IGFuIGltYWdl");
    QTest::newRow("not Base64") << QByteArray("%%%");
    QTest::newRow("truncated PNG") << bandedIconBase64(30, 30).left(40);
}

void TestThumbsContainer::unreadableAvatarGivesTransparentThumb()
{
    QFETCH(QByteArray, icon);
    const QImage thumb = IconThumbsCreatorAlgorithms::ThumbCreator::createThumb(icon);
    // Unreadable input still yields a full-size image with an alpha channel, fully transparent;
    // the grid sample steps 17 px across and 13 px down.
    QCOMPARE(thumb.size(), QSize(200, 200));
    QVERIFY(thumb.hasAlphaChannel());
    for (int y = 0; y < thumb.height(); y += 13) {
        for (int x = 0; x < thumb.width(); x += 17)
            QCOMPARE(thumb.pixelColor(x, y).alpha(), 0);
    }
}

// The creator auto-deletes and has no parent, so the pool owns it and destroys it after the run;
// the test touches it only before create().
void TestThumbsContainer::jobStoresThumbThenSignals()
{
    const Identity contact {2, QStringLiteral("15")};
    auto *creator = new IconThumbsCreatorAlgorithms::ThumbCreator(contact, bandedIconBase64(90, 90), "v1");
    QVERIFY(creator->autoDelete());
    QCOMPARE(creator->parent(), nullptr);

    bool storedBeforeSignal = false;
    int emissions = 0;
    // Direct: observe on the pool thread, at the moment of the emission.
    connect(
        creator, &IconThumbsCreatorAlgorithms::ThumbCreator::thumbReady, creator,
        [&storedBeforeSignal, &emissions, contact] {
            storedBeforeSignal = ThumbsContainer::instance()->thumbForIdPresented(contact);
            ++emissions;
        },
        Qt::DirectConnection);
    creator->create();
    // Waits up to 10 s for the job; the locals the lambda captures by reference stay alive until
    // then, and results are read only afterwards.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));

    QCOMPARE(emissions, 1);
    QVERIFY(storedBeforeSignal);
    // The hash given to the creator is stored with the thumb.
    QCOMPARE(ThumbsContainer::instance()->thumbHash(contact), QByteArray("v1"));
    const QImage thumb = ThumbsContainer::instance()->getThumb(contact);
    QCOMPARE(thumb.size(), QSize(200, 200));
    QCOMPARE(thumb.pixelColor(100, 100), QColor(Qt::green));
}

QTEST_GUILESS_MAIN(TestThumbsContainer)
#include "tst_thumbscontainer.moc"
