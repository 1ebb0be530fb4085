#pragma once
// One application object for the whole test program: widgets need a
// QApplication, so every test asks for this one rather than making a
// QGuiApplication of its own.

#include <QtWidgets/QApplication>

inline void EnsureQtApplication()
{
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}
