#pragma once
// Qt Gui, for the services of system/ that stand on it (the clipboard, the
// desktop's opening of files and addresses, the keyboard's modifiers, the
// application's windows). They use it only while a Qt Gui application
// runs, which has the library loaded already: system/ compiles against its
// headers and never links it, so that a program without a window (a tool,
// the file services' tests) maps neither Qt Gui nor the graphics, font and
// display libraries under it at start. Never included by a public header.
//
// The functions are found in the library by their linkage names, which Qt
// keeps through every release of its major version. A member function is
// called as the platform's C++ ABI passes it: the object first.

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>

#include <string>

// The file name of Qt Gui as the dynamic loader looks it up.
inline constexpr const char* kQtGuiLibrary = "libQt6Gui.so.6";

struct QtGuiFunctions {
    decltype(&QGuiApplication::clipboard) clipboard = nullptr;
    void (*setMimeData)(QClipboard*, QMimeData*, QClipboard::Mode) = nullptr;
    const QMimeData* (*mimeData)(const QClipboard*, QClipboard::Mode) = nullptr;
    decltype(&QGuiApplication::keyboardModifiers) keyboardModifiers = nullptr;
    decltype(&QGuiApplication::applicationState) applicationState = nullptr;
    decltype(&QGuiApplication::focusWindow) focusWindow = nullptr;
    decltype(&QGuiApplication::topLevelWindows) topLevelWindows = nullptr;
    decltype(&QDesktopServices::openUrl) openUrl = nullptr;
    std::string error;  // why they could not all be bound; empty when they were
};

// Whether the application object is a Qt Gui application (a QApplication
// too), asked of its meta-object: nothing of Qt Gui is needed for it.
bool QtGuiApplicationRuns();

// The functions of Qt Gui while a Qt Gui application runs, bound together
// the first time; null while none runs. Throws std::runtime_error naming
// the library and the function when one is missing from it.
const QtGuiFunctions* RunningQtGui();
