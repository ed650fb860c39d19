#include "ui/console/ConsoleUi.h"

#include <algorithm>
#include <ostream>

namespace norvan::ui::console {
namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kCaptionWidth = 48;

/// Continuation lines of a message are indented so that a dialog stays one block.
/// Line ends at the end of the message are dropped: the dialog adds its own.
std::string indentContinuation(const std::string& message) {
    std::size_t end = message.size();
    while (end > 0 && (message[end - 1] == '\n' || message[end - 1] == '\r')) --end;
    std::string out;
    out.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        const char c = message[i];
        if (c == '\r') continue;
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

}  // namespace

ConsoleUi::ConsoleUi(std::ostream& out, Style style, std::function<bool()> stopCheck)
    : out_(out), style_(style), stopCheck_(std::move(stopCheck)) {}

ConsoleUi::~ConsoleUi() {
    finish();
}

void ConsoleUi::showDialog(ui::DialogKind kind, const std::string& message) {
    // Nobody waits at the terminal: the dialog is shown and counts as acknowledged.
    endBarLine();
    out_ << '[' << ui::dialogCaption(kind) << "] " << indentContinuation(message) << '\n'
         << std::flush;
    if (style_ == Style::ProgressBar && gauge_ > 0) drawBar();
}

void ConsoleUi::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    if (style_ == Style::Lines) {
        out_ << caption_ << '\n' << std::flush;
        lastPrintedStep_ = gauge_ / 10;
    } else {
        // The bar of the new caption appears with its first gauge value, so a
        // caption without any progress (the title at the end) leaves no empty bar.
        endBarLine();
    }
}

void ConsoleUi::setGauge(int percent) {
    const int value = std::clamp(percent, 0, 100);
    if (value == gauge_) return;
    const int previous = gauge_;
    gauge_ = value;
    if (style_ == Style::Lines) {
        // Only each new ten is printed, so a database takes about ten lines at most.
        if (value / 10 > lastPrintedStep_) {
            out_ << "  " << value << " %\n" << std::flush;
        }
        lastPrintedStep_ = value / 10;
        return;
    }
    if (value == 0 && previous > 0) {
        // The end of a stage sets 100 and then 0: keep the finished bar on screen.
        endBarLine();
        return;
    }
    drawBar();
}

void ConsoleUi::setBusy(bool /*busy*/) {}

void ConsoleUi::processEvents() {}

bool ConsoleUi::stopRequested() const {
    return stopCheck_ && stopCheck_();
}

void ConsoleUi::note(const std::string& message) {
    endBarLine();
    out_ << indentContinuation(message) << '\n' << std::flush;
}

void ConsoleUi::finish() {
    endBarLine();
}

void ConsoleUi::drawBar() {
    std::string label = caption_.substr(0, std::min(caption_.size(), kCaptionWidth));
    label.resize(kCaptionWidth, ' ');
    const int filled = gauge_ * kBarWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    out_ << '\r' << label << " [" << bar << "] ";
    if (gauge_ < 100) out_ << ' ';
    if (gauge_ < 10) out_ << ' ';
    out_ << gauge_ << '%' << std::flush;
    barShown_ = true;
}

void ConsoleUi::endBarLine() {
    if (!barShown_) return;
    out_ << '\n' << std::flush;
    barShown_ = false;
}

}  // namespace norvan::ui::console
