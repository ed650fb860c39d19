#pragma once
// The program's only window: the picture, the progress gauge along its bottom
// and a strip with two hidden buttons. It shows what the update run reports
// through ui::Ui and starts the run on its first activation.

#include <QtWidgets/QWidget>
#include <atomic>
#include <functional>

#include "ui/Ui.h"

class QAction;
class QFrame;
class QTimer;
class QLabel;
class QMessageBox;
class QPushButton;

namespace norvan::ui::qt {

class Gauge;

class MainWindow : public QWidget, public ui::Ui {
    Q_OBJECT
  public:
    /// The update run. Returns true when the window is to close afterwards
    /// (the run reached its end); false leaves it open and idle.
    using RunFunction = std::function<bool(ui::Ui&)>;
    /// Shows one modal dialog and returns when it is acknowledged.
    using DialogPresenter = std::function<void(QWidget* parent, ui::DialogKind kind,
                                               const QString& caption, const QString& message)>;

    /// The caption the window has until its first activation.
    static const QString kDesignCaption;

    MainWindow(QString applicationTitle, RunFunction run, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Replaces the modal message boxes (tests present dialogs without blocking).
    void setDialogPresenter(DialogPresenter presenter);

    /// Another source of stop requests (the signal flag in the program), which
    /// counts as closing the window: stopRequested() is true once it asks, and
    /// the event loop, looking at it a few times a second, closes a window that
    /// waits before or after the run, and acknowledges a dialog of the run that
    /// waits for its OK. It must be cheap and safe to call often.
    void setStopCheck(std::function<bool()> stopCheck);

    /// The modal box a dialog kind shows: caption, icon and a single "OK" button.
    /// The caller owns it.
    static QMessageBox* makeDialog(QWidget* parent, ui::DialogKind kind, const QString& caption,
                                   const QString& message);

    // ui::Ui
    void showDialog(ui::DialogKind kind, const std::string& message) override;
    void setCaption(const std::string& caption) override;
    void setGauge(int percent) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    bool stopRequested() const override;
    /// Notices go to standard error: the window has no place for them.
    void note(const std::string& message) override;

    bool runStarted() const noexcept { return runStarted_; }
    bool running() const noexcept { return running_; }

    // The named parts of the window, for the tests of its make-up.
    QFrame* panel1() const noexcept { return panel1_; }
    QFrame* panel2() const noexcept { return panel2_; }
    QLabel* imagePremium() const noexcept { return imagePremium_; }
    Gauge* gauge1() const noexcept { return gauge1_; }
    QPushButton* advGlowButton1() const noexcept { return advGlowButton1_; }
    QPushButton* advGlowButton2() const noexcept { return advGlowButton2_; }
    QAction* acOKNeu() const noexcept { return acOKNeu_; }
    QAction* acClose() const noexcept { return acClose_; }

  signals:
    /// Emitted when the run has returned (before the window closes, if it does).
    void runFinished();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void formActivate();
    void acOKNeuExecute();
    void acCloseExecute();

    QString applicationTitle_;
    RunFunction run_;
    DialogPresenter presenter_;
    std::function<bool()> stopCheck_;
    QTimer* stopPoll_ = nullptr;

    QFrame* panel1_ = nullptr;
    QFrame* panel2_ = nullptr;
    QLabel* imagePremium_ = nullptr;
    Gauge* gauge1_ = nullptr;
    QPushButton* advGlowButton1_ = nullptr;
    QPushButton* advGlowButton2_ = nullptr;
    QAction* acOKNeu_ = nullptr;
    QAction* acClose_ = nullptr;

    bool runStarted_ = false;
    bool running_ = false;
    std::atomic<bool> closeRequested_{false};  ///< read by logins on other threads too
    bool busy_ = false;
};

}  // namespace norvan::ui::qt
