#pragma once
// The progress gauge: a horizontal bar on a coloured ground with the
// percentage written across it, range 0 to 100.

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace norvan::ui::qt {

class Gauge : public QWidget {
    Q_OBJECT
  public:
    explicit Gauge(QWidget* parent = nullptr);

    int value() const noexcept { return value_; }
    /// Keeps the value within 0 to 100 and redraws at once, but only when it changed.
    void setValue(int percent);

    QColor barColour() const noexcept { return barColour_; }
    QColor groundColour() const noexcept { return groundColour_; }
    /// The text shown across the bar, e.g. "54%".
    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int value_ = 0;
    QColor barColour_{Qt::darkBlue};  // navy
    QColor groundColour_{Qt::red};
};

}  // namespace norvan::ui::qt
