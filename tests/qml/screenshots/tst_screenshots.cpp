#include "qmltestsetup.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

// Renders every page in its main states and writes <Page>-<state>.png into
// the screenshots folder, for reviewers to judge the look. Each picture must
// show something: a blank or one-coloured grab fails.
class tst_Screenshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();

private:
    QmlTestSetup m_setup;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QDir m_folder;
};

namespace {

// Distinct colours in a sample of the picture: a page rendered for real has
// many, a failed render one or two.
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

void tst_Screenshots::initTestCase()
{
    m_setup.applicationAvailable();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_setup.qmlEngineAvailable(m_engine.get());
    m_engine->load(QUrl::fromLocalFile(QStringLiteral(ZEL_SCREENSHOTS_QML)));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_folder = QDir(QString::fromLocal8Bit(qgetenv("ZEL_SCREENSHOT_DIR")));
    if (m_folder.path().isEmpty() || m_folder.path() == QStringLiteral("."))
        m_folder = QDir(QStringLiteral(ZEL_SCREENSHOT_DIR));
    QVERIFY(m_folder.mkpath(QStringLiteral(".")));
}

void tst_Screenshots::cleanupTestCase()
{
    m_engine.reset();
    m_setup.cleanupTestCase();
}

void tst_Screenshots::pages_data()
{
    QTest::addColumn<QString>("scene");
    const QStringList scenes = m_window->property("scenes").toStringList();
    QVERIFY(!scenes.isEmpty());
    for (const QString &scene : scenes)
        QTest::newRow(qPrintable(scene)) << scene;
}

void tst_Screenshots::pages()
{
    QFETCH(QString, scene);
    QVERIFY(QMetaObject::invokeMethod(m_window, "show", Q_ARG(QVariant, scene)));
    // Let transitions and pop-up animations end and pictures load.
    QTest::qWait(800);
    const QImage image = m_window->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY2(colourCount(image) > 8, "the page rendered nothing");
    const QString path = m_folder.filePath(scene + QStringLiteral(".png"));
    QVERIFY(image.save(path));
    qInfo().noquote() << "wrote" << path;
}

QTEST_MAIN(tst_Screenshots)
#include "tst_screenshots.moc"
