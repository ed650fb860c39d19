#pragma once
// The one small interface the update run talks to, at the bottom of the layers:
// the toolkit, the catalogue and the run include it; the Qt window and the
// headless console implement it. No UI toolkit is named here.

#include <string>

namespace norvan::ui {

/// The application's title: the window caption outside a database, the second
/// half of the caption during a pass, the caption of plain message boxes.
inline constexpr const char* kApplicationTitle = "Norvan vereinsverwaltung - SQL Update";

/// The kinds of modal dialog the run shows; each has one "OK" button.
enum class DialogKind {
    Warning,           ///< caption "Warnung", warning icon
    Error,             ///< caption "Fehler", error icon
    Plain,             ///< caption: the application title, no icon
    ApplicationError,  ///< the application's error box: application title, error icon
};

/// The caption of a dialog kind, decided here and nowhere else.
constexpr const char* dialogCaption(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return "Warnung";
        case DialogKind::Error:
            return "Fehler";
        case DialogKind::Plain:
        case DialogKind::ApplicationError:
            break;
    }
    return kApplicationTitle;
}

class Ui {
  public:
    virtual ~Ui() = default;
    /// Shows a modal dialog captioned dialogCaption(kind) and returns when it is acknowledged.
    virtual void showDialog(DialogKind kind, const std::string& message) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    /// The progress gauge, 0 to 100.
    virtual void setGauge(int percent) = 0;
    /// The busy cursor (the SQL hourglass) on or off.
    virtual void setBusy(bool busy) = 0;
    /// Lets pending window messages (painting, a close request) be handled. The run
    /// calls every member from its own thread but these two, which a login on another
    /// thread may call while it waits: there processEvents() does nothing.
    virtual void processEvents() = 0;
    /// True once the person asked to stop (window closed, SIGINT, SIGTERM or SIGHUP).
    virtual bool stopRequested() const = 0;
    /// A line of information that must not stop an unattended run (a reference data set
    /// left out). Shown or logged as the UI sees fit.
    virtual void note(const std::string& message) { (void)message; }
    /// Like note(), for work a step had to leave to a later run or a person (rows it
    /// could not convert): the run's report tells it apart from plain information.
    virtual void workLeft(const std::string& message) { note(message); }
    /// A gate of `database` (a one-time step behind a new column or table, or behind a row
    /// test) whose body has not completed: a later run finishes it. Told on every run until
    /// it completes, with the last failure that held it back ("" when none is known).
    virtual void unfinishedGate(const std::string& database, const std::string& gate,
                                const std::string& lastError) {
        workLeft("Unfinished in " + database + ": " + gate +
                 (lastError.empty() ? std::string() : " (last error: " + lastError + ")"));
    }
};

/// Passes every call on to another Ui, so that a decorator (the run's report, the
/// transcript) overrides only the calls it listens to.
class UiDecorator : public Ui {
  public:
    explicit UiDecorator(Ui& inner) : inner_(inner) {}

    void showDialog(DialogKind kind, const std::string& message) override {
        inner_.showDialog(kind, message);
    }
    void setCaption(const std::string& caption) override { inner_.setCaption(caption); }
    void setGauge(int percent) override { inner_.setGauge(percent); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void processEvents() override { inner_.processEvents(); }
    bool stopRequested() const override { return inner_.stopRequested(); }
    void note(const std::string& message) override { inner_.note(message); }
    void workLeft(const std::string& message) override { inner_.workLeft(message); }
    void unfinishedGate(const std::string& database, const std::string& gate,
                        const std::string& lastError) override {
        inner_.unfinishedGate(database, gate, lastError);
    }

  private:
    Ui& inner_;
};

}  // namespace norvan::ui
