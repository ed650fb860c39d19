#pragma once
// The update run's interface on a terminal, for servers without a display and
// for unattended runs: progress goes to a stream, every dialog is printed with
// its caption and counts as acknowledged at once.

#include <functional>
#include <iosfwd>
#include <string>

#include "ui/Ui.h"

namespace norvan::ui::console {

class ConsoleUi : public ui::Ui {
  public:
    /// How progress is shown.
    enum class Style {
        ProgressBar,  ///< one line redrawn in place (for a terminal)
        Lines,        ///< plain lines: caption changes and the gauge in steps of ten
    };

    /// `out` must outlive the object. `stopCheck` answers stopRequested()
    /// (the signal flag in the program; anything in tests); empty means never.
    ConsoleUi(std::ostream& out, Style style, std::function<bool()> stopCheck = {});
    ~ConsoleUi() override;

    void showDialog(ui::DialogKind kind, const std::string& message) override;
    void setCaption(const std::string& caption) override;
    void setGauge(int percent) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    bool stopRequested() const override;
    void note(const std::string& message) override;

    /// Ends a progress bar line so that what follows starts on a fresh line.
    void finish();

    int gauge() const noexcept { return gauge_; }
    const std::string& caption() const noexcept { return caption_; }

  private:
    void drawBar();
    void endBarLine();

    std::ostream& out_;
    Style style_;
    std::function<bool()> stopCheck_;
    std::string caption_;
    int gauge_ = 0;
    int lastPrintedStep_ = 0;  ///< Lines: the tens of the last gauge value printed
    bool barShown_ = false;    ///< ProgressBar: a bar line is open (no line feed yet)
};

}  // namespace norvan::ui::console
