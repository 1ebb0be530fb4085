// The Qt headers most sources of the Qt host include (cmake/OrvPrecompiled.cmake).
#pragma once

#include "cmake/pch/std.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
