#pragma once
// The busy cursor (the SQL hourglass) for the life of one scope, restored also
// when a failure leaves it.

#include "ui/Ui.h"

namespace norvan::schema {

class BusyCursor {
  public:
    explicit BusyCursor(ui::Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    ui::Ui& ui_;
};

}  // namespace norvan::schema
