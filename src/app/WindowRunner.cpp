#include "app/WindowRunner.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <iostream>
#include <memory>

#include "ui/console/StopSignal.h"
#include "ui/qt/MainWindow.h"

namespace norvan::app {
namespace {

/// Qt ends the process when its platform cannot start; with "offscreen" as
/// the last fallback it starts anyway and the caller can tell.
void addOffscreenFallback() {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        platform = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    }
    if (!platform.split(';').contains("offscreen")) platform += ";offscreen";
    qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace

std::optional<run::RunReport> runInWindow(int& argc, char** argv, const RunOnUi& run,
                                          const std::optional<std::filesystem::path>& screenshot) {
    addOffscreenFallback();
    auto app = std::make_unique<QApplication>(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::nullopt;
    QApplication::setApplicationName(QStringLiteral("norvan-update"));

    // Closed before the run could start: nothing ran, which counts as stopped.
    run::RunReport report;
    report.outcome = run::RunOutcome::Stopped;
    ui::qt::MainWindow window(QString::fromUtf8(ui::kApplicationTitle), [&](ui::Ui& ui) {
        report = run(ui);
        // A run ended by a failure leaves the window open and idle until it is closed.
        return report.outcome != run::RunOutcome::Failed;
    });
    // The signal handler only sets a flag; the window reads it.
    window.setStopCheck([] { return ui::console::stopSignalled(); });
    if (screenshot) {
        QObject::connect(&window, &ui::qt::MainWindow::runFinished, [&window, &screenshot] {
            if (!window.grab().save(QString::fromStdString(screenshot->string()), "PNG")) {
                std::cerr << "norvan-update: cannot write " << screenshot->string() << '\n';
            }
        });
    }
    window.show();
    QApplication::exec();
    return report;
}

}  // namespace norvan::app
