#include "mainwindow.h"

void MainWindow::time_HZ(int)
{
}
