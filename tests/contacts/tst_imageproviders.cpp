#include "autoavatarimageprovider.h"
#include "contactsthumbimageprovider.h"
#include "photoimageprovider.h"
#include "safethreadpixmaphashimageprovider.h"
#include "thumbscontainer.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

class TestImageProviders : public QObject
{
    Q_OBJECT

private slots:
    void contactsThumbServesTheCache();
    void pixmapHashServesPublishedImages();
    void autoAvatarHasTheRequestedSize_data();
    void autoAvatarHasTheRequestedSize();
    void photoIsReadFromAFile();
};

namespace {
QImage filled(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
} // namespace

void TestImageProviders::contactsThumbServesTheCache()
{
    ThumbsContainer::instance()->insertThumb({2, QStringLiteral("77")}, filled(200, 200, Qt::red), "hash");
    ContactsThumbImageProvider provider;
    QSize size;
    const QImage thumb = provider.requestImage(QStringLiteral("2;77"), &size, QSize(50, 50));
    QCOMPARE(size, QSize(50, 50));
    QCOMPARE(thumb.pixelColor(25, 25), QColor(Qt::red));

    QVERIFY(provider.requestImage(QStringLiteral("2;78"), &size, QSize()).isNull());
    QVERIFY(provider.requestImage(QStringLiteral("garbage"), &size, QSize()).isNull());
    ThumbsContainer::instance()->clear();
}

void TestImageProviders::pixmapHashServesPublishedImages()
{
    SafeThreadPixmapHashImageProvider provider;
    SafeThreadPixmapHashImageProvider::insert(QStringLiteral("banner"), filled(40, 20, Qt::blue));
    QSize size;
    QCOMPARE(provider.requestImage(QStringLiteral("banner"), &size, QSize()).pixelColor(1, 1),
             QColor(Qt::blue));
    QCOMPARE(size, QSize(40, 20));
    SafeThreadPixmapHashImageProvider::remove(QStringLiteral("banner"));
    QVERIFY(provider.requestImage(QStringLiteral("banner"), &size, QSize()).isNull());
}

void TestImageProviders::autoAvatarHasTheRequestedSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("default") << QSize() << QSize(200, 200);
    QTest::newRow("square") << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("oblong") << QSize(80, 40) << QSize(40, 40);
}

void TestImageProviders::autoAvatarHasTheRequestedSize()
{
    QFETCH(QSize, requested);
    AutoAvatarImageProvider provider;
    QSize size;
    const QImage avatar = provider.requestImage(QStringLiteral("Ivan Petrov"), &size, requested);
    QTEST(size, "expected");
    QCOMPARE(avatar.size(), size);
    // Round: the corner stays clear, the centre is painted.
    QCOMPARE(avatar.pixelColor(0, 0).alpha(), 0);
    QVERIFY(avatar.pixelColor(size.width() / 2, size.height() / 4).alpha() > 0);
}

void TestImageProviders::photoIsReadFromAFile()
{
    const QString path = QDir::temp().absoluteFilePath(QStringLiteral("photo.png"));
    QVERIFY(filled(300, 150, Qt::green).save(path));
    PhotoImageProvider provider;
    QSize size;
    const QImage photo = provider.requestImage(path, &size, QSize(100, 100));
    QCOMPARE(size, QSize(100, 50));
    QCOMPARE(photo.pixelColor(50, 25), QColor(Qt::green));
    QVERIFY(provider.requestImage(path + QStringLiteral(".missing"), &size, QSize()).isNull());
}

QTEST_MAIN(TestImageProviders)
#include "tst_imageproviders.moc"
