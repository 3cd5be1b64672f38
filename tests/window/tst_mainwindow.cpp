/*
 * Drives a MainWindow through QtTest to check how it is built, how its start button toggles the
 * physics worker, and how destroying or closing it ends that worker and its thread. Each test
 * builds its own window. The fixture helpers simulatedMilliseconds and waitUntilWorkerIdle read
 * the model clock and wait until the worker's step loop has returned. The clock is the only
 * evidence of how far the model has run, so every timing check polls it with a timeout rather than
 * sleeping for a fixed time.
 */
#include "windowfixture.h"

#include <QPushButton>
#include <QThread>

#include <atomic>

// One slot per check; QTEST_MAIN at the end creates the QApplication these windows need.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void builtStoppedWithTheDefaults();
    void everyControlSlotIsConnectedByName();
    void startStopContinuesFromTheKeptState();
    // Supplies two rows: one where the loop is running when the window is deleted, and one where
    // it never started.
    void closingEndsTheWorkerInOrder_data();
    void closingEndsTheWorkerInOrder();
    void closingTheWindowEndsTheEventLoopWithZero();
};

void TestMainWindow::builtStoppedWithTheDefaults()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(),
             QString("Имитационная модель БПЛА универсальной конструкции [1.1.2]"));
    QCOMPARE(window.size(), QSize(1333, 896));
    QCOMPARE(window.ui->pushButton->text(), QString("Запуск"));
    QVERIFY(!window.physicsWorker->running);
    // The thread's event loop is already running before any click, so only the worker's flag
    // decides whether it steps.
    QVERIFY(window.physicsThread->isRunning());
    QCOMPARE(window.physicsWorker->thread(), window.physicsThread);
    // An object with a parent cannot be moved to another thread, so the worker must stay
    // unparented.
    QCOMPARE(window.physicsWorker->parent(), nullptr);
    QCOMPARE(window.physicsWorker->sceneView, window.ui->openGLWidget_2);
    QCOMPARE(simulatedMilliseconds(window), 0);
}

void TestMainWindow::everyControlSlotIsConnectedByName()
{
    // connectSlotsByName warns about every on_ slot that finds no control and signal.
    QTest::failOnWarning(QRegularExpression("connectSlotsByName"));
    MainWindow window;
    const QMetaObject *meta = window.metaObject();
    int slotsByName = 0;
    // Starting at methodOffset skips the slots inherited from QMainWindow and its bases, so only
    // MainWindow's own slots are counted.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.name().startsWith("on_"))
            ++slotsByName;
    }
    // Together with the warning check above, this pins the number of on_ slots and shows that each
    // one found its control.
    QCOMPARE(slotsByName, 93);
}

void TestMainWindow::startStopContinuesFromTheKeptState()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The first click starts stepping. The wait polls the model clock until at least 100 ms of
    // model time has passed, or fails after 5 s.
    QTest::mouseClick(window.ui->pushButton, Qt::LeftButton);
    QCOMPARE(window.ui->pushButton->text(), QString("Остановить"));
    QVERIFY(window.physicsWorker->running);
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(window) >= 100, 5000);

    QTest::mouseClick(window.ui->pushButton, Qt::LeftButton);
    QCOMPARE(window.ui->pushButton->text(), QString("Запуск"));
    QVERIFY(!window.physicsWorker->running);
    // Clearing the flag does not stop a step already in progress, so the test waits for the worker
    // to go idle before reading the clock.
    waitUntilWorkerIdle(window);
    const int stoppedAt = simulatedMilliseconds(window);
    // Another 100 ms of wall time must leave the clock unchanged, which shows the loop really
    // ended.
    QTest::qWait(100);
    QCOMPARE(simulatedMilliseconds(window), stoppedAt);

    // The restart must continue from stoppedAt rather than zero. The final click and idle wait
    // leave no loop running when the window goes out of scope.
    QTest::mouseClick(window.ui->pushButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(window) >= stoppedAt + 100, 5000);
    QTest::mouseClick(window.ui->pushButton, Qt::LeftButton);
    waitUntilWorkerIdle(window);
}

void TestMainWindow::closingEndsTheWorkerInOrder_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("running") << true;
    QTest::newRow("never started") << false;
}

void TestMainWindow::closingEndsTheWorkerInOrder()
{
    QFETCH(bool, started);
    // The window is allocated on the heap so the test chooses when it is destroyed and can observe
    // that through the connections below.
    auto *window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The worker tests its flag before each step, so once closing has cleared it at most the
    // step in progress still reports. Connected before the start, which the flag hands over.
    Physics *worker = window->physicsWorker;
    // Atomic because the direct connection runs the lambda on the worker's thread, while the main
    // thread reads the counter after the delete.
    std::atomic<int> reportsAfterTheStop{0};
    connect(
        worker, &Physics::time_HZ, worker,
        [worker, &reportsAfterTheStop] {
            if (!worker->running)
                ++reportsAfterTheStop;
        },
        Qt::DirectConnection);
    // A QPointer becomes null when its QThread is deleted, so the last check can see that the
    // window's destruction removed the thread.
    QPointer<QThread> thread = window->physicsThread;
    bool threadEndedBeforeTheWorker = false;
    // Records, at the moment the worker is destroyed, whether its thread had already finished.
    connect(worker, &QObject::destroyed,
            [&] { threadEndedBeforeTheWorker = thread->isFinished(); });

    if (started) {
        QTest::mouseClick(window->ui->pushButton, Qt::LeftButton);
        // Waiting for 60 ms of model time guarantees that steps are being taken, so the flag is
        // set when the window is deleted.
        QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(*window) >= 60, 5000);
    }

    delete window;
    QVERIFY(reportsAfterTheStop <= 1);
    QVERIFY(threadEndedBeforeTheWorker);
    QVERIFY(thread.isNull());
    // Reports that were still queued died with the window.
    QCoreApplication::processEvents();
}

void TestMainWindow::closingTheWindowEndsTheEventLoopWithZero()
{
    MainWindow window;
    window.show();
    QTest::mouseClick(window.ui->pushButton, Qt::LeftButton);
    // The timer is parented to the window, so it cannot fire after the window is gone. Closing the
    // last window quits the application, and exec must return 0 even though the worker was
    // started.
    QTimer::singleShot(200, &window, &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
