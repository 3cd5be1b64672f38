#pragma once

#include "construct3d.h"
#include "mainwindow.h"
#include "physics.h"
#include "ui_mainwindow.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// A fresh main window, not shown, whose worker stays idle: the record can be read directly.
struct WindowFixture {
    WindowFixture() : window(std::make_unique<MainWindow>()) {}

    Ui_MainWindow &ui() const { return *window->ui; }
    SimulationState &state() const { return window->ui->openGLWidget_2->state; }

    template <typename Widget> Widget *control(const QString &name) const
    {
        auto *widget = window->findChild<Widget *>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }

    // For a window whose worker runs: access(state) under the record's lock.
    template <typename Access> auto withState(Access &&access) const
    {
        Construct3D *view = window->ui->openGLWidget_2;
        std::lock_guard lock(view->stateMutex);
        return access(view->state);
    }

    // Runs the read-out refresh as a finished step of ms milliseconds would.
    void refresh(int ms = 20) const
    {
        QMetaObject::invokeMethod(window.get(), "time_HZ", Qt::DirectConnection, Q_ARG(int, ms));
    }

    std::unique_ptr<MainWindow> window;
};

// For windows whose worker runs: the record is read under its lock.
inline int simulatedMilliseconds(const MainWindow &window)
{
    Construct3D *view = window.ui->openGLWidget_2;
    std::lock_guard lock(view->stateMutex);
    return view->state.simulationTime->msecsSinceStartOfDay();
}

// Returns once the worker's thread has nothing left to do. After a stop that means the step in
// progress has ended, no other one will begin, and its reports are queued for the window. The
// news comes back through an atomic flag rather than Qt's blocking call, whose hand-over
// ThreadSanitizer cannot see.
inline void waitUntilWorkerIdle(const MainWindow &window)
{
    const auto visited = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        window.physicsWorker, [visited] { visited->store(true, std::memory_order_release); },
        Qt::QueuedConnection);
    while (!visited->load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Stops the running worker with the start button; the step in progress ends and the window
// takes in its reports.
inline void stopAndSettle(WindowFixture &f)
{
    QPushButton *start = f.control<QPushButton>("pushButton");
    start->click();
    QCOMPARE(start->text(), QString("Запуск"));
    waitUntilWorkerIdle(*f.window);
    QCoreApplication::sendPostedEvents();
}
