// The problem report's attached pictures over real files: the limits of five
// files and 3 MiB, duplicates told by content, the previews the image
// provider serves, and removal and clean-up.
#include "photoimagecontainer.h"
#include "reportphotosmodel.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own ReportPhotosModel over files written into m_dir, while the preview
// store is one process-wide instance that init() empties before every test, so a preview left by
// one test cannot satisfy a check in the next.
class tst_ReportPhotosModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void addsUpToFiveAndReportsTheLimit();
    void sizeLimitIsThreeMebibytes_data();
    void sizeLimitIsThreeMebibytes();
    void refusedFileDoesNotStopTheOthers();
    void sameContentIsOnePhoto();
    void previewIsTwoHundredPixelsOnTheShorterSide();
    void fileThatIsNoPictureIsAttachedWithoutPreview();
    void removeAndCleanDropPhotosAndPreviews();

private:
    // Writes a PNG filled with one colour, so two calls with different colours give files whose
    // contents, and so whose hashes, differ; returns an empty string when saving fails.
    QString picture(const QString &name, const QColor &color, const QSize &size = QSize(64, 48));
    // Writes exactly size copies of fill, which is no picture, so byte counts right at the size
    // limit can be hit; returns an empty string only when the file cannot be opened.
    QString bytes(const QString &name, qint64 size, char fill = 'x');
    // Turns a local path into the file URL string form that addFiles, remove and PathRole use in
    // these tests.
    static QString url(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

    // One directory for the whole run: tests use distinct file names so that files written by one
    // test do not overwrite another's.
    QTemporaryDir m_dir;
};

QString tst_ReportPhotosModel::picture(const QString &name, const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

QString tst_ReportPhotosModel::bytes(const QString &name, qint64 size, char fill)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(QByteArray(size, fill));
    return path;
}

void tst_ReportPhotosModel::initTestCase()
{
    // Without a usable directory every helper would write into nowhere, so the run stops here
    // rather than failing later in confusing ways.
    QVERIFY(m_dir.isValid());
}

void tst_ReportPhotosModel::init()
{
    // The store outlives each model, so previews from an earlier test would otherwise still be
    // found here.
    PhotoImageContainer::instance()->clearPhotoImages();
}

void tst_ReportPhotosModel::addsUpToFiveAndReportsTheLimit()
{
    ReportPhotosModel model;
    // In QtTest mode, any broken row or signal contract of the model fails the current test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&model, &ReportPhotosModel::countChanged);
    QSignalSpy overcount(&model, &ReportPhotosModel::overcount);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QStringList files;
    // The red channel runs 0, 30, ... 180 for i = 0..6, so all seven files differ in content and
    // none is dropped as a duplicate; only the count limit can refuse the last two.
    for (int i = 0; i < 7; ++i)
        files << url(picture(QStringLiteral("shot%1.png").arg(i), QColor(30 * i, 10, 10)));
    // Being refused for the count does not make addFiles return false, unlike the refusals in
    // refusedFileDoesNotStopTheOthers.
    QVERIFY(model.addFiles(files));
    QCOMPARE(model.count(), 5);
    // Two files over the count, yet one overcount signal: it comes once per call, not once per
    // file.
    QCOMPARE(overcount.count(), 1);
    QCOMPARE(count.count(), 1);
    // The five rows arrive as one batch, giving a single countChanged carrying the final 5 and a
    // single rowsInserted.
    QCOMPARE(count.at(0).at(0).toInt(), 5);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.index(4).data(ReportPhotosModel::NameRole).toString(), QStringLiteral("shot4.png"));
    // PathRole holds the URL as it was passed, while list() below gives the local path.
    QCOMPARE(model.index(0).data(ReportPhotosModel::PathRole).toString(), files.at(0));
    QCOMPARE(model.list().at(1), m_dir.filePath(QStringLiteral("shot1.png")));
    QCOMPARE(model.roleNames().value(ReportPhotosModel::HashRole), QByteArray("hash"));

    // Full: a further file is refused as over the count, and nothing moves.
    QVERIFY(model.addUrls({QUrl::fromLocalFile(picture(QStringLiteral("late.png"), Qt::blue))}));
    QCOMPARE(overcount.count(), 2);
    // Nothing was added, so countChanged stays at its one earlier emission.
    QCOMPARE(count.count(), 1);
    QCOMPARE(model.count(), 5);
}

void tst_ReportPhotosModel::sizeLimitIsThreeMebibytes_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    // 3 × 1024 × 1024 = 3145728: the limit includes its own value, and a single byte more is
    // refused.
    QTest::newRow("exactly 3 MiB") << qint64(3145728) << true;
    QTest::newRow("one byte more") << qint64(3145729) << false;
}

void tst_ReportPhotosModel::sizeLimitIsThreeMebibytes()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    ReportPhotosModel model;
    QSignalSpy oversize(&model, &ReportPhotosModel::oversize);
    // Accepted bytes that are no picture come without a preview.
    if (accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Can't read image file")));
    // The file name carries the size so that the two data rows write different files.
    QCOMPARE(model.addFiles({url(bytes(QStringLiteral("big-%1.bin").arg(size), size))}), accepted);
    QCOMPARE(model.count(), accepted ? 1 : 0);
    QCOMPARE(oversize.count(), accepted ? 0 : 1);
}

void tst_ReportPhotosModel::refusedFileDoesNotStopTheOthers()
{
    ReportPhotosModel model;
    QStringList order;
    connect(&model, &ReportPhotosModel::countChanged, this,
            [&](int count) { order << QStringLiteral("count %1").arg(count); });
    connect(&model, &ReportPhotosModel::oversize, this, [&] { order << QStringLiteral("oversize"); });
    // An over-limit file, a remote URL, a local file that does not exist and one good picture:
    // only the last may be added.
    const QStringList files {url(bytes(QStringLiteral("huge.bin"), 4 * 1024 * 1024)),
                             QStringLiteral("https://example.org/remote.png"),
                             url(m_dir.filePath(QStringLiteral("missing.png"))),
                             url(picture(QStringLiteral("fine.png"), Qt::green))};
    // Any refused file makes the whole call return false, although the good one is still added.
    QVERIFY(!model.addFiles(files));
    // The oversize signal follows the count change even though the huge file comes first in the
    // list; the remote and missing files raise neither of these two signals.
    QCOMPARE(order, QStringList({QStringLiteral("count 1"), QStringLiteral("oversize")}));
    QCOMPARE(model.list(), QStringList({m_dir.filePath(QStringLiteral("fine.png"))}));
}

void tst_ReportPhotosModel::sameContentIsOnePhoto()
{
    ReportPhotosModel model;
    const QString first = picture(QStringLiteral("a.png"), Qt::red);
    // Same bytes under another name, so only content can tell it apart from a.png.
    QVERIFY(QFile::copy(first, m_dir.filePath(QStringLiteral("copy-of-a.png"))));
    QSignalSpy count(&model, &ReportPhotosModel::countChanged);
    QVERIFY(model.addFiles({url(first)}));
    // A later call with the same picture, under its name or another one.
    QVERIFY(model.addFiles({url(first), url(m_dir.filePath(QStringLiteral("copy-of-a.png")))}));
    QCOMPARE(model.count(), 1);
    QCOMPARE(count.count(), 2);
    // The second call emits countChanged again with an unchanged value of 1, even though no row
    // was added.
    QCOMPARE(count.at(1).at(0).toInt(), 1);
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
    QCOMPARE(model.index(0).data(ReportPhotosModel::HashRole).toString(), digest);
}

void tst_ReportPhotosModel::previewIsTwoHundredPixelsOnTheShorterSide()
{
    ReportPhotosModel model;
    // An 800 × 400 picture: the shorter side is the height.
    QVERIFY(model.addFiles({url(picture(QStringLiteral("wide.png"), Qt::yellow, QSize(800, 400)))}));
    const QString hash = model.index(0).data(ReportPhotosModel::HashRole).toString();
    QVERIFY(PhotoImageContainer::instance()->PhotoImagePresented(hash));
    const QImage preview = PhotoImageContainer::instance()->getPhotoImage(hash);
    // The height 400 is scaled down to 200 and the width follows at the same 2:1 ratio: 800 × 400
    // becomes 400 × 200.
    QCOMPARE(preview.size(), QSize(400, 200));
    // A solid fill keeps its colour through scaling, so any inner pixel shows that the preview
    // came from this file.
    QCOMPARE(preview.pixelColor(10, 10), QColor(Qt::yellow));
}

void tst_ReportPhotosModel::fileThatIsNoPictureIsAttachedWithoutPreview()
{
    ReportPhotosModel model;
    // The warning has to name the file that failed to load, not just say that some image could not
    // be read.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Can't read image file:.*notes.txt")));
    QVERIFY(model.addFiles({url(bytes(QStringLiteral("notes.txt"), 100))}));
    QCOMPARE(model.count(), 1);
    const QString hash = model.index(0).data(ReportPhotosModel::HashRole).toString();
    // The row exists under its hash, but no preview was stored for it, so the lookup gives a null
    // image.
    QVERIFY(PhotoImageContainer::instance()->getPhotoImage(hash).isNull());
}

void tst_ReportPhotosModel::removeAndCleanDropPhotosAndPreviews()
{
    ReportPhotosModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString one = url(picture(QStringLiteral("one.png"), Qt::cyan));
    const QString two = url(picture(QStringLiteral("two.png"), Qt::magenta));
    const QString three = url(picture(QStringLiteral("three.png"), Qt::darkRed));
    QVERIFY(model.addFiles({one, two, three}));
    const QString hashOne = model.index(0).data(ReportPhotosModel::HashRole).toString();
    // The spy starts after the adding, so its first entry comes from remove().
    QSignalSpy count(&model, &ReportPhotosModel::countChanged);

    // remove() takes the same URL string the row was added with.
    model.remove(one);
    QCOMPARE(model.count(), 2);
    QCOMPARE(count.at(0).at(0).toInt(), 2);
    // Removing a row also drops its preview from the shared store.
    QVERIFY(!PhotoImageContainer::instance()->PhotoImagePresented(hashOne));

    // A file gone since it was attached cannot be matched any more.
    QVERIFY(QFile::remove(QUrl(two).toLocalFile()));
    model.remove(two);
    // The row for two.png stays listed until the model is cleaned.
    QCOMPARE(model.count(), 2);

    // Cleaning empties the whole preview store, not only this model's.
    PhotoImageContainer::instance()->insertPhotoImage(QStringLiteral("other"),
                                                      QImage(4, 4, QImage::Format_RGB32));
    model.clean();
    QCOMPARE(model.count(), 0);
    // The last count change reports the emptied model.
    QCOMPARE(count.constLast().at(0).toInt(), 0);
    QVERIFY(!PhotoImageContainer::instance()->PhotoImagePresented(QStringLiteral("other")));
    QVERIFY(model.list().isEmpty());
}

// Runs without a GUI application; QImage can still load and save PNG files under QCoreApplication.
QTEST_GUILESS_MAIN(tst_ReportPhotosModel)
#include "tst_reportphotosmodel.moc"
