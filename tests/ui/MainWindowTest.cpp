#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ui/qt/Gauge.h"
#include "ui/qt/MainWindow.h"

namespace norvan::ui::qt {
namespace {

using ui::DialogKind;

const QString kTitle = QStringLiteral("Norvan vereinsverwaltung - SQL Update");

struct Shown {
    DialogKind kind;
    QString caption;
    QString message;
};

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_qt_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }

    /// A window whose dialogs are recorded instead of shown.
    std::unique_ptr<MainWindow> makeWindow(MainWindow::RunFunction run) {
        auto w = std::make_unique<MainWindow>(kTitle, std::move(run));
        QObject::connect(w.get(), &MainWindow::runFinished, [this] { ++runsFinished_; });
        w->setDialogPresenter(
            [this](QWidget*, DialogKind kind, const QString& caption, const QString& message) {
                shown_.push_back({kind, caption, message});
            });
        return w;
    }

    /// Runs the event loop until `done` holds or two seconds have passed.
    template <class Pred>
    static bool waitFor(Pred done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    std::vector<Shown> shown_;
    /// Runs that have returned. The run starts from a queued call after the
    /// activation, so "started and not running" alone may hold before it began.
    int runsFinished_ = 0;
    static QApplication* app_;
};

QApplication* MainWindowTest::app_ = nullptr;

TEST_F(MainWindowTest, MakeUp) {
    auto w = makeWindow({});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kontavo vereinsverwaltung - SQL Update"));
    EXPECT_EQ(w->size(), QSize(748, 543));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->font().pointSize(), 8);

    EXPECT_EQ(w->panel1()->geometry(), QRect(0, 0, 748, 499));
    EXPECT_EQ(w->panel1()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(w->imagePremium()->geometry(), QRect(1, 0, 747, 478));
    EXPECT_EQ(w->imagePremium()->pixmap().size(), QSize(763, 486));
    EXPECT_FALSE(w->imagePremium()->hasScaledContents());
    EXPECT_EQ(w->imagePremium()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The gauge lies along the bottom of the picture panel, over the picture.
    EXPECT_EQ(w->gauge1()->parentWidget(), w->panel1());
    EXPECT_EQ(w->gauge1()->geometry(), QRect(0, 476, 748, 23));
    EXPECT_EQ(w->gauge1()->value(), 0);
    EXPECT_EQ(w->panel2()->geometry(), QRect(0, 499, 748, 44));

    EXPECT_EQ(w->advGlowButton1()->parentWidget(), w->panel2());
    EXPECT_EQ(w->advGlowButton1()->geometry(), QRect(632, 13, 100, 21));
    EXPECT_EQ(w->advGlowButton2()->geometry(), QRect(10, 13, 100, 21));
    EXPECT_EQ(w->acOKNeu()->text(), QStringLiteral("OK"));
    EXPECT_EQ(w->acOKNeu()->toolTip(), QStringLiteral("OK"));
    EXPECT_EQ(w->acClose()->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(w->acClose()->toolTip(), QStringLiteral("Abbrechen"));

    w->show();
    ASSERT_TRUE(waitFor([&] { return w->runStarted(); }));
    EXPECT_TRUE(w->advGlowButton1()->isHidden());
    EXPECT_TRUE(w->advGlowButton2()->isHidden());
    w->close();
}

TEST_F(MainWindowTest, WindowIsCentredOnItsScreen) {
    auto w = makeWindow({});
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_LE(std::abs(w->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(w->geometry().center().y() - screen.center().y()), 1);
}

TEST_F(MainWindowTest, GaugeClampsRedrawsAndShowsNavyOnRed) {
    auto w = makeWindow({});
    Gauge* g = w->gauge1();
    EXPECT_EQ(g->barColour(), QColor(0, 0, 128));
    EXPECT_EQ(g->groundColour(), QColor(255, 0, 0));
    const std::pair<int, int> cases[] = {{1, 1}, {54, 54}, {150, 100}, {-3, 0}, {100, 100}};
    for (auto [in, shown] : cases) {
        w->setGauge(in);
        EXPECT_EQ(g->value(), shown) << in;
        EXPECT_EQ(g->text(), QString::number(shown) + QLatin1Char('%'));
    }
    w->setGauge(50);
    const QImage img = g->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(5, 2)), QColor(0, 0, 128));
    EXPECT_EQ(QColor(img.pixel(740, 2)), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, FirstActivationStartsTheRunOnceAndACompletedRunClosesTheWindow) {
    int runs = 0;
    MainWindow* self = nullptr;
    QString captionAfterDialog;
    auto w = makeWindow([&](ui::Ui& ui) {
        ++runs;
        EXPECT_EQ(self->windowTitle(), kTitle);
        ui.setCaption("Norvan001/" + kTitle.toStdString());
        ui.setGauge(8);
        // A dialog hands the activation back: the run must not start again.
        ui.showDialog(DialogKind::Warning, "first");
        captionAfterDialog = self->windowTitle();
        self->activateWindow();
        ui.processEvents();
        ui.showDialog(DialogKind::Plain, "second");
        ui.setGauge(100);
        ui.setGauge(0);
        return true;
    });
    self = w.get();
    bool finished = false;
    QObject::connect(w.get(), &MainWindow::runFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].kind, DialogKind::Warning);
    EXPECT_EQ(shown_[0].caption, QStringLiteral("Warnung"));
    EXPECT_EQ(shown_[1].kind, DialogKind::Plain);
    EXPECT_EQ(shown_[1].message, QStringLiteral("second"));
    EXPECT_EQ(captionAfterDialog, kTitle) << "the activation after a dialog restores the title";
    EXPECT_TRUE(waitFor([&] { return !w->isVisible(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, AFailedRunLeavesTheWindowOpenAndIdle) {
    int runs = 0;
    auto w = makeWindow([&](ui::Ui& ui) {
        ++runs;
        ui.setCaption("Norvan002/" + kTitle.toStdString());
        ui.setGauge(54);
        ui.setBusy(true);
        ui.showDialog(DialogKind::ApplicationError, "Deadlock.");
        return false;
    });
    w->show();
    ASSERT_TRUE(waitFor([&] { return runsFinished_ == 1; }));
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Norvan002/") + kTitle);
    EXPECT_EQ(w->gauge1()->value(), 54);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, ACloseRequestDuringTheRunIsHeldUntilTheRunReturns) {
    MainWindow* self = nullptr;
    bool stillOpenDuringRun = false;
    bool stopSeen = false;
    auto w = makeWindow([&](ui::Ui& ui) {
        EXPECT_FALSE(ui.stopRequested());
        EXPECT_FALSE(self->close());  // the person closes the window
        stillOpenDuringRun = self->isVisible();
        stopSeen = ui.stopRequested();
        return false;  // even a run that would leave it open
    });
    self = w.get();
    w->show();
    ASSERT_TRUE(waitFor([&] { return runsFinished_ == 1; }));
    EXPECT_TRUE(stillOpenDuringRun);
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(waitFor([&] { return !w->isVisible(); }));
}

TEST_F(MainWindowTest, AStopSignalCountsAsClosingTheWindowDuringAndAfterTheRun) {
    bool signalled = false;
    bool stopSeen = false;
    auto w = makeWindow([&](ui::Ui& ui) {
        signalled = true;  // arrives while the run works
        stopSeen = ui.stopRequested();
        return false;  // a failed run: the window stays open and idle
    });
    w->setStopCheck([&] { return signalled; });
    w->show();
    ASSERT_TRUE(waitFor([&] { return runsFinished_ == 1; }));
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(waitFor([&] { return !w->isVisible(); })) << "the request is not lost";

    // A signal while the window waits idle after a failed run closes it too.
    signalled = false;
    auto idle = makeWindow([](ui::Ui&) { return false; });
    idle->setStopCheck([&] { return signalled; });
    idle->show();
    ASSERT_TRUE(waitFor([&] { return runsFinished_ == 2; }));
    QApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_TRUE(idle->isVisible());
    signalled = true;
    EXPECT_TRUE(waitFor([&] { return !idle->isVisible(); }));
}

TEST_F(MainWindowTest, AnExceptionFromTheRunShowsTheApplicationErrorBox) {
    auto w = makeWindow([](ui::Ui&) -> bool { throw std::runtime_error("boom"); });
    w->show();
    ASSERT_TRUE(waitFor([&] { return runsFinished_ == 1; }));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, DialogKind::ApplicationError);
    EXPECT_EQ(shown_[0].caption, kTitle);
    EXPECT_EQ(shown_[0].message, QStringLiteral("boom"));
    EXPECT_TRUE(w->isVisible());
    w->close();
}

TEST_F(MainWindowTest, DialogBoxesHaveTheirCaptionIconAndOneOkButton) {
    struct Case {
        DialogKind kind;
        QString caption;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {DialogKind::Warning, QStringLiteral("Warnung"), QMessageBox::Warning},
        {DialogKind::Error, QStringLiteral("Fehler"), QMessageBox::Critical},
        {DialogKind::Plain, kTitle, QMessageBox::NoIcon},
        {DialogKind::ApplicationError, kTitle, QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMessageBox> box(
            MainWindow::makeDialog(nullptr, c.kind, c.caption, QStringLiteral("<b>text</b>")));
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->text(), QStringLiteral("<b>text</b>"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(box->isModal());
    }
}

TEST_F(MainWindowTest, TheRealDialogIsModalAndReturnsWhenAcknowledged) {
    MainWindow w(kTitle, {});
    QString seenCaption;
    bool wasModal = false;
    const auto openBoxes = [] {
        QList<QMessageBox*> boxes;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                boxes.push_back(box);
            }
        }
        return boxes;
    };
    QTimer::singleShot(50, [&] {
        const auto boxes = openBoxes();
        if (boxes.size() != 1) return;
        seenCaption = boxes.front()->windowTitle();
        wasModal = QApplication::activeModalWidget() == boxes.front();
        boxes.front()->buttons().front()->click();
    });
    // Should the box not be found, the test fails instead of waiting for ever.
    QTimer::singleShot(3000, [&] {
        for (QMessageBox* box : openBoxes()) box->reject();
    });
    w.showDialog(DialogKind::Error, "Login failed");
    EXPECT_EQ(seenCaption, QStringLiteral("Fehler"));
    EXPECT_TRUE(wasModal);
}

TEST_F(MainWindowTest, AStopSignalAcknowledgesTheDialogThatWaitsForItsOk) {
    bool signalled = false;
    MainWindow w(kTitle, {});
    w.setStopCheck([&] { return signalled; });
    QTimer::singleShot(50, [&] { signalled = true; });
    bool stillOpen = false;
    // Should the stop not reach the box, the test fails instead of waiting for ever.
    QTimer::singleShot(3000, [&] {
        for (QMessageBox* box : w.findChildren<QMessageBox*>()) {
            stillOpen = true;
            box->reject();
        }
    });
    w.showDialog(DialogKind::Warning, "Cannot alter");
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(w.stopRequested());
}

}  // namespace
}  // namespace norvan::ui::qt
