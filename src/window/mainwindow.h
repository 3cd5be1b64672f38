#pragma once

#include <QMainWindow>

class Physics;
class QThread;
class Ui_MainWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    Ui_MainWindow *ui;
    QThread *physicsThread;
    Physics *physicsWorker;

signals:
    void Dinamika();

private slots:
    void time_HZ(int ms);

    void on_pushButton_clicked();
};
