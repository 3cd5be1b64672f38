#include "mainwindow.h"

#include "physics.h"
#include "ui_mainwindow.h"

#include <QThread>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ui->setupUi(this);

    physicsThread = new QThread;
    physicsWorker = new Physics;
    physicsWorker->moveToThread(physicsThread);
    physicsThread->start(QThread::NormalPriority);
    physicsWorker->sceneView = ui->openGLWidget_2;

    connect(this, SIGNAL(Dinamika()), physicsWorker, SLOT(Dinamika()));
    connect(physicsWorker, SIGNAL(time_HZ(int)), this, SLOT(time_HZ(int)));
}

// The worker finishes the step in progress, its thread leaves the event loop, and only then do
// the worker and the form go; reports still queued for this window die with it.
MainWindow::~MainWindow()
{
    physicsWorker->running = false;
    physicsThread->exit(0);
    physicsThread->wait();
    delete physicsWorker;
    delete physicsThread;
    delete ui;
}

void MainWindow::on_pushButton_clicked()
{
    if (physicsWorker->running) {
        physicsWorker->running = false;
        ui->pushButton->setText(tr("Запуск"));
    } else {
        physicsWorker->running = true;
        emit Dinamika();
        ui->pushButton->setText(tr("Остановить"));
    }
}
