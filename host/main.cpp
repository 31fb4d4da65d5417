#include "AppEntry.h"
#include "HostWindow.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QPointer>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include "windows/WinHost.h"
#include "windows/WinNativeEventFilter.h"
#endif

namespace {

bool g_starting = true;
QtMessageHandler g_previousHandler = nullptr;

// Until the window exists, a fatal error of the toolkit (no display, no platform plug-in) ends the
// process with 1 instead of an abort.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && g_starting) {
        std::fprintf(stderr, "VexilVPN: %s\n", message.toLocal8Bit().constData());
        std::_Exit(1);
    }
    g_previousHandler(type, context, message);
}

std::vector<std::string> argumentsUtf8(int argc, char** argv) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return winhost::commandLineArgumentsUtf8();
#else
    std::vector<std::string> result;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes);
        result.push_back(decoder.hasError() ? std::string() : text.toStdString());
    }
    return result;
#endif
}

int fail(const QString& message) {
    std::fprintf(stderr, "VexilVPN: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    winhost::attachConsole();
    winhost::ComApartment com;
#endif
    g_previousHandler = qInstallMessageHandler(startupMessageHandler);
    const auto arguments = argumentsUtf8(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VexilVPN"));
    QApplication::setApplicationVersion(QStringLiteral(VEXIL_APP_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app")));
    if (!library.load())
        return fail(QStringLiteral("cannot load the application: %1").arg(library.errorString()));
    auto appMain = reinterpret_cast<VexilAppMain>(library.resolve(vexilAppMainSymbol));
    auto appShutdown = reinterpret_cast<VexilAppShutdown>(library.resolve(vexilAppShutdownSymbol));
    if (!appMain || !appShutdown)
        return fail(QStringLiteral("the application has no entry point"));

    QPointer<HostWindow> window = new HostWindow;
    if (!window->engine())
        return fail(QStringLiteral("the UI engine cannot be created"));
#ifdef Q_OS_WIN
    WinNativeEventFilter nativeFilter(window);
    application.installNativeEventFilter(&nativeFilter);
    winhost::applyTitleBarColours(reinterpret_cast<void*>(window->winId()));
#endif
    // Destroying the window is how the application quits.
    QObject::connect(window, &QObject::destroyed, &application, [] { QCoreApplication::exit(0); });

    std::vector<const char*> argumentPointers;
    for (const auto& argument : arguments)
        argumentPointers.push_back(argument.c_str());
    if (appMain(window, static_cast<int>(argumentPointers.size()), argumentPointers.data()) != 0) {
        delete window;
        return fail(QStringLiteral("the application could not start in the window"));
    }
    g_starting = false;

    const int result = application.exec();
    // The window and its engine go first: QML may still touch services while it is torn down.
    delete window;
    appShutdown();
    return result;
}
