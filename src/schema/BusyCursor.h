#pragma once
// The busy cursor (the SQL hourglass) for the life of one scope, restored also
// when a failure leaves it.

#include "run/Ui.h"

namespace norvan::schema {

class BusyCursor {
  public:
    explicit BusyCursor(run::Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    run::Ui& ui_;
};

}  // namespace norvan::schema
