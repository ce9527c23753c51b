// The four image providers QML draws pictures through, the own-avatar
// installer and the picture tables behind them.
#include "autoavatarimageprovider.h"
#include "avatartoimageproviderinstaller.h"
#include "contactsthumbimageprovider.h"
#include "photoimagecontainer.h"
#include "photoimageprovider.h"
#include "safethreadpixmaphash.h"
#include "safethreadpixmaphashimageprovider.h"
#include "thumbscontainer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each slot is one test; cleanup() runs after every one of them and empties the three shared
// picture tables, so a picture stored by one test is never answered in the next.
class TestImageProviders : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void storedPicturesAreStretchedToTheRequestedSize_data();
    void storedPicturesAreStretchedToTheRequestedSize();
    void missingPicturesAreTransparent_data();
    void missingPicturesAreTransparent();
    void photosAreAnsweredAsStored();
    void autoAvatar_data();
    void autoAvatar();
    void autoAvatarInitials_data();
    void autoAvatarInitials();
    void installerStoresTheAvatarBeforeItSaysSo();
    void unreadableAvatarIsInstalledAsMissing();
};

namespace {

// ARGB32 carries an alpha channel, and a solid fill makes every pixel compare exactly against a
// QColor built from the same Qt::GlobalColor.
QImage filled(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Writes the image as PNG into an in-memory buffer and returns it as base64, which is the input
// the installer test passes to installWithConvertion.
QByteArray pngBase64(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// Any name other than the two matched here falls through to PhotoImageProvider, which is how the
// "photoImage" data row reaches it.
std::unique_ptr<QQuickImageProvider> provider(const QString &name)
{
    if (name == u"contactsThumb")
        return std::make_unique<ContactsThumbImageProvider>();
    if (name == u"pixmap")
        return std::make_unique<SafeThreadPixmapHashImageProvider>();
    return std::make_unique<PhotoImageProvider>();
}

// Samples every seventh pixel on both axes, so a 300x300 image is checked at 43 x 43 = 1849
// points. A null image has no rows, so the loops never run and the result is true.
bool fullyTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// The three singletons outlive a single test, so they are cleared here.
void TestImageProviders::cleanup()
{
    ThumbsContainer::instance()->clearThumbs();
    SafeThreadPixmapHash::instance()->clear();
    PhotoImageContainer::instance()->clearPhotoImages();
}

void TestImageProviders::storedPicturesAreStretchedToTheRequestedSize_data()
{
    QTest::addColumn<QString>("providerName");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected"); // invalid: a null image

    // Both providers run through the same five rows. Only the stored picture behind each differs:
    // 200x200 for the thumbnail and 40x20 for the pixmap.
    for (const QString &name : {u"contactsThumb"_qs, u"pixmap"_qs}) {
        // A (-1, -1) request gets a 300x300 answer, not the stored picture's own 200x200 or 40x20.
        QTest::addRow("%s, default size", qPrintable(name)) << name << QSize(-1, -1) << QSize(300, 300);
        QTest::addRow("%s, 64 x 64", qPrintable(name)) << name << QSize(64, 64) << QSize(64, 64);
        QTest::addRow("%s, oblong", qPrintable(name)) << name << QSize(80, 40) << QSize(80, 40);
        // With one edge unset, the whole request is treated as unset, so the answer is 300x300
        // rather than 80 wide.
        QTest::addRow("%s, one edge unset", qPrintable(name)) << name << QSize(80, -1) << QSize(300, 300);
        // A 0x0 request gets a null image, which the invalid expected size stands for.
        QTest::addRow("%s, 0 x 0", qPrintable(name)) << name << QSize(0, 0) << QSize();
    }
}

void TestImageProviders::storedPicturesAreStretchedToTheRequestedSize()
{
    QFETCH(QString, providerName);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    // The thumbnail is stored under the pair {2, "77"} and requested below as the id "2;77".
    ThumbsContainer::instance()->insertThumb({2, u"77"_qs}, filled(200, 200, Qt::red), "hash");
    SafeThreadPixmapHash::instance()->insert(u"avatar"_qs, filled(40, 20, Qt::red));
    const QString id = providerName == u"pixmap" ? u"avatar"_qs : u"2;77"_qs;

    // The size is preset to a value no provider would report, so the comparison after the call
    // proves the provider wrote it.
    QSize size(-5, -5);
    const QImage answer = provider(providerName)->requestImage(id, &size, requested);
    if (!expected.isValid()) {
        QVERIFY(answer.isNull());
        return;
    }
    QCOMPARE(answer.size(), expected);
    QCOMPARE(size, expected);
    // Stretched, not letterboxed: the edges are the picture's.
    QCOMPARE(answer.pixelColor(0, 0), QColor(Qt::red));
    // The 40x20 pixmap asked for as 64x64 would leave transparent bars at the edges if it were
    // letterboxed, so a red bottom-right pixel shows it was stretched.
    QCOMPARE(answer.pixelColor(expected.width() - 1, expected.height() - 1), QColor(Qt::red));
}

void TestImageProviders::missingPicturesAreTransparent_data()
{
    QTest::addColumn<QString>("providerName");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");

    // cleanup() left nothing stored, so "2;78" finds no thumbnail and the answer is a transparent
    // image of the requested size.
    QTest::newRow("thumbnail of an unknown contact")
        << u"contactsThumb"_qs << u"2;78"_qs << QSize(50, 50) << QSize(50, 50);
    QTest::newRow("thumbnail, garbage id")
        << u"contactsThumb"_qs << u"garbage"_qs << QSize() << QSize(300, 300);
    QTest::newRow("unknown key") << u"pixmap"_qs << u"avatar"_qs << QSize(64, 64) << QSize(64, 64);
    // Unlike a stored photo, which comes back at its own size, a missing photo is answered at the
    // 300x300 default.
    QTest::newRow("unknown photo") << u"photoImage"_qs << u"d41d8cd9"_qs << QSize(-1, -1) << QSize(300, 300);
}

void TestImageProviders::missingPicturesAreTransparent()
{
    QFETCH(QString, providerName);
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    QSize size;
    const QImage answer = provider(providerName)->requestImage(id, &size, requested);
    QCOMPARE(answer.size(), expected);
    // Without an alpha channel a "transparent" answer would read back as opaque, so the channel is
    // required before the sampling check.
    QVERIFY(answer.hasAlphaChannel());
    QVERIFY(fullyTransparent(answer));
}

void TestImageProviders::photosAreAnsweredAsStored()
{
    // Stored photos are 1000x750 here, and the request below asks for 100x100.
    PhotoImageContainer *photos = PhotoImageContainer::instance();
    photos->insertPhotoImage(u"h1"_qs, filled(1000, 750, Qt::green));
    QVERIFY(photos->PhotoImagePresented(u"h1"_qs));
    PhotoImageProvider photoProvider;
    QSize size;
    // The requested size is ignored for photos: both the image and the reported size stay
    // 1000x750.
    const QImage photo = photoProvider.requestImage(u"h1"_qs, &size, QSize(100, 100));
    QCOMPARE(photo.size(), QSize(1000, 750));
    QCOMPARE(size, QSize(1000, 750));
    QCOMPARE(photo.pixelColor(500, 300), QColor(Qt::green));

    // Once removed, the key is no longer presented and lookups return a null image.
    photos->removePhotoImage(u"h1"_qs);
    QVERIFY(!photos->PhotoImagePresented(u"h1"_qs));
    QVERIFY(photos->getPhotoImage(u"h1"_qs).isNull());
}

// An id is "seed/name", where the seed is either one number or "kind;id". The disc column is the
// colour expected near the top of the disc.
void TestImageProviders::autoAvatar_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("disc"); // near the top of the disc, above the letters

    // Every row with seed 0, id 0, no slash, or no usable initial expects this same colour.
    const QColor defaultPicture(u"#C7CED6"_qs);
    QTest::newRow("identity seed, two words")
        << u"1;42/Blue Sky"_qs << QSize() << QSize(300, 300) << QColor(u"#FAC031"_qs);
    QTest::newRow("one lower-case word")
        << u"3/apple"_qs << QSize() << QSize(300, 300) << QColor(u"#0097FD"_qs);
    QTest::newRow("three words: the second picks")
        << u"3/Red Green Blue"_qs << QSize(64, 64) << QSize(64, 64) << QColor(u"#883888"_qs);
    QTest::newRow("a third part is no name")
        << u"3/Blue/Sky"_qs << QSize() << QSize(300, 300) << QColor(u"#26CD58"_qs);
    QTest::newRow("seed 0") << u"0/Apple"_qs << QSize() << QSize(300, 300) << defaultPicture;
    QTest::newRow("identity seed with id 0")
        << u"2;0/Apple"_qs << QSize() << QSize(300, 300) << defaultPicture;
    QTest::newRow("no slash") << u"Apple"_qs << QSize() << QSize(300, 300) << defaultPicture;
    QTest::newRow("blanks only") << u"3/   "_qs << QSize() << QSize(300, 300) << defaultPicture;
    QTest::newRow("no word begins with a letter")
        << u"3/-x +y"_qs << QSize(80, 80) << QSize(80, 80) << defaultPicture;
}

void TestImageProviders::autoAvatar()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    QFETCH(QColor, disc);
    AutoAvatarImageProvider avatars;
    // The provider asks QML to load its images off the GUI thread.
    QVERIFY(avatars.flags() & QQuickImageProvider::ForceAsynchronousImageLoading);
    QSize size;
    const QImage avatar = avatars.requestImage(id, &size, requested);
    QCOMPARE(size, expected);
    QCOMPARE(avatar.size(), expected);
    // Round: the corners stay clear.
    QCOMPARE(avatar.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(avatar.pixelColor(expected.width() - 1, expected.height() - 1).alpha(), 0);
    // For 300x300 the sample is at (150, 30) and for 64x64 at (32, 6), above where the initials
    // are drawn.
    QCOMPARE(avatar.pixelColor(expected.width() / 2, expected.height() / 10), disc);
}

void TestImageProviders::autoAvatarInitials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<int>("colour");

    // Initials come from the first letters of the first two words, and the colour is that of the
    // last initial modulo 8: 'S' is 83, so 83 % 8 = 3.
    QTest::newRow("two words") << u"Blue Sky"_qs << u"BS"_qs << 83 % 8;
    // The lower-case code is used, not the capital's: 'a' is 97, so 97 % 8 = 1, even though the
    // initial shows as "A".
    QTest::newRow("lower case picks by its own code") << u"apple"_qs << u"A"_qs << 97 % 8;
    QTest::newRow("digits count") << u"ivan 2nd"_qs << u"I2"_qs << int('2') % 8;
    // "(Ann)" starts with punctuation, so it gives no initial. The next two words give "LR", and
    // 'R' (82) % 8 = 2.
    QTest::newRow("punctuation skips a word") << u"(Ann) Lee Roy"_qs << u"LR"_qs << int('R') % 8;
    QTest::newRow("Cyrillic") << u"Иван Петров"_qs << u"ИП"_qs << int(QChar(u'П').unicode()) % 8;
    QTest::newRow("double blanks") << u"  Ann   Lee  "_qs << u"AL"_qs << int('L') % 8;
    // With no usable initial the result is an empty string and the colour is -1.
    QTest::newRow("nothing") << u"- +"_qs << QString() << -1;
}

void TestImageProviders::autoAvatarInitials()
{
    QFETCH(QString, name);
    // The colour is preset to -2, so the expected -1 proves the call wrote it.
    int colour = -2;
    QTEST(AutoAvatarImageProvider::initials(name, &colour), "initials");
    QTEST(colour, "colour");
}

void TestImageProviders::installerStoresTheAvatarBeforeItSaysSo()
{
    AvatarToImageProviderInstaller installer;
    QVERIFY(!AvatarToImageProviderInstaller::presented());
    bool storedWhenSaid = false;
    // The lambda reads presented() at the moment installed is handled, which proves the avatar is
    // stored before the signal arrives.
    connect(&installer, &AvatarToImageProviderInstaller::installed, this,
            [&storedWhenSaid] { storedWhenSaid = AvatarToImageProviderInstaller::presented(); });
    QSignalSpy installed(&installer, &AvatarToImageProviderInstaller::installed);
    installer.installWithConvertion(pngBase64(filled(30, 30, Qt::blue)));
    // Conversion finishes asynchronously. wait() runs the event loop for up to 10 seconds until
    // installed arrives.
    QVERIFY(installed.wait(10000));
    QVERIFY(storedWhenSaid);

    SafeThreadPixmapHashImageProvider pixmaps;
    QSize size;
    // The 30x30 blue avatar, asked for at 10x10 under the key "avatar", is blue at its centre.
    QCOMPARE(pixmaps.requestImage(u"avatar"_qs, &size, QSize(10, 10)).pixelColor(5, 5), QColor(Qt::blue));

    AvatarToImageProviderInstaller::uninstall();
    QVERIFY(!AvatarToImageProviderInstaller::presented());
    // After uninstall, the key answers the same transparent picture as a key that was never
    // stored.
    QVERIFY(fullyTransparent(pixmaps.requestImage(u"avatar"_qs, &size, QSize(10, 10))));
}

void TestImageProviders::unreadableAvatarIsInstalledAsMissing()
{
    AvatarToImageProviderInstaller installer;
    QSignalSpy installed(&installer, &AvatarToImageProviderInstaller::installed);
    // Input that yields no readable picture still ends in installed and presented() being true,
    // but the avatar is then answered as a transparent 16x16 image.
    installer.installWithConvertion("bm90IGFuIGltYWdl");
    QVERIFY(installed.wait(10000));
    QVERIFY(AvatarToImageProviderInstaller::presented());
    SafeThreadPixmapHashImageProvider pixmaps;
    QSize size;
    const QImage answer = pixmaps.requestImage(u"avatar"_qs, &size, QSize(16, 16));
    QCOMPARE(answer.size(), QSize(16, 16));
    QVERIFY(fullyTransparent(answer));
}

QTEST_MAIN(TestImageProviders)
#include "tst_imageproviders.moc"
