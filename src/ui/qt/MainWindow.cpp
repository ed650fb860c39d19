#include "ui/qt/MainWindow.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <exception>
#include <iostream>
#include <memory>
#include <utility>

#include "ui/qt/Gauge.h"

// Resources of a static library are registered by hand; Q_INIT_RESOURCE must
// be used outside any namespace.
static void initImages() {
    Q_INIT_RESOURCE(images);
}

namespace norvan::ui::qt {
namespace {

constexpr int kWidth = 748;
constexpr int kHeight = 543;
constexpr int kStripHeight = 44;
constexpr int kGaugeHeight = 23;

// How long the window waits for its activation after being shown before it
// acts as if activated: an X server without a window manager never activates it.
constexpr int kActivationFallbackMs = 750;

// How often an idle window looks at the stop check. The run itself asks
// stopRequested() between databases and needs no timer.
constexpr int kStopPollMs = 100;

void presentWithMessageBox(QWidget* parent, ui::DialogKind kind, const QString& caption,
                           const QString& message) {
    std::unique_ptr<QMessageBox> box(MainWindow::makeDialog(parent, kind, caption, message));
    box->exec();
}

QPushButton* hiddenButton(QWidget* parent, QAction* action, int x) {
    auto* button = new QPushButton(action->text(), parent);
    button->setGeometry(x, 13, 100, 21);
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    button->hide();
    return button;
}

}  // namespace

const QString MainWindow::kDesignCaption = QStringLiteral("Kontavo vereinsverwaltung - SQL Update");

MainWindow::MainWindow(QString applicationTitle, RunFunction run, QWidget* parent)
    : QWidget(parent),
      applicationTitle_(std::move(applicationTitle)),
      run_(std::move(run)),
      presenter_(presentWithMessageBox) {
    initImages();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kDesignCaption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(kWidth, kHeight);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::NoFrame);
    panel1_->setGeometry(0, 0, kWidth, kHeight - kStripHeight);

    imagePremium_ = new QLabel(panel1_);
    imagePremium_->setObjectName(QStringLiteral("ImagePremium"));
    imagePremium_->setGeometry(1, 0, 747, 478);
    imagePremium_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imagePremium_->setScaledContents(false);
    imagePremium_->setPixmap(QPixmap(QStringLiteral(":/images/picture.jpg")));

    gauge1_ = new Gauge(panel1_);
    gauge1_->setObjectName(QStringLiteral("Gauge1"));
    gauge1_->setGeometry(0, panel1_->height() - kGaugeHeight, kWidth, kGaugeHeight);
    gauge1_->raise();

    panel2_ = new QFrame(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFrameShape(QFrame::NoFrame);
    panel2_->setGeometry(0, kHeight - kStripHeight, kWidth, kStripHeight);

    acOKNeu_ = new QAction(QStringLiteral("OK"), this);
    acOKNeu_->setObjectName(QStringLiteral("acOKNeu"));
    acOKNeu_->setToolTip(QStringLiteral("OK"));
    connect(acOKNeu_, &QAction::triggered, this, [this] { acOKNeuExecute(); });
    acClose_ = new QAction(QStringLiteral("Abbrechen"), this);
    acClose_->setObjectName(QStringLiteral("acClose"));
    acClose_->setToolTip(QStringLiteral("Abbrechen"));
    connect(acClose_, &QAction::triggered, this, [this] { acCloseExecute(); });

    advGlowButton1_ = hiddenButton(panel2_, acOKNeu_, 632);
    advGlowButton1_->setObjectName(QStringLiteral("AdvGlowButton1"));
    advGlowButton2_ = hiddenButton(panel2_, acClose_, 10);
    advGlowButton2_->setObjectName(QStringLiteral("AdvGlowButton2"));

    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

MainWindow::~MainWindow() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void MainWindow::setDialogPresenter(DialogPresenter presenter) {
    presenter_ = presenter ? std::move(presenter) : DialogPresenter(presentWithMessageBox);
}

void MainWindow::setStopCheck(std::function<bool()> stopCheck) {
    stopCheck_ = std::move(stopCheck);
    if (!stopPoll_) {
        stopPoll_ = new QTimer(this);
        connect(stopPoll_, &QTimer::timeout, this, [this] {
            if (!stopCheck_ || !stopCheck_()) return;
            // A dialog of the run waiting for its OK would hold the stop up for as
            // long as nobody is there: the request acknowledges it, as the headless
            // console acknowledges every dialog, so that the pass can finish.
            for (QMessageBox* box : findChildren<QMessageBox*>()) {
                if (!box->isVisible()) continue;
                std::cerr << '[' << box->windowTitle().toStdString() << "] "
                          << box->text().toStdString() << " (acknowledged by the stop request)"
                          << std::endl;
                box->accept();
            }
            // While the run works, close() only records the request and the pass goes on.
            close();
        });
    }
    if (stopCheck_) {
        stopPoll_->start(kStopPollMs);
    } else {
        stopPoll_->stop();
    }
}

QMessageBox* MainWindow::makeDialog(QWidget* parent, ui::DialogKind kind, const QString& caption,
                                    const QString& message) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
        case ui::DialogKind::Warning:
            icon = QMessageBox::Warning;
            break;
        case ui::DialogKind::Error:
        case ui::DialogKind::ApplicationError:
            icon = QMessageBox::Critical;
            break;
        case ui::DialogKind::Plain:
            icon = QMessageBox::NoIcon;
            break;
    }
    auto* box = new QMessageBox(icon, caption, message, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);  // a server's message is text, never markup
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void MainWindow::showDialog(ui::DialogKind kind, const std::string& message) {
    presenter_(this, kind, QString::fromUtf8(ui::dialogCaption(kind)),
               QString::fromStdString(message));
    // A dialog of the run hands the activation back to the window when it closes,
    // and the activation puts the title back into the caption. The application's
    // error box is a plain system box that does not: after a failure the caption
    // keeps naming the database where the run stopped.
    if (kind != ui::DialogKind::ApplicationError) formActivate();
}

void MainWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::setGauge(int percent) {
    gauge1_->setValue(percent);
}

void MainWindow::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::processEvents() {
    // A login on another thread (passes run at the same time) waits with it; the
    // window's own thread keeps the events going.
    if (QThread::currentThread() != thread()) return;
    QCoreApplication::processEvents();
}

bool MainWindow::stopRequested() const {
    return closeRequested_ || (stopCheck_ && stopCheck_());
}

void MainWindow::note(const std::string& message) {
    std::cerr << message << std::endl;
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only the first activation matters here: the later ones that count come from
    // the run's own dialogs (showDialog), not from switching between programs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !runStarted_) {
        formActivate();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    QTimer::singleShot(kActivationFallbackMs, this, [this] {
        if (!runStarted_) formActivate();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The running stage still uses the window and what it owns: remember
        // the request, let the current database's pass finish, close afterwards.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::formActivate() {
    setWindowTitle(applicationTitle_);
    if (runStarted_) return;
    runStarted_ = true;
    // Started from the event loop rather than inside the activation handler,
    // so that the run's own event processing never nests in a handler.
    QMetaObject::invokeMethod(
        this, [this] { acOKNeu_->trigger(); }, Qt::QueuedConnection);
}

void MainWindow::acOKNeuExecute() {
    if (running_) return;
    running_ = true;
    bool closeAfterwards = false;
    try {
        if (run_) closeAfterwards = run_(*this);
    } catch (const std::exception& e) {
        // Nothing may leave an event handler; what escaped the run is shown
        // in the application's error box and the window stays open.
        showDialog(ui::DialogKind::ApplicationError, e.what());
    }
    running_ = false;
    setBusy(false);
    emit runFinished();
    if (closeAfterwards || closeRequested_) close();
}

void MainWindow::acCloseExecute() {
    close();
}

}  // namespace norvan::ui::qt
