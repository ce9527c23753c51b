// When a window counts as at rest for the tests that click in it and take
// its pictures, and the walk over its items that a test's match may change
// under it.
#include "windowsettling.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 10000;

// A window with a page stack and a pop-up, both slow enough to be caught on
// their way: the stack slides its pages in, the pop-up fades in and out.
const QByteArray kWindow = R"(
import QtQuick
import QtQuick.Controls

Window {
    width: 200
    height: 200
    visible: true

    property alias stack: stack
    property alias popup: popup

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: Rectangle { color: "white" }
        pushEnter: Transition { XAnimator { from: 200; to: 0; duration: 300 } }
        pushExit: Transition { XAnimator { from: 0; to: -200; duration: 300 } }
    }
    Component {
        id: page
        Rectangle { color: "steelblue" }
    }
    function pushPage() { stack.push(page) }

    Popup {
        id: popup
        objectName: "popup"
        width: 100
        height: 100
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 } }
    }
}
)";

} // namespace

class tst_WindowSettling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void matchThatDestroysAnItemIsNotHandedIt();
    void onItsWayUntilTheMoveHasEnded_data();
    void onItsWayUntilTheMoveHasEnded();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

void tst_WindowSettling::initTestCase()
{
    m_engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engine.get());
    component.setData(kWindow, QUrl());
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(WindowSettling::stillOnItsWay(m_window.get()).isEmpty(), kTimeoutMs);
}

void tst_WindowSettling::cleanupTestCase()
{
    m_window.reset();
    m_engine.reset();
}

// A match may destroy items the walk has yet to reach: those are never
// handed to a match.
void tst_WindowSettling::matchThatDestroysAnItemIsNotHandedIt()
{
    QQuickItem root;
    auto *first = new QQuickItem(&root);
    auto *second = new QQuickItem(&root);
    const QSet<const QQuickItem *> pair {first, second};
    QList<const QQuickItem *> handed;
    const QQuickItem *destroyed = nullptr;
    const QList<QQuickItem *> found = WindowSettling::itemsMatching(&root, [&](const QQuickItem *item) {
        handed.append(item);
        if (pair.contains(item) && !destroyed) {
            destroyed = item == first ? second : first;
            delete destroyed;
        }
        return true;
    });
    QVERIFY(destroyed);
    QVERIFY(!handed.contains(destroyed));
    QVERIFY(!found.contains(destroyed));
    QCOMPARE(found.size(), 2);
}

void tst_WindowSettling::onItsWayUntilTheMoveHasEnded_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("what");
    QTest::newRow("a page pushed") << QStringLiteral("push") << QStringLiteral("page stack stack");
    QTest::newRow("a pop-up opening") << QStringLiteral("open") << QStringLiteral("pop-up popup");
    QTest::newRow("a pop-up closing") << QStringLiteral("close") << QStringLiteral("pop-up popup");
}

// Each move makes the window on its way at once, and at rest again only
// when the move has ended.
void tst_WindowSettling::onItsWayUntilTheMoveHasEnded()
{
    QFETCH(QString, move);
    QFETCH(QString, what);
    QObject *stack = m_window->property("stack").value<QObject *>();
    QObject *popup = m_window->property("popup").value<QObject *>();
    QVERIFY(stack && popup);
    if (move == QLatin1String("push"))
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "pushPage"));
    else
        QVERIFY(QMetaObject::invokeMethod(popup, move.toLatin1().constData()));

    QVERIFY2(WindowSettling::stillOnItsWay(m_window.get()).startsWith(what),
             qPrintable(WindowSettling::stillOnItsWay(m_window.get())));
    QTRY_VERIFY_WITH_TIMEOUT(WindowSettling::stillOnItsWay(m_window.get()).isEmpty(), kTimeoutMs);
    QVERIFY(!stack->property("busy").toBool());
    QCOMPARE(popup->property("opened").toBool(), move == QLatin1String("open"));
    QCOMPARE(popup->property("visible").toBool(), move == QLatin1String("open"));
}

int main(int argc, char *argv[])
{
    // Offscreen there is no OpenGL: Qt Quick draws with the processor.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    tst_WindowSettling test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsettling.moc"
